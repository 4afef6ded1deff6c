/*
 * Checks how sequences lay tweens, intervals and callbacks on one timeline and play them as a
 * unit. A test builds the sequence, steps quarter-second frames and compares values with the
 * timeline worked out by hand. Once added, a tween is timed, completed and killed by its sequence,
 * and a sequence takes additions only until it starts or is placed in another one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/Tweens.h"
#include "tests/packages/tween/TweenFixture.h"

namespace {

using tween_testing::TweenFixture;
using tween_testing::Value;
using SequenceTest = TweenFixture;

// Linear easing makes the expected values simple fractions of the elapsed time. The value is held
// by reference and must outlive the tween.
tween::Tween Linear(Value& v, float end, float duration) {
    return v.To(end, duration).SetEase(tween::Ease::Linear);
}

TEST_F(SequenceTest, IntervalsAndAppendedTweensFollowOneAnother) {
    Value v;
    std::vector<std::string> calls;
    tween::Sequence s = tween::NewSequence();
    // The prepended interval shifts all that was added before it. The timeline becomes a pause to
    // 0.5, the first tween to 1.5, a pause to 2 with the callback at its end, and the second tween
    // to 3.
    s.Append(Linear(v, 1, 1))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("between"); })
        .Append(Linear(v, 3, 1))
        .PrependInterval(0.5f)
        .OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 3);
    Seconds(0.5);
    EXPECT_EQ(v.value, 0);
    Seconds(1);
    EXPECT_EQ(v.value, 1);
    Seconds(0.5);
    EXPECT_EQ(v.value, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"between"});
    // The second tween starts from where the first one left the value.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v.value, 2);
    Seconds(0.5);
    EXPECT_EQ(v.value, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"between", "done"}));
    EXPECT_EQ(tween::ActiveCount(), 0);
}

// Join starts a tween together with the one appended before it, so both run from 0. Insert uses an
// absolute time and the tween's own delay is added to it: 0.5 + 0.5 puts the third tween between 1
// and 1.5, halfway at 1.25.
TEST_F(SequenceTest, JoinAndInsertPlaceTweensSideBySide) {
    Value a;
    Value b;
    Value c;
    tween::Sequence s = tween::NewSequence();
    s.Append(Linear(a, 1, 1)).Join(Linear(b, 2, 2)).Insert(0.5f, Linear(c, 1, 0.5f).SetDelay(0.5f));
    Seconds(1);
    EXPECT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_EQ(c.value, 0);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    Seconds(0.75);
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(c.value, 1);
}

struct SequenceLoopCase {
    tween::LoopType type;
    // The value after each frame, four frames to a loop.
    std::vector<float> values;
    int callbacks;
};

// Two tweens of half a second make a one-second loop with a callback in its middle. Yoyo plays the
// second loop backwards and passes the callback again, so both types count two. Only the last loop
// of the restarting timeline stays at its end value, 2.
TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    const std::vector<SequenceLoopCase> cases = {
        // At a loop's end a restarting timeline is already back at its start.
        {tween::LoopType::Restart, {0.5f, 1, 1.5f, 0, 0.5f, 1, 1.5f, 2}, 2},
        {tween::LoopType::Yoyo, {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0}, 2},
    };
    for (const SequenceLoopCase& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.type));
        engine::Engine::Reset();
        Value v;
        int callbacks = 0;
        int steps = 0;
        tween::Sequence s = tween::NewSequence();
        s.Append(Linear(v, 1, 0.5f))
            .AppendCallback([&] { ++callbacks; })
            .Append(Linear(v, 2, 0.5f))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            Frames(1);
            seen.push_back(v.value);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s.IsActive());
    }
}

// The inner sequence runs from 1 to 3 on the outer timeline, so 1.5 is halfway through its first
// tween. Completing the outer one must still run the callbacks it skips over, in timeline order
// and before its own.
TEST_F(SequenceTest, NestedSequencesAndCompleteAtOnce) {
    Value v;
    std::vector<std::string> calls;
    tween::Sequence inner = tween::NewSequence();
    inner.Append(Linear(v, 1, 1).OnComplete([&] { calls.push_back("first"); })).Append(Linear(v, 2, 1).OnComplete([&] {
        calls.push_back("second");
    }));
    tween::Sequence outer = tween::NewSequence();
    outer.AppendInterval(1).Append(inner).OnComplete([&] { calls.push_back("outer"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 3);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    outer.Complete();
    EXPECT_EQ(v.value, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "outer"}));
    EXPECT_FALSE(inner.IsActive());
}

// A tween inside a sequence can't be found by its identity, ignores its own Kill with a warning,
// and is not counted as active by itself. It ends when the sequence is killed.
TEST_F(SequenceTest, TweensInsideBelongToTheSequence) {
    engine::LogCapture log;
    Value v;
    tween::Tween child = Linear(v, 1, 1).SetId("child");
    tween::Sequence s = tween::NewSequence();
    s.Append(child);
    EXPECT_EQ(tween::KillById("child"), 0);
    child.Kill();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "follows its sequence"));
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 1);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

// A refused addition is logged as an error and the tests go on with the same sequences. The order
// matters, as the steps put a sequence into the state that the next call must refuse.
TEST_F(SequenceTest, RefusesWhatItCannotHold) {
    engine::LogCapture log;
    Value v;
    tween::Sequence s = tween::NewSequence();
    s.Append(s);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't hold itself"));
    tween::Sequence other = tween::NewSequence();
    other.Append(s);
    // The sequence now belongs to the other one, whose length is already settled, so it can't
    // grow.
    s.AppendInterval(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sits in another"));
    tween::Tween running = Linear(v, 1, 1);
    Frames(1);
    tween::Sequence late = tween::NewSequence();
    // The long interval keeps this sequence alive after the refusal, so that it has started but
    // not finished when the next tween is appended.
    late.AppendInterval(5).Append(running);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already playing"));
    Frames(1);
    late.Append(Linear(v, 1, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has started"));
    tween::Sequence endless = tween::NewSequence();
    endless.Append(Linear(v, 1, 1).SetLoops(-1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't loop endlessly"));
    // The endless tween is still taken in, but plays one loop, which gives the sequence a finite
    // length of 1.
    EXPECT_FLOAT_EQ(endless.Duration(), 1);
}

// A sequence of no length still reports its completion, in its first frame, so code waiting for it
// goes on.
TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    bool done = false;
    tween::NewSequence().OnComplete([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
}

} // namespace
