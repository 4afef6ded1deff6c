/*
 * Records each callback a behaviour receives and compares the sequence with the expected one over
 * creation, frames, disabling, destruction and scene loads. Recorder appends its label and the
 * callback's name to one shared list, which the fixture clears before each test and Take empties
 * between steps. Frames advances the engine, so what a test sees depends on which calls came
 * before it and where Take was called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// Shared by all recorders, so the order between different objects can be checked as well as the
// order within one.
std::vector<std::string> calls;

class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder, engine::Behaviour)
public:
    std::string label = "R";
    // Describing the label lets scene data fill it in before Awake; the scene test relies on that
    // to get "One.Awake" rather than "R.Awake".
    static void Describe(engine::TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }

    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnGUI() override { calls.push_back(label + ".OnGUI"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

using Steps = std::vector<std::string>;

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        // One fixed step per frame keeps the expected sequences short.
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
    }
    // Returns what was recorded since the last call and empties the list, so each comparison
    // covers only the steps in between.
    Steps Take() {
        Steps taken = calls;
        calls.clear();
        return taken;
    }
};

TEST_F(LifecycleTest, OrderOfCallsOverALife) {
    auto object = engine::GameObject::Create("A");
    auto* first = object->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Steps{"R.Awake", "R.OnEnable"}));
    // Awake and OnEnable already ran inside AddComponent and were recorded under the default label
    // R; only later calls use A.
    first->label = "A";

    // The fixed steps come before Start in a frame, so a new behaviour's first frame has none.
    Frames(1);
    EXPECT_EQ(Take(), (Steps{"A.Start", "A.Update", "A.LateUpdate", "A.OnGUI"}));

    struct Case {
        const char* name;
        std::function<void()> act;
        Steps expected;
    };
    std::vector<Case> cases = {
        {"disable the behaviour", [&] { first->setEnabled(false); }, {"A.OnDisable"}},
        {"a disabled behaviour gets no frame calls", [&] { Frames(1); }, {}},
        {"enable it again", [&] { first->setEnabled(true); }, {"A.OnEnable"}},
        {"it does not start twice", [&] { Frames(1); }, {"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnGUI"}},
        {"deactivate the object", [&] { object->SetActive(false); }, {"A.OnDisable"}},
        {"activate it", [&] { object->SetActive(true); }, {"A.OnEnable"}},
        {"destruction waits for the end of the frame",
         [&] {
             engine::Object::Destroy(object);
             // Drops anything recorded by Destroy itself. The expected calls must then come from
             // the next frame, which shows that Destroy only marks the object.
             Take();
             Frames(1);
         },
         {"A.OnDisable", "A.OnDestroy"}},
    };
    for (const Case& step : cases) {
        // The steps build on each other: each starts from the state the one before left, so their
        // order matters.
        Take();
        step.act();
        EXPECT_EQ(Take(), step.expected) << step.name;
    }
    // A reference to a destroyed object tests as false.
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto object = engine::GameObject::Create("Sleeper");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    // Adding a component to an inactive object calls nothing, not even Awake; both calls wait for
    // the activation.
    EXPECT_EQ(Take(), Steps{});
    object->SetActive(true);
    EXPECT_EQ(Take(), (Steps{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, ChildrenAreDestroyedFirst) {
    auto parent = engine::GameObject::Create("P");
    parent->AddComponent<Recorder>()->label = "P";
    auto child = engine::GameObject::Create("C");
    child->AddComponent<Recorder>()->label = "C";
    child->transform()->SetParent(parent->transform());
    Take();
    engine::Object::DestroyImmediate(parent);
    // Both objects are disabled before either is destroyed, and within each round the child goes
    // first.
    EXPECT_EQ(Take(), (Steps{"C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
    EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, ObjectsAddedDuringAPassJoinTheNextOne) {
    auto object = engine::GameObject::Create("A");
    object->AddComponent<Recorder>()->label = "A";
    Frames(1);
    Take();
    // Created between frames: started in the next frame before its first Update.
    auto later = engine::GameObject::Create("B");
    later->AddComponent<Recorder>()->label = "B";
    Take();
    Frames(1);
    // B missed the fixed step because it had not started. Its Start still comes before A's Update,
    // since starting is a pass of its own ahead of the updates.
    EXPECT_EQ(Take(), (Steps{"A.FixedUpdate", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                             "A.OnGUI", "B.OnGUI"}));
}

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectBeforeTheLoadedCallAndKeepsKeptObjects) {
    WriteScenes({{"First", R"({"objects": [
        {"id": 1, "name": "One", "components": [{"type": "Recorder", "fields": {"label": "One"}}]},
        {"id": 2, "name": "Two", "components": [{"type": "Recorder", "fields": {"label": "Two"}}]}]})"},
                 {"Second", R"({"objects": [
        {"id": 1, "name": "Three", "components": [{"type": "Recorder", "fields": {"label": "Three"}}]}]})"}});
    // The listener writes into the same list, which places the loaded call among the objects' own
    // callbacks.
    engine::SceneManager::sceneLoaded().AddListener(
        [](engine::Scene scene, engine::LoadSceneMode) { calls.push_back("loaded " + scene.name()); });

    engine::SceneManager::LoadScene("First");
    Frames(1);
    // No Start appears here: the load comes after this frame's start and update passes, so both
    // objects start in the next frame.
    EXPECT_EQ(Take(), (Steps{"One.Awake", "One.OnEnable", "Two.Awake", "Two.OnEnable", "loaded First"}));

    auto kept = engine::GameObject::Find("Two");
    // Two now outlives the change of scene, while One is destroyed with the scene it belongs to.
    engine::Object::DontDestroyOnLoad(kept);
    engine::SceneManager::LoadScene("Second");
    Frames(1);
    Steps steps = Take();
    // Loads happen after LateUpdate and before the render step's OnGUI.
    std::vector<std::string> expectedTail = {"One.OnDisable",  "One.OnDestroy", "Three.Awake",
                                             "Three.OnEnable", "loaded Second", "Two.OnGUI"};
    // Without this check, stepping back from the end of a shorter list would leave its bounds.
    // Only the tail is compared, because the frame's earlier calls from One and Two come before
    // it.
    ASSERT_GE(steps.size(), expectedTail.size());
    EXPECT_EQ(Steps(steps.end() - expectedTail.size(), steps.end()), expectedTail);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Second");
    Frames(1);
    // Two kept its place ahead of Three and does not start again. Three starts only now, and
    // therefore has no fixed step.
    EXPECT_EQ(Take(), (Steps{"Two.FixedUpdate", "Three.Start", "Two.Update", "Three.Update", "Two.LateUpdate",
                             "Three.LateUpdate", "Two.OnGUI", "Three.OnGUI"}));
}

} // namespace
