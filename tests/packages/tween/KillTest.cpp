/*
 * Covers the ways a tween can end early: killed or completed by target, identity or all at once,
 * stopped by the destruction of its target, or ended from inside a callback. The tests start
 * tweens, step quarter-second frames, interfere, and step on past the natural end to show that
 * nothing fires late. Callbacks capture the tests' locals by reference, so those locals have to
 * outlive the frames that are run.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"
#include "tests/packages/tween/TweenFixture.h"

namespace {

using tween_testing::TweenFixture;
using tween_testing::Value;
using KillTest = TweenFixture;

// State right after the operation: the x position, and how often the completion and kill callbacks
// have run. Completing counts in both, because a completed tween is then killed as well.
struct Outcome {
    float value;
    int completes;
    int kills;
};

struct KillCase {
    std::string name;
    // Returns how many tweens it touched.
    std::function<int(engine::Transform*)> operation;
    Outcome expected;
    // True for the row whose identity matches nothing. Its position is not compared, and its tween
    // is left to finish by itself.
    bool stillActive;
};

TEST_F(KillTest, KillingStopsWithoutCompletingWhileCompletingRunsToTheEnd) {
    // The move is linear from 0 to 10 over one second and is interrupted after a quarter, so
    // killing leaves 2.5 while completing jumps to 10. The number 7 matches nothing, because the
    // tween's identity is the text "move".
    const std::vector<KillCase> cases = {
        {"kill by target", [](engine::Transform* t) { return tween::Kill(t); }, {2.5f, 0, 1}, false},
        {"kill by identity", [](engine::Transform*) { return tween::KillById("move"); }, {2.5f, 0, 1}, false},
        {"kill by number", [](engine::Transform*) { return tween::KillById(7); }, {0, 0, 0}, true},
        {"kill all", [](engine::Transform*) { return tween::KillAll(); }, {2.5f, 0, 1}, false},
        {"kill and complete", [](engine::Transform* t) { return tween::Kill(t, true); }, {10, 1, 1}, false},
        {"complete by target", [](engine::Transform* t) { return tween::Complete(t); }, {10, 1, 1}, false},
        {"complete by identity", [](engine::Transform*) { return tween::CompleteById("move"); }, {10, 1, 1}, false},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows must not see each other's tweens, above all the one for killing everything. The
        // reset has to leave the frame length alone, since Seconds counts quarter-second frames.
        engine::Engine::Reset();
        auto object = engine::GameObject::Create("Target");
        engine::Transform* t = object->transform();
        int completes = 0;
        int kills = 0;
        tween::Tween move = tween::MoveLocalX(t, 10, 1)
                                .SetEase(tween::Ease::Linear)
                                .SetId("move")
                                .OnComplete([&] { ++completes; })
                                .OnKill([&] { ++kills; });
        Seconds(0.25);
        const int touched = c.operation(t);
        EXPECT_EQ(touched, c.expected.kills == 0 ? 0 : 1);
        const float x = t->localPosition().x;
        // For the row that is still active this compares 0 with 0, which skips the position check.
        EXPECT_FLOAT_EQ(c.stillActive ? 0 : x, c.expected.value);
        EXPECT_EQ(completes, c.expected.completes);
        EXPECT_EQ(kills, c.expected.kills);
        EXPECT_EQ(move.IsActive(), c.stillActive);
        EXPECT_EQ(tween::IsTweening(t), c.stillActive);
        // Runs past the one-second end. The untouched tween now completes by itself, while the
        // stopped ones must not report a second completion.
        Seconds(1);
        EXPECT_EQ(completes, c.stillActive ? 1 : c.expected.completes);
    }
}

// Destruction is quieter than Kill: not even the kill callback runs. Tweens of the transform end,
// and so do tweens tied to the object only through SetTarget.
TEST_F(KillTest, DestroyedTargetStopsSilentlyAndIsNeverTouched) {
    engine::LogCapture log;
    auto object = engine::GameObject::Create("Doomed");
    engine::Transform* t = object->transform();
    std::vector<std::string> calls;
    tween::Tween move = tween::MoveLocal(t, {5, 0, 0}, 1)
                            .OnUpdate([&] { calls.push_back("update"); })
                            .OnComplete([&] { calls.push_back("complete"); })
                            .OnKill([&] { calls.push_back("kill"); });
    Value v;
    // Neither this tween nor the delayed call below writes to the object, so SetTarget is their
    // only link to it.
    tween::Tween bound = v.To(1, 1).SetTarget(object).OnComplete([&] { calls.push_back("bound"); });
    tween::Tween call = tween::DelayedCall(1, [&] { calls.push_back("call"); }).SetTarget(object);
    Value other;
    tween::Sequence sequence = tween::NewSequence();
    sequence.Append(tween::Scale(t, 2, 1)).Join(other.To(1, 1).SetEase(tween::Ease::Linear));
    Seconds(0.5);
    engine::Object::Destroy(object.get());
    // Destruction takes effect at the end of the next frame.
    Frames(1);
    // Drops the updates recorded while the object was still alive, so that whatever appears from
    // here on came after its destruction.
    calls.clear();
    Seconds(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(call.IsActive());
    // The sequence has no target of its own: it plays its other tween on to the end.
    EXPECT_EQ(other.value, 1);
    EXPECT_FALSE(tween::IsTweening(object));
    EXPECT_EQ(tween::ActiveCount(), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

// Transforms are reused in place: one made where a destroyed one lay, from inside a callback of the
// same update, is never moved by the tweens that held the old one.
TEST_F(KillTest, ATransformMadeWhereADestroyedOneLayKeepsStill) {
    auto doomed = engine::GameObject::Create("Doomed");
    engine::Ref<engine::GameObject> heir;
    Value trigger;
    // This tween is created before the move and the scale, so its callback runs while those two
    // still wait for their turn in the same update.
    trigger.To(1, 1).OnUpdate([&] {
        // With the default ease the value is 0.4375 after one frame and 0.75 after two. The swap
        // therefore happens in the second frame, when the other tweens have already started on the
        // old transform, and the null check keeps it to one swap.
        if (heir == nullptr && trigger.value > 0.5f) {
            // Immediate destruction is needed here: a deferred one would leave the old transform
            // in place while the heir is created.
            engine::Object::DestroyImmediate(doomed.get());
            heir = engine::GameObject::Create("Heir");
        }
    });
    tween::Tween move = tween::MoveLocal(doomed->transform(), {5, 0, 0}, 1);
    tween::Tween scale = tween::Scale(doomed->transform(), 3, 1);
    Seconds(2);
    ASSERT_TRUE(heir != nullptr);
    EXPECT_EQ(heir->transform()->localPosition(), engine::Vector3(0));
    EXPECT_EQ(heir->transform()->localScale(), engine::Vector3(1));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0);
}

// A running tween handed a target that was destroyed before it last looked still notices it.
TEST_F(KillTest, ATargetSetToAnObjectAlreadyDestroyedEndsTheTween) {
    engine::Ref<engine::GameObject> gone = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(gone.get());
    auto mover = engine::GameObject::Create("Mover");
    tween::Tween move = tween::MoveLocalX(mover->transform(), 10, 1).SetEase(tween::Ease::Linear);
    Seconds(0.25);
    const float x = mover->transform()->localPosition().x;
    ASSERT_GT(x, 0);
    // The tween now stands at 2.5. It must notice the dead target before it writes again, although
    // the mover it moves is still alive.
    move.SetTarget(gone);
    Seconds(0.25);
    EXPECT_EQ(mover->transform()->localPosition().x, x);
    EXPECT_FALSE(move.IsActive());
}

// The first tween's callback kills all tweens, its own included, and then starts a new one. Were
// the first tween to survive, its next update would kill the new one again.
TEST_F(KillTest, KillAllFromInsideACallbackStopsEverythingAndKeepsWhatItStarts) {
    Value a;
    Value b;
    Value fresh;
    int calls = 0;
    a.To(1, 1).OnUpdate([&] {
        tween::KillAll();
        fresh.To(1, 0.5f).SetEase(tween::Ease::Linear);
    });
    b.To(1, 1);
    tween::DelayedCall(0.5f, [&] { ++calls; });
    Frames(1);
    // The value is written before the update callback runs, so the first tween has moved once. The
    // second was killed before its turn and stays at 0, and the new one does not advance in the
    // frame that created it.
    EXPECT_GT(a.value, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(fresh.value, 0);
    EXPECT_EQ(tween::ActiveCount(), 1);
    Seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fresh.value, 1);
}

TEST_F(KillTest, KillingItselfFromItsOwnCallbacks) {
    Value v;
    // Declared before the callback, which captures it by reference and reads it only when it runs,
    // after the assignment below.
    tween::Tween self;
    int updates = 0;
    bool completed = false;
    self = v.To(1, 1).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    self.OnComplete([&] { completed = true; });
    Seconds(1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    // A completion callback that replaces itself keeps the new one for the next completion.
    std::vector<std::string> calls;
    // Without automatic killing the tween survives its completion, so it can be restarted to
    // complete a second time.
    tween::Tween again = v.To(0, 0.25f).SetAutoKill(false);
    again.OnComplete([&] {
        calls.push_back("first");
        again.OnComplete([&] { calls.push_back("second"); });
    });
    Seconds(0.25);
    again.Restart();
    Seconds(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// Restarting inside the completion callback must win over the automatic kill that follows a
// completion. The runs end at 0.5, 1 and 1.5 seconds, and the third is not restarted, so the tween
// is then killed.
TEST_F(KillTest, RestartFromTheCompletionCallbackKeepsTheTweenAlive) {
    Value v;
    int completes = 0;
    tween::Tween t;
    t = v.To(1, 0.5f).OnComplete([&] {
        if (++completes < 3) {
            t.Restart();
        }
    });
    Seconds(2);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());
}

// A throwing callback is logged and the tween carries on, but a throwing setter ends its tween.
// The first tween updates in two frames, hence two messages; the setter is called once, hence one.
// Had the second tween gone on, it would complete at one second and set the flag back to false.
TEST_F(KillTest, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
    engine::LogCapture log;
    Value v;
    bool completed = false;
    v.To(1, 0.5f).OnUpdate([] { throw std::runtime_error("listener broke"); }).OnComplete([&] { completed = true; });
    tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1).OnComplete([&] {
        completed = false;
    });
    Seconds(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.Count("listener broke"), 2u);
    EXPECT_EQ(log.Count("setter broke"), 1u);
}

TEST_F(KillTest, DelayedCallsInEachTime) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        bool called;
    };
    // A call that ignores the time scale is made even in frozen time. At scale 0.5 one real second
    // is only half a second of game time, so the call is still waiting.
    for (const Case& c :
         std::vector<Case>{{true, 0, true}, {false, 0, false}, {false, 1, true}, {false, 0.5f, false}}) {
        SCOPED_TRACE(std::to_string(c.ignoreTimeScale) + " at " + std::to_string(c.timeScale));
        engine::Engine::Reset();
        engine::Time::setTimeScale(c.timeScale);
        bool called = false;
        tween::DelayedCall(
            1, [&] { called = true; }, c.ignoreTimeScale);
        Seconds(0.75);
        EXPECT_FALSE(called);
        Seconds(0.25);
        EXPECT_EQ(called, c.called);
    }
}

TEST_F(KillTest, DelayedCallsAreKilledByIdentityAndTarget) {
    int calls = 0;
    // A target can be the address of anything; here it serves only as a key for finding the call.
    int target = 0;
    tween::DelayedCall(0.5f, [&] { ++calls; }).SetId("later");
    tween::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(&target);
    tween::DelayedCall(0.5f, [&] { ++calls; }).SetId(3);
    EXPECT_TRUE(tween::IsTweening(&target));
    EXPECT_TRUE(tween::IsTweeningById(3));
    EXPECT_EQ(tween::KillById("later"), 1);
    EXPECT_EQ(tween::Kill(&target), 1);
    EXPECT_EQ(tween::KillById(""), 0);
    Seconds(1);
    // Only the call with the number 3 was left to run.
    EXPECT_EQ(calls, 1);
}

} // namespace
