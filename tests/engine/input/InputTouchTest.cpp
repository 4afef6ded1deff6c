/*
 * Drives touches through a JSON script or through direct calls and checks what code in Update
 * reads from them: phases, positions, finger numbers and the mouse button and pointer that follow
 * the first touch. The fixture's probe reads once per frame and the reads become one letter each,
 * so a whole gesture compares as a short string. Touch calls made between frames show up in the
 * frames run after them.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "tests/engine/input/InputTestSupport.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// The first letter of the phase of the first touch, or '.' when there is none.
char PhaseLetter() {
    // Asking for a touch past the end logs an error and gives an empty touch, so the count is
    // checked first.
    if (Input::touchCount() == 0) {
        return '.';
    }
    return engine::EnumToString(Input::GetTouch(0).phase)[0];
}

char MouseLetter() {
    return KeyLetter(Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TapBeginsInOneFrameAndEndsInTheNextPressingMouseButtonZero) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 2, "tap": [640, 360]}]})"));
    std::string phases;
    std::string mouse;
    EachFrame(4, [&] {
        phases += PhaseLetter();
        mouse += MouseLetter();
    });
    // Frame 2 begins the touch and frame 3 ends it, so even the shortest tap is seen down for one
    // frame before it goes up.
    EXPECT_EQ(phases, ".BE.");
    EXPECT_EQ(mouse, ".DU.");
    EXPECT_EQ(Input::mousePosition(), Vector3(640, 360, 0)) << "the pointer stays where the finger lifted";
    EXPECT_TRUE(Input::scriptFinished());
}

TEST_F(InputTest, DragMovesAlongTheLineEveryFrameAndEnds) {
    // 0.05 s is three frames of 1/60 s.
    ASSERT_TRUE(Input::SetScript(
        R"({"events": [{"frame": 1, "drag": {"from": [100, 300], "to": [400, 300], "duration": 0.05}},
                       {"frame": 2, "tap": [5, 5]}]})"));
    std::string phases;
    std::string mouse;
    std::vector<float> positions;
    std::vector<float> deltas;
    std::vector<float> pointerAxis;
    EachFrame(6, [&] {
        phases += PhaseLetter();
        mouse += MouseLetter();
        if (Input::touchCount() > 0) {
            positions.push_back(Input::GetTouch(0).position.x);
            deltas.push_back(Input::GetTouch(0).deltaPosition.x);
            pointerAxis.push_back(Input::GetAxis("Mouse X"));
        }
    });
    EXPECT_EQ(phases, "BMMME.");
    EXPECT_EQ(mouse, "DHHHU.") << "the tap under way with the drag does not press the button again";
    ASSERT_EQ(positions.size(), 5u);
    // The drag covers 300 in three frames, 100 a frame, and arrives in frame 4. Frame 5 only ends
    // it, at the same place, which gives the second 400 and the delta of 0.
    const float expected[] = {100, 200, 300, 400, 400};
    const float expectedDelta[] = {0, 100, 100, 100, 0};
    for (std::size_t frame = 0; frame < positions.size(); ++frame) {
        EXPECT_NEAR(positions[frame], expected[frame], 1e-3) << "frame " << frame + 1;
        EXPECT_NEAR(deltas[frame], expectedDelta[frame], 1e-3) << "frame " << frame + 1;
        EXPECT_NEAR(pointerAxis[frame], expectedDelta[frame] * 0.1f, 1e-3) << "the pointer follows the first touch";
    }
}

TEST_F(InputTest, TouchesUnderWayTogetherHaveTheirOwnFingers) {
    ASSERT_TRUE(Input::SetScript(
        R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [10, 0], "duration": 0.1}},
                       {"frame": 2, "tap": [50, 50]}]})"));
    // A drag of 0.1 s lasts six frames, so it is still down when the tap begins in frame 2 and
    // finger 0 is taken.
    engine::Engine::RunFrames(2);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 1);
}

TEST_F(InputTest, DirectTouchCallsKeepEveryPhase) {
    // All five calls come before the first frame. Frame 1 shows both touches begun, frame 2 shows
    // one ended and one cancelled, and frame 3 has none left.
    Input::BeginTouch(3, {10, 20});
    Input::MoveTouch(3, {15, 20});
    Input::EndTouch(3);
    Input::BeginTouch(4, {0, 0});
    Input::CancelTouch(4);
    std::string phases;
    EachFrame(3, [&] {
        for (const engine::Touch& touch : Input::touches()) {
            phases += engine::EnumToString(touch.phase)[0];
        }
        phases += '|';
    });
    EXPECT_EQ(phases, "BB|EC||") << "a move merges into the frame the touch began; an end waits a frame";
}

TEST_F(InputTest, WrongTouchCallsAreLoggedAndChangeNothing) {
    engine::LogCapture log;
    Input::MoveTouch(7, {1, 1});
    Input::EndTouch(8);
    engine::Engine::Frame();
    Input::BeginTouch(1, {1, 1});
    engine::Engine::Frame();
    Input::BeginTouch(1, {2, 2});
    engine::Engine::Frame();
    // The second begin is refused whole: the touch keeps its first position and no other is added.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    // This read also logs the last error expected below, so it has to come before that check.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index past the end reads an empty touch";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "touch 7 moved but it is not down"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "touch 8 ended but it is not down"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "touch 1 began while it is already down"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no touch 5"));
}

} // namespace
