/*
 * Drives an Animator through one controller, frame by frame at 1/60 s, and checks its states,
 * fades, events and IK pass. The fixture writes kController to a file, loads it and gives it to
 * the hero's animator. Small components and a state behaviour are called back during the animation
 * step and append to the shared list `calls`, whose order the tests compare. Most requests to the
 * animator show their effect only after the next Frames() call, so the frame counts are part of
 * what is tested.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

// Shared by the callbacks and not bound to a test; the fixture's SetUp empties it before the hero
// exists.
std::vector<std::string> calls;

class EnterRecorder : public engine::StateMachineBehaviour {
    ENGINE_STATE_MACHINE_BEHAVIOUR(EnterRecorder)
public:
    std::string label;
    // Lets the controller file fill in `label`: its "fields" entry for Stand sets it to "stand".
    static void Describe(engine::RecordBuilder<EnterRecorder>& r) { r.field("label", &EnterRecorder::label); }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int layer) override {
        // IsName is asked with the layer's name in front here, while In() below uses the bare
        // state name; both forms have to match.
        calls.push_back("enter " + label + (info.IsName("Base Layer.Stand") ? " (Stand)" : "") + " on layer " +
                        std::to_string(layer));
    }
};

class Walker : public engine::Behaviour {
    ENGINE_COMPONENT(Walker, engine::Behaviour)
public:
    // "Step" is the function named by the Walk state's event at 0.5 s. An animator whose object
    // has no such operation logs an error instead.
    static void Describe(engine::TypeBuilder<Walker>& t) { t.op("Step", &Walker::Step); }
    void Step(std::string foot) { calls.push_back("step " + foot); }
};

// Takes its object out of play, and the animator with it, from inside the animator's step.
class Vanisher : public engine::Behaviour {
    ENGINE_COMPONENT(Vanisher, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<Vanisher>& t) { t.op("Step", &Vanisher::Step); }
    // Accepts the event's string, as Walker::Step does, though it has no use for it.
    void Step(std::string) {
        calls.push_back("vanish");
        gameObject()->SetActive(false);
    }
};

// Pins the left hand to `target` with `weight`, as a character rig does in the IK pass.
class HandPinner : public engine::Behaviour {
    ENGINE_COMPONENT(HandPinner, engine::Behaviour)
public:
    float weight = 0.7f;
    engine::Vector3 target{1, 2, 3};
    void OnAnimatorIK(int layer) override {
        calls.push_back("ik " + std::to_string(layer));
        auto* animator = GetComponent<engine::Animator>();
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, weight);
        // Goes above 1 on purpose: 0.7 doubled is 1.4, which the animator has to clamp to 1.
        animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, weight * 2);
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, target);
        // One unit below the target: (1, 2, 3) becomes (1, 1, 3), the value the IK test reads
        // back.
        animator->SetIKHintPosition(engine::AvatarIKHint::LeftElbow, target + engine::Vector3{0, -1, 0});
        animator->SetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow, weight);
        animator->SetLookAtPosition(target);
        animator->SetLookAtWeight(0.5f);
    }
};

// Walk to Run is the one transition with a fade, 0.25 s; the others switch at once. Walk and Stand
// name both a state and a trigger. Fall can be entered from any state as soon as IsGround is
// false, and leaving it takes both IsGround and half of its 2 s. The base layer leaves ikPass out
// and still gets the pass, while Face turns it off. Changing a length, threshold or exit time here
// changes the frame counts in the tests.
const char* kController = R"({
  "parameters": [
    {"name": "Walk", "type": "Trigger"}, {"name": "Stand", "type": "Trigger"},
    {"name": "IsGround", "type": "Bool", "default": true}, {"name": "Speed", "type": "Float"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Stand",
     "states": [
       {"name": "Stand", "loop": true, "behaviours": [{"type": "EnterRecorder", "fields": {"label": "stand"}}]},
       {"name": "Walk", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Step", "string": "left"}]},
       {"name": "Run", "length": 0.5, "loop": true},
       {"name": "Fall", "length": 2}
     ],
     "transitions": [
       {"from": "Stand", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "If"}]},
       {"from": "Walk", "to": "Stand", "conditions": [{"parameter": "Stand", "mode": "If"}]},
       {"from": "Walk", "to": "Run", "duration": 0.25,
        "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 3}]},
       {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 3}]},
       {"any": true, "to": "Fall", "conditions": [{"parameter": "IsGround", "mode": "IfNot"}]},
       {"from": "Fall", "to": "Stand", "exitTime": 0.5, "conditions": [{"parameter": "IsGround", "mode": "If"}]}
     ]},
    {"name": "Face", "ikPass": false, "states": [{"name": "Blink", "loop": true}]}
  ]
})";

class AnimatorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        // The file has to be there before Resources is asked for it.
        WriteFile("resources/Anim/Hero.controller", kController);
        hero_ = engine::GameObject::Create("Hero");
        animator_ = hero_->AddComponent<engine::Animator>();
        animator_->setController(engine::Resources::Load<engine::AnimatorController>("Anim/Hero"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // animator without its controller.
        ASSERT_TRUE(animator_->controller());
    }
    // Looks at layer 0 only. During a fade this is the state being left, not the one being
    // entered.
    bool In(const char* state) const { return animator_->GetCurrentAnimatorStateInfo(0).IsName(state); }

    engine::Ref<engine::GameObject> hero_;
    engine::Ref<engine::Animator> animator_;
};

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    Frames(1);
    EXPECT_TRUE(In("Stand"));
    // Only the transition out of Walk tests this trigger, so it stays set while the animator is in
    // Stand.
    animator_->SetTrigger("Stand");
    Frames(1);
    EXPECT_TRUE(animator_->GetTrigger("Stand")) << "no transition tests it from here, so it waits";
    animator_->SetTrigger("Walk");
    Frames(1);
    EXPECT_TRUE(In("Walk"));
    EXPECT_FALSE(animator_->GetTrigger("Walk"));
    // Both triggers are set by now, but a step takes one transition: Walk is entered in one frame
    // and left in the next.
    Frames(1);
    EXPECT_TRUE(In("Stand")) << "the waiting trigger is taken as soon as a transition tests it";
    EXPECT_FALSE(animator_->GetTrigger("Stand"));
    Frames(3);
    EXPECT_TRUE(In("Stand")) << "each trigger was taken once";
    // Stand is entered at the start and again on the way back. Walk has no state behaviour, and
    // one frame in it is far from its event at 0.5 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter stand (Stand) on layer 0", "enter stand (Stand) on layer 0"}));
}

TEST_F(AnimatorTest, BoolAndFloatConditionsAndExitTimes) {
    animator_->SetTrigger("Walk");
    Frames(2);
    ASSERT_TRUE(In("Walk"));

    // Exactly the threshold of the transition to Run.
    animator_->SetFloat("Speed", 3.0f);
    Frames(2);
    EXPECT_FALSE(animator_->IsInTransition(0)) << "Greater is strict";
    animator_->SetFloat("Speed", 3.5f);
    // This frame only starts the fade. Its 0.25 s are the 15 frames that follow.
    Frames(1);
    EXPECT_TRUE(animator_->IsInTransition(0));
    EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(In("Walk")) << "the state being left stays current while the fade runs";
    Frames(15);
    EXPECT_FALSE(animator_->IsInTransition(0));
    EXPECT_TRUE(In("Run"));
    // Run's clock starts with the fade, not at its end: 0.25 s of its 0.5 s length gives 0.5.
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f / 0.5f, 1e-3f);

    animator_->SetBool("IsGround", false);
    Frames(1);
    EXPECT_TRUE(In("Fall")) << "from any state";
    animator_->SetBool("IsGround", true);
    // The ground is back at once, but the exit time is half of 2 s, which is 60 frames. After 58
    // the state must hold, after 60 it must be left.
    Frames(58);
    EXPECT_TRUE(In("Fall")) << "waits for its exit time of half its 2 s";
    Frames(2);
    EXPECT_TRUE(In("Stand"));
}

TEST_F(AnimatorTest, PlayAndCrossFadeTakeEffectInTheAnimationStep) {
    Frames(1);
    animator_->Play("Fall", 0, 0.25f);
    EXPECT_TRUE(In("Stand")) << "not before the animation step";
    Frames(1);
    ASSERT_TRUE(In("Fall"));
    const float started = animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The step that carries out Play also moves the state on by its frame: 1/60 s of 2 s is
    // 0.0083, so 0.25 becomes 0.2583.
    EXPECT_NEAR(started, 0.25f + (1.0f / 60) / 2, 1e-4f);
    animator_->Play("Fall");
    Frames(1);
    EXPECT_GT(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, started) << "without a time it goes on";
    // Given layer -1, the animator has to find the state by its full name. Time 0 restarts it, so
    // one frame later it stands at 0.0083, below `started`.
    animator_->Play("Base Layer.Fall", -1, 0);
    Frames(1);
    EXPECT_LT(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, started) << "with one it restarts";

    animator_->CrossFade("Walk", 0.5f);
    Frames(1);
    EXPECT_TRUE(animator_->IsInTransition(0));
    EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("Walk"));
    // The fade of 0.5 s is 30 frames, counted from the call: one above, 28 here, and the last one
    // below ends it. Unlike a transition taken by a condition, the first frame already counts.
    Frames(28);
    EXPECT_TRUE(animator_->IsInTransition(0));
    Frames(1);
    EXPECT_TRUE(In("Walk")) << "half a second after the call";

    engine::LogCapture log;
    // An unknown name is reported by the call itself; no frame is needed.
    animator_->Play("Fly");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no state named 'Fly'"));
    animator_->speed = 2;
    const float before = animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Six frames are 0.1 s, which speed 2 turns into 0.2 s of Walk's 1 s length.
    Frames(6);
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime - before, 0.2f, 1e-4f) << "speed 2";
}

TEST_F(AnimatorTest, TheInverseKinematicsPassCallsTheObjectsBehavioursWithTheWeightsTheySet) {
    auto pinner = hero_->AddComponent<HandPinner>();
    Frames(1);
    // Stand's enter callback comes before the IK callback within the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter stand (Stand) on layer 0", "ik 0"}))
        << "only the layer with an IK pass";
    EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.7f);
    EXPECT_FLOAT_EQ(animator_->GetIKRotationWeight(engine::AvatarIKGoal::LeftHand), 1.0f) << "clamped";
    EXPECT_EQ(animator_->GetIKPosition(engine::AvatarIKGoal::LeftHand), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(animator_->GetIKHintPosition(engine::AvatarIKHint::LeftElbow), (engine::Vector3{1, 1, 3}));
    EXPECT_FLOAT_EQ(animator_->GetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow), 0.7f);
    EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(engine::AvatarIKGoal::RightFoot), 0.0f);
    EXPECT_FLOAT_EQ(animator_->lookAt().weight, 0.5f);

    // The goals are cleared for each pass, so a weight that no behaviour sets again falls back to
    // 0 instead of keeping its last value.
    pinner->setEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.0f)
        << "goals last one pass; a disabled behaviour sets none";
}

TEST_F(AnimatorTest, EventsCallTheOperationWithTheirStringOnEveryRound) {
    hero_->AddComponent<Walker>();
    // Called before the first frame, so the default state Stand is not entered and leaves no entry
    // in `calls`.
    animator_->Play("Walk");
    Frames(29);
    EXPECT_TRUE(calls.empty()) << "the event sits at 0.5 s";
    // Frame 30 reaches 0.5 s, and an event at exactly that time fires. The next one is due at 1.5
    // s, 60 frames later.
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"step left"});
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"step left", "step left"})) << "once more in the next round";

    auto stranger = engine::GameObject::Create("Stranger");
    auto other = stranger->AddComponent<engine::Animator>();
    // Shares the hero's controller but has no component with a Step operation, so its event finds
    // no receiver. The message must name the function, the state, the time and the object.
    other->setController(animator_->controller());
    other->Play("Walk");
    engine::LogCapture log;
    Frames(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Step' of 'Walk' at 0.5"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no receiver on 'Stranger'"));
}

TEST_F(AnimatorTest, AnEventThatDisablesTheAnimatorEndsItsStepSafely) {
    hero_->AddComponent<Vanisher>();
    animator_->Play("Walk");
    // 20 frames are 0.33 s. The speed then starts the fade into Run in frame 21, which would last
    // until frame 36; Walk's event comes in frame 30, in the middle of it.
    Frames(20);
    animator_->SetFloat("Speed", 5);
    Frames(15);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "vanish") << "Walk's event, half way through the fade into Run";
    EXPECT_FALSE(hero_->activeInHierarchy());
    // No frame runs after this: switching the object off and on must by itself drop the fade and
    // set state and parameters back to their defaults.
    hero_->SetActive(true);
    EXPECT_TRUE(In("Stand")) << "back at its defaults, not half way into Run";
    EXPECT_FALSE(animator_->IsInTransition(0));
    EXPECT_EQ(animator_->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultsAndUnknownNamesAreReportedOnce) {
    animator_->SetBool("IsGround", false);
    Frames(1);
    ASSERT_TRUE(In("Fall"));
    hero_->SetActive(false);
    hero_->SetActive(true);
    EXPECT_TRUE(In("Stand"));
    EXPECT_TRUE(animator_->GetBool("IsGround"));

    engine::LogCapture log;
    // Walk does exist, but as a Trigger, so setting it as a Float is reported like an unknown
    // name. The second call must add no further message.
    animator_->SetFloat("Walk", 1.0f);
    animator_->SetFloat("Walk", 2.0f);
    animator_->SetTrigger("Jump");
    EXPECT_EQ(log.Count("no Float parameter named 'Walk'"), 1u);
    EXPECT_EQ(log.Count("no Trigger parameter named 'Jump'"), 1u);
}

TEST_F(AnimatorTest, BonesAreFoundByNameBelowTheObject) {
    auto arm = engine::GameObject::Create("Arm");
    auto hand = engine::GameObject::Create("LeftHand");
    // The hand sits two levels down, so looking through the direct children alone would miss it.
    arm->transform()->SetParent(hero_->transform());
    hand->transform()->SetParent(arm->transform());
    EXPECT_EQ(animator_->GetBoneTransform("LeftHand"), hand->transform());
    EXPECT_EQ(animator_->GetBoneTransform("Tail"), nullptr);
}

} // namespace
