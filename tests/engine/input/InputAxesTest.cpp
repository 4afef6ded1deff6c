/*
 * Checks named axes and buttons as game code reads them, whether the value comes from keys,
 * touches, a script or SetAxis. Input is queued first and takes effect when a frame starts, so
 * each test sets something, runs frames, and then reads. Sample gathers the smoothed and the raw
 * value frame by frame; its index 0 is the first frame it runs. Expected numbers rest on frames of
 * 1/60 s, with frame n starting at n/60 s.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "tests/engine/input/InputTestSupport.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Both readings of one axis in the same frame: value is smoothed, raw is not.
struct AxisSample {
    float value;
    float raw;
};

class AxisTest : public InputTest {
protected:
    // Both values are read in one callback, so a pair belongs to the same frame. The result holds
    // one entry per frame run.
    std::vector<AxisSample> Sample(const char* axis, int frames) {
        std::vector<AxisSample> samples;
        EachFrame(frames, [&] { samples.push_back({Input::GetAxis(axis), Input::GetAxisRaw(axis)}); });
        return samples;
    }
};

// At 3 units a second and 60 frames a second the smoothed value moves 0.05 a frame.
TEST_F(AxisTest, KeysMoveTheSmoothedValueOverTimeAndTheRawValueAtOnce) {
    Input::PressKey(KeyCode::D);
    std::vector<AxisSample> pressed = Sample("Horizontal", 25);
    EXPECT_FLOAT_EQ(pressed[0].raw, 1);
    EXPECT_NEAR(pressed[0].value, 0.05f, 1e-5);
    EXPECT_NEAR(pressed[9].value, 0.5f, 1e-5);
    // Index 19 is the 20th frame: 20 * 0.05 = 1. Five more frames must not carry it further.
    EXPECT_FLOAT_EQ(pressed[19].value, 1);
    EXPECT_FLOAT_EQ(pressed[24].value, 1) << "the value stops at 1";

    Input::ReleaseKey(KeyCode::D);
    Input::PressKey(KeyCode::LeftArrow);
    // Both key changes take effect in this one frame. Without the jump to 0 the value would read 1
    // - 0.05 = 0.95 instead of -0.05.
    std::vector<AxisSample> reversed = Sample("Horizontal", 1);
    EXPECT_FLOAT_EQ(reversed[0].raw, -1);
    EXPECT_NEAR(reversed[0].value, -0.05f, 1e-5) << "turning back starts from 0";

    Input::ReleaseKey(KeyCode::LeftArrow);
    std::vector<AxisSample> released = Sample("Horizontal", 2);
    EXPECT_FLOAT_EQ(released[0].raw, 0);
    // With no key down the value falls back at the same pace, so a single frame takes -0.05 to 0.
    EXPECT_NEAR(released[0].value, 0, 1e-5);
}

TEST_F(AxisTest, LeftStickReadsIJKL) {
    // I, the upper key, reads -1 here, the opposite sign to W on the "Vertical" axis.
    const struct {
        KeyCode key;
        const char* axis;
        float raw;
    } cases[] = {{KeyCode::I, "LeftVertical", -1},
                 {KeyCode::K, "LeftVertical", 1},
                 {KeyCode::J, "LeftHorizontal", -1},
                 {KeyCode::L, "LeftHorizontal", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        Input::PressKey(c.key);
        EXPECT_FLOAT_EQ(Sample(c.axis, 1)[0].raw, c.raw);
        Input::ReleaseKey(c.key);
        // Runs a frame for the release to take effect, so the next case starts with no key down.
        Sample(c.axis, 1);
    }
}

TEST_F(AxisTest, SmoothingGoesOnWhileGameTimeIsStopped) {
    // Scaled time does not advance at all now. Ten frames still give 10 * 0.05 = 0.5, so the
    // smoothing must use unscaled time.
    engine::Time::setTimeScale(0);
    Input::PressKey(KeyCode::W);
    EXPECT_NEAR(Sample("Vertical", 10).back().value, 0.5f, 1e-5);
}

TEST_F(AxisTest, ScriptedValueOverridesTheDeviceForItsHoldTime) {
    // Held 0.04 s from frame 2: frames 2 to 4; frame 5 reads the keys again.
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 1, "key": "A", "hold": 1},
                                                {"frame": 2, "axis": "Horizontal", "value": 0.5, "hold": 0.04}]})"));
    std::vector<AxisSample> samples = Sample("Horizontal", 5);
    EXPECT_FLOAT_EQ(samples[0].raw, -1);
    // Index 1 is frame 2, which starts at 0.033 s; the value ends at 0.073 s, after frame 4 starts
    // (0.067 s) and before frame 5 does (0.083 s).
    for (int frame = 1; frame < 4; ++frame) {
        EXPECT_FLOAT_EQ(samples[frame].value, 0.5f) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(samples[frame].raw, 0.5f) << "frame " << frame + 1;
    }
    EXPECT_FLOAT_EQ(samples[4].raw, -1);
    // Five frames of the A key give about -0.25. Had the smoothing paused under the set value,
    // only frames 1 and 5 would count, giving -0.1.
    EXPECT_LT(samples[4].value, -0.2f) << "the smoothing went on under the set value";
}

TEST_F(AxisTest, LaterValueWinsAndTheEarlierComesBackWhenItEnds) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 1, "axis": "Vertical", "value": 1, "hold": 0.1},
                                                {"frame": 2, "axis": "Vertical", "value": -1, "hold": 0.02}]})"));
    std::vector<AxisSample> samples = Sample("Vertical", 8);
    // The first value lasts from 0.017 s to 0.117 s, which is where frame 7 starts, so it covers
    // frames 1 to 6. The second lasts from 0.033 s to 0.053 s and covers frames 2 and 3.
    const float expected[] = {1, -1, -1, 1, 1, 1, 0, 0};
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        EXPECT_FLOAT_EQ(samples[frame].raw, expected[frame]) << "frame " << frame + 1;
    }
}

TEST_F(AxisTest, ButtonsFollowTheirKeysAndTouches) {
    Input::PressKey(KeyCode::Space);
    Input::BeginTouch(0, {1, 1});
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "a touch presses mouse button 0";
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1) << "a button reads 1 at once";
    Input::ReleaseKey(KeyCode::Space);
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    // The touch is still down, but the down edge was reported in the frame before and is not
    // repeated.
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    // A set value has no hold time as scripted ones do; it stands until ClearAxis, whose effect
    // shows as a release in the next frame.
    Input::SetAxis("Cancel", 1);
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel")) << "a value set over a button presses it";
    Input::ClearAxis("Cancel");
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
}

TEST_F(AxisTest, UndefinedNamesAreLoggedAndReadZero) {
    engine::LogCapture log;
    Input::SetAxis("Steer", 1);
    engine::Engine::Frame();
    EXPECT_TRUE(Input::IsAxisDefined("Mouse ScrollWheel"));
    EXPECT_FALSE(Input::IsAxisDefined("Steer"));
    // Names are matched with their case, so "horizontal" is not "Horizontal".
    EXPECT_FALSE(Input::IsAxisDefined("horizontal"));
    EXPECT_EQ(Input::GetAxis("Steer"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 0);
    EXPECT_FALSE(Input::GetButtonDown("Brake"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "axis \"Steer\" is not defined; it cannot be set"));
    // The three are SetAxis, GetAxis and GetAxisRaw. IsAxisDefined only asks and logs nothing, and
    // the button has a message of its own.
    EXPECT_EQ(log.Count("axis \"Steer\" is not defined"), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "button \"Brake\" is not defined"));
}

TEST_F(AxisTest, WheelAndTiltReadWhatWasSet) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 2, "scroll": [0, 2]}, {"frame": 2, "mouse": [30, 40]},
                                                {"frame": 2, "acceleration": [0.2, -1, 0]}]})"));
    engine::Engine::Frame();
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0, 0, -1)) << "a phone lying face up";
    engine::Engine::Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), engine::Vector2(0, 2));
    // The axes read a tenth of the device's numbers: a wheel turn of 2 gives 0.2, and the
    // pointer's y of 40 gives 4.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 4);
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0));
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0.2f, -1, 0));
    engine::Engine::Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), engine::Vector2(0, 0)) << "the wheel turns in one frame only";
    // The pointer did not move in this frame, and the axis reads movement, not position.
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0.2f, -1, 0)) << "the tilt stays";
}

} // namespace
