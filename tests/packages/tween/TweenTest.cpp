/*
 * Covers the life of a single tween: start value, delay, easing, loops, time sources, control
 * calls and the order of callbacks, followed by transform tweens. Tests set options through
 * chained calls, step frames of a known length and compare exact values, mostly with linear easing
 * so that the value follows the elapsed time. Tweens kill themselves on completion unless told
 * otherwise, so an inactive handle is often the sign that one has finished.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"
#include "tests/packages/tween/TweenFixture.h"

namespace {

using tween_testing::TweenFixture;
using tween_testing::Value;
using TweenTest = TweenFixture;

TEST_F(TweenTest, MovesFromTheValueAtItsStartToTheEndWithTheDefaultEase) {
    Value v{2};
    tween::Tween t = v.To(4, 1);
    // Creating a tween writes nothing; the value first changes in the next frame.
    EXPECT_EQ(v.value, 2);
    Seconds(0.5);
    // The default ease has covered three quarters of the way at half time, giving 3.5.
    EXPECT_FLOAT_EQ(v.value, 2 + 2 * 0.75f);
    EXPECT_TRUE(t.IsPlaying());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v.value, 4);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0);
}

// Records fill the pool in chunks; this many tweens span several, so each handle, delay and
// callback must reach its own tween's record and details wherever it lies.
TEST_F(TweenTest, ManyTweensEachKeepTheirOwnRecordAndDetails) {
    constexpr int count = 400;
    // Sized in full at the start, because the tweens keep pointers to these values and a growing
    // vector would move them.
    std::vector<Value> values(count);
    std::vector<int> completions(count, 0);
    std::vector<tween::Tween> tweens;
    for (int i = 0; i < count; ++i) {
        tweens.push_back(values[i]
                             .To(static_cast<float>(i), 1)
                             .SetEase(tween::Ease::Linear)
                             .SetDelay(i % 2 == 0 ? 0.0f : 0.5f)
                             .OnComplete([&completions, i] { ++completions[i]; }));
    }
    // Kills every third tween before it has run a frame, leaving gaps among the records.
    for (int i = 0; i < count; i += 3) {
        tweens[i].Kill();
    }
    Seconds(1);
    for (int i = 0; i < count; ++i) {
        const bool killed = i % 3 == 0;
        const bool delayed = i % 2 == 1;
        // After one second the odd tweens have waited for half of it and are halfway. Tween 4
        // stands at 4, tween 5 at 2.5, and tween 3 was killed at 0.
        const float expected = killed ? 0.0f : (delayed ? 0.5f * static_cast<float>(i) : static_cast<float>(i));
        EXPECT_FLOAT_EQ(values[i].value, expected) << "tween " << i;
        EXPECT_EQ(completions[i], killed || delayed ? 0 : 1) << "tween " << i;
    }
}

// A sixtieth of a second is not exact in binary, so sixty of them may add up to slightly less than
// one. The call must still come on frame 60, not 61, and at half speed on frame 120.
TEST_F(TweenTest, OneSecondAtSixtyFramesASecondEndsOnTheSixtiethFrame) {
    engine::Time::setFrameLength(1.0 / 60.0);
    for (float scale : {1.0f, 0.5f}) {
        engine::Time::setTimeScale(scale);
        bool done = false;
        tween::DelayedCall(
            1, [&] { done = true; }, false);
        const int frames = static_cast<int>(60 / scale);
        Frames(frames - 1);
        EXPECT_FALSE(done);
        Frames(1);
        EXPECT_TRUE(done) << "at time scale " << scale;
    }
}

// Expected results for one loop setting, with a linear tween from 0 to 10 that takes one second a
// loop.
struct LoopCase {
    int loops;
    tween::LoopType type;
    float afterOneAndAQuarter;
    float atTheEnd;
    int stepCompletes;
};

// At 1.25 seconds Restart is at 2.5 again, Yoyo is on its way back at 7.5, and Incremental has
// gone on from 10 to 12.5. Yoyo ends at 0 after an even number of loops and at 10 after an odd
// one. A loop count of 0 plays once.
TEST_F(TweenTest, LoopsOfEachType) {
    const std::vector<LoopCase> cases = {
        {1, tween::LoopType::Restart, 10, 10, 1},        {2, tween::LoopType::Restart, 2.5f, 10, 2},
        {2, tween::LoopType::Yoyo, 7.5f, 0, 2},          {3, tween::LoopType::Yoyo, 7.5f, 10, 3},
        {2, tween::LoopType::Incremental, 12.5f, 20, 2}, {3, tween::LoopType::Incremental, 12.5f, 30, 3},
        {0, tween::LoopType::Yoyo, 10, 10, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " " + engine::EnumToString(c.type));
        engine::Engine::Reset();
        Value v;
        int steps = 0;
        int completes = 0;
        v.To(10, 1)
            .SetEase(tween::Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Seconds(1.25);
        EXPECT_FLOAT_EQ(v.value, c.afterOneAndAQuarter);
        // Runs at least a second past the end, so that a second completion would show up.
        Seconds(std::max(1, c.loops) + 1);
        EXPECT_FLOAT_EQ(v.value, c.atTheEnd);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, 1);
    }
}

// Ten loops and a quarter have passed. Yoyo has turned an even number of times and is going
// forwards again at 2.5, while Incremental has gained 10 a loop: 100 + 2.5.
TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    const std::vector<std::pair<tween::LoopType, float>> cases = {
        {tween::LoopType::Restart, 2.5f}, {tween::LoopType::Yoyo, 2.5f}, {tween::LoopType::Incremental, 102.5f}};
    for (const auto& [type, after] : cases) {
        SCOPED_TRACE(engine::EnumToString(type));
        engine::Engine::Reset();
        Value v;
        int steps = 0;
        bool completed = false;
        tween::Tween t = v.To(10, 1)
                             .SetEase(tween::Ease::Linear)
                             .SetLoops(tween::endlessLoops, type)
                             .OnStepComplete([&] { ++steps; })
                             .OnComplete([&] { completed = true; });
        Seconds(10.25);
        EXPECT_FLOAT_EQ(v.value, after);
        EXPECT_EQ(steps, 10);
        EXPECT_EQ(t.CompletedLoops(), 10);
        EXPECT_FALSE(completed);
        EXPECT_TRUE(std::isinf(t.Duration()));
    }
}

// At scale 0 only the tween on real time moves. At scale 2 a quarter of a real second counts as
// half a second for the game tween, but still as a quarter for the other, taking it from 0.5 to
// 0.75.
TEST_F(TweenTest, RealTimeRunsWhileGameTimeIsFrozen) {
    Value game;
    Value real;
    game.To(1, 1).SetEase(tween::Ease::Linear);
    real.To(1, 1).SetEase(tween::Ease::Linear).SetUpdate(true);
    engine::Time::setTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(game.value, 0);
    EXPECT_FLOAT_EQ(real.value, 0.5f);
    engine::Time::setTimeScale(2);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(game.value, 0.5f);
    EXPECT_FLOAT_EQ(real.value, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Value v;
    bool started = false;
    tween::Tween t = v.To(1, 1).SetEase(tween::Ease::Linear).SetDelay(1).OnStart([&] { started = true; });
    Seconds(0.75);
    // Changed during the delay, so the tween must start from 0.5 and not from the 0 it was created
    // with. A quarter of the way to 1 is then 0.625.
    v.value = 0.5f;
    EXPECT_FALSE(started);
    // Waiting out a delay counts as playing, but the elapsed time below leaves the delay out.
    EXPECT_TRUE(t.IsPlaying());
    Seconds(0.5);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(v.value, 0.625f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

// The offset is added to the position found when the delay ends. The object is moved from 2 to 5
// during the delay, so x ends at 6 rather than 3.
TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    auto object = engine::GameObject::Create("Mover");
    object->transform()->setLocalPosition({2, 1, 0});
    tween::MoveLocal(object->transform(), {1, 0, -1}, 1).SetRelative().SetDelay(0.5f);
    Seconds(0.25);
    object->transform()->setLocalPosition({5, 1, 0});
    Seconds(2);
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(6, 1, -1));
}

// From writes the start value at once, before a frame has run. Without an argument the two ends
// are swapped, so the value jumps to 10 and plays back to 3, with 6.5 in the middle.
TEST_F(TweenTest, FromPlaysTowardsTheValueFoundNow) {
    Value v{3};
    v.To(10, 1).SetEase(tween::Ease::Linear).From();
    EXPECT_EQ(v.value, 10);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v.value, 6.5f);
    Value w{3};
    // A float gives the start outright and the end stays 10.
    w.To(10, 1).SetEase(tween::Ease::Linear).From(1.0f);
    EXPECT_EQ(w.value, 1);
    Seconds(1);
    EXPECT_EQ(w.value, 10);
    Value relative{3};
    // A bool of true makes the given value an offset: it starts at 3 + 2 = 5 and returns to 3.
    relative.To(2, 1).From(true);
    EXPECT_EQ(relative.value, 5);
    Seconds(1);
    EXPECT_EQ(relative.value, 3);
}

TEST_F(TweenTest, CustomCurveReplacesTheNamedEase) {
    Value v;
    // The curve's result is used as the fraction of the way and may go beyond 1. This one rises to
    // 2, so it already gives 1 at half time and the value is at 10.
    v.To(10, 1).SetEase(engine::AnimationCurve::Linear(0, 0, 1, 2));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v.value, 10);
}

// Bad options are logged, yet the tween still runs to its end value. A negative duration acts like
// none at all, so the value arrives in the first frame.
TEST_F(TweenTest, BadOptionsAreReportedAndLoseNothing) {
    engine::LogCapture log;
    Value v;
    v.To(1, -2).SetEase(static_cast<tween::Ease>(99)).SetEase(engine::AnimationCurve{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a time"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ease numbered 99"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least one key"));
    Seconds(0.25);
    EXPECT_EQ(v.value, 1);
    // With no getter or no transform there is nothing to play, and the caller gets an inactive
    // handle back.
    EXPECT_TRUE(tween::To(
                    nullptr, [](float) {}, 1.0f, 1)
                    .IsActive() == false);
    EXPECT_FALSE(tween::MoveLocal(nullptr, {}, 1).IsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no transform"));
}

// Endless loops of no length could never use up a frame's time, so the tween plays once and
// reports the error.
TEST_F(TweenTest, ZeroDurationEndlessLoopsPlayOnce) {
    engine::LogCapture log;
    Value v;
    int completes = 0;
    v.To(1, 0).SetLoops(-1).OnComplete([&] { ++completes; });
    Seconds(0.5);
    EXPECT_EQ(v.value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't loop endlessly"));
}

TEST_F(TweenTest, PauseRewindRestartAndCompleteWithoutAutoKill) {
    Value v;
    int completes = 0;
    // Keeps the tween after its completion, so that Rewind and Restart have something to act on.
    tween::Tween t = v.To(1, 1).SetEase(tween::Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    Seconds(0.5);
    t.Pause();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // Half a second was left after the pause, so this runs past the end.
    Seconds(0.75);
    EXPECT_EQ(v.value, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Rewind();
    // Rewind writes the start value immediately, without waiting for a frame.
    EXPECT_EQ(v.value, 0);
    t.Restart();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(v.value, 0.25f);
    t.Complete();
    EXPECT_EQ(v.value, 1);
    // Completing by hand runs the callback just as reaching the end did.
    EXPECT_EQ(completes, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    std::vector<std::string> calls;
    Value v;
    v.To(1, 0.5f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Seconds(1);
    // Each loop lasts two frames. In a frame that ends a loop the update comes first, then the
    // step, and after the last step the completion and the kill.
    const std::vector<std::string> expected = {"start",  "update", "update",   "step", "update",
                                               "update", "step",   "complete", "kill"};
    EXPECT_EQ(calls, expected);
}

TEST_F(TweenTest, RotationModes) {
    auto object = engine::GameObject::Create("Turner");
    engine::Transform* t = object->transform();
    struct Case {
        tween::RotateMode mode;
        engine::Vector3 from;
        engine::Vector3 to;
        float halfwayY;
    };
    // Fast takes the shorter way round, from 10 down through 0 to 350, while FastBeyond360 follows
    // the numbers up through 180 and can make a full turn. The adding modes treat the vector as an
    // amount, 90 + 90 / 2 = 135, and agree here because the turn is about the y axis in both.
    const std::vector<Case> cases = {
        {tween::RotateMode::Fast, {0, 10, 0}, {0, 350, 0}, 0},
        {tween::RotateMode::FastBeyond360, {0, 10, 0}, {0, 350, 0}, 180},
        {tween::RotateMode::FastBeyond360, {0, 0, 0}, {0, 360, 0}, 180},
        {tween::RotateMode::WorldAxisAdd, {0, 90, 0}, {0, 90, 0}, 135},
        {tween::RotateMode::LocalAxisAdd, {0, 90, 0}, {0, 90, 0}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.mode));
        t->setLocalEulerAngles(c.from);
        tween::RotateLocal(t, c.to, 1, c.mode).SetEase(tween::Ease::Linear);
        Seconds(0.5);
        // Compares the angles as a difference, since 0 may be read back as nearly 360.
        EXPECT_NEAR(engine::Math::DeltaAngle(t->localEulerAngles().y, c.halfwayY), 0, 1e-3f);
        // Finishes the tween before the next row turns the same transform.
        Seconds(0.5);
    }
    t->setLocalEulerAngles({0, 0, 0});
    // Two loops of 90 degrees add up to half a turn about x. Directions are compared because the
    // same rotation can be written with different Euler angles.
    tween::Rotate(t, {90, 0, 0}, 1, tween::RotateMode::LocalAxisAdd).SetLoops(2, tween::LoopType::Incremental);
    Seconds(2);
    EXPECT_NEAR(glm::distance(t->up(), engine::Vector3(0, -1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(t->forward(), engine::Vector3(0, 0, -1)), 0, 1e-4f);
}

TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesAlone) {
    auto object = engine::GameObject::Create("Bob");
    engine::Transform* t = object->transform();
    t->setLocalPosition({1, 0, 2});
    tween::MoveLocalY(t, 0.5f, 1).SetEase(tween::Ease::InOutSine).SetLoops(-1, tween::LoopType::Yoyo);
    Seconds(0.5);
    // Moves x and z from outside halfway through. The tween must write y alone, or it would put
    // back the 1 and 2 it started with.
    t->setLocalPosition({7, t->localPosition().y, 8});
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(t->localPosition(), engine::Vector3(7, 0.5f, 8)), 0, 1e-5f);
}

TEST_F(TweenTest, LookAtTurnsTowardsThePoint) {
    auto object = engine::GameObject::Create("Looker");
    object->transform()->setPosition({0, 0, 0});
    tween::LookAt(object->transform(), {10, 0, 0}, 0.5f);
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(object->transform()->forward(), engine::Vector3(1, 0, 0)), 0, 1e-4f);
}

// Three frames of a tenth of a second must bring the tween to 0.3 although it is driven by the
// fixed step. The fixture restores the frame length afterwards.
TEST_F(TweenTest, FixedStepTweensAdvanceWithThePhysics) {
    Value v;
    v.To(1, 1).SetEase(tween::Ease::Linear).SetUpdate(tween::UpdateType::Fixed);
    engine::Time::setFrameLength(0.1);
    Frames(3);
    EXPECT_NEAR(v.value, 0.3f, 1e-4f);
}

} // namespace
