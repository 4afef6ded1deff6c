/*
 * Writes controller and clip files into the test's resources folder, loads them through Resources
 * and checks what comes back and what is logged. A damaged file must load as nothing and log an
 * error that says where or what is wrong. LogCapture has to exist before the call under test, as
 * the checks read only what it has caught.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

// Declares no fields, which the case "fields for none" relies on: even an empty "fields" object
// must be refused for it.
class Marker : public engine::StateMachineBehaviour {
    ENGINE_STATE_MACHINE_BEHAVIOUR(Marker)
};

using AnimatorControllerTest = testing_support::EngineFixture;

// Wraps the parts into the text of a controller with one layer. Each argument is pasted in as it
// is, so it has to be a whole JSON array. By default there are no transitions and one Trigger
// parameter, Go, which the case "mode misfit" uses.
std::string OneLayer(const std::string& states, const std::string& transitions = "[]",
                     const std::string& parameters = R"([{"name": "Go", "type": "Trigger"}])") {
    return R"({"parameters": )" + parameters + R"(, "layers": [{"states": )" + states + R"(, "transitions": )" +
           transitions + "}]}";
}

TEST_F(AnimatorControllerTest, ADamagedControllerIsReportedWithWhereAndLoadsNothing) {
    // A state list without a fault, so that the cases built on it can fail only for their
    // transitions or parameters.
    const std::string idle = R"([{"name": "Idle"}])";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text has a single fault, and `reason` is a part of the message expected for it. The
    // transitions to "Run" and from nowhere carry an exit time, for without one they would also
    // lack a reason to be taken, which is the fault of "never taken".
    const Case cases[] = {
        {"not json", "{states", "not JSON"},
        {"no layers", R"({"layers": []})", "no layers"},
        {"no states", OneLayer("[]"), "no states"},
        {"twin states", OneLayer(R"([{"name": "Idle"}, {"name": "Idle"}])"), "a second state named 'Idle'"},
        {"zero length", OneLayer(R"([{"name": "Idle", "length": 0}])"), "layers[0].states[0].length"},
        {"event outside", OneLayer(R"([{"name": "Idle", "events": [{"time": 2, "function": "F"}]}])"),
         "outside the clip"},
        {"unknown behaviour", OneLayer(R"([{"name": "Idle", "behaviours": [{"type": "Nobody"}]}])"),
         "no state behaviour type named 'Nobody'"},
        {"fields for none", OneLayer(R"([{"name": "Idle", "behaviours": [{"type": "Marker", "fields": {}}]}])"),
         "has no fields"},
        {"unknown target", OneLayer(idle, R"([{"from": "Idle", "to": "Run", "exitTime": 1}])"),
         "transitions[0].to: no state named 'Run'"},
        {"from nowhere", OneLayer(idle, R"([{"to": "Idle", "exitTime": 1}])"), "either \"from\" or \"any\""},
        {"never taken", OneLayer(idle, R"([{"from": "Idle", "to": "Idle"}])"), "a condition or an exit time"},
        {"unknown parameter",
         OneLayer(idle, R"([{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Jump", "mode": "If"}]}])"),
         "no parameter named 'Jump'"},
        {"mode misfit",
         OneLayer(idle, R"([{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Go", "mode": "Greater"}]}])"),
         "the mode Greater does not fit the Trigger parameter 'Go'"},
        {"bad type", OneLayer(idle, "[]", R"([{"name": "X", "type": "Colour"}])"), "expected Float, Int"},
        {"wrong kind", OneLayer(R"([{"name": "Idle", "loop": "yes"}])"), "expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case name is the file name as well, so no case loads a file that another one wrote.
        WriteFile(std::string("resources/Anim/") + c.what + ".controller", c.text);
        // A new capture in each round, so an earlier case's error cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::Load<engine::AnimatorController>(std::string("Anim/") + c.what));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    }
}

TEST_F(AnimatorControllerTest, AnAnimatorWithoutAControllerSaysSoOnceAndGoesOn) {
    auto object = engine::GameObject::Create("Statue");
    auto animator = object->AddComponent<engine::Animator>();
    engine::LogCapture log;
    animator->SetTrigger("Walk");
    animator->Play("Walk");
    Frames(2);
    // A trigger, a Play and two frames all run without a controller, yet together they leave one
    // message.
    EXPECT_EQ(log.Count("there is no controller"), 1u);
    EXPECT_EQ(animator->layerCount(), 0);
}

TEST_F(AnimatorControllerTest, ClipFilesGiveLengthLoopAndSortedEvents) {
    // The events are written latest first. The clip must return them by time, so "A" at 0.1 s
    // comes before "B" at 0.4 s. The name is taken from the file, and a clip that says nothing
    // about looping does not loop.
    WriteFile("resources/Anim/punch.anim",
              R"({"length": 0.5, "events": [{"time": 0.4, "function": "B"}, {"time": 0.1, "function": "A",
                  "string": "x"}]})");
    auto clip = engine::Resources::Load<engine::AnimationClip>("Anim/punch");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "punch");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->isLooping());
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "A");
    EXPECT_EQ(clip->events()[0].stringParameter, "x");

    // A length of 0 or less is refused as a whole: no clip is returned, and the error names the
    // limit.
    WriteFile("resources/Anim/broken.anim", R"({"length": -1})");
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Load<engine::AnimationClip>("Anim/broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "must be above 0"));
}

} // namespace
