/*
 * Checks the simulated screen: how orientation, resolution, autorotation flags and the device's
 * position together decide which way it faces and how large it is. Screen state is static, so the
 * fixture resets the engine before and after each test, and the expected 1280 by 720 landscape is
 * the state after a reset. Tests change the state through setters and read it back, mostly through
 * one helper that compares orientation, width and height together.
 */
#include "engine/platform/Screen.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/time/Engine.h"

namespace {

using engine::DeviceOrientation;
using engine::Screen;
using engine::ScreenOrientation;

class ScreenTest : public testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

void ExpectScreen(ScreenOrientation orientation, int width, int height) {
    EXPECT_EQ(Screen::orientation(), orientation);
    EXPECT_EQ(Screen::width(), width);
    EXPECT_EQ(Screen::height(), height);
}

TEST_F(ScreenTest, TurningSwapsWidthAndHeight) {
    ExpectScreen(ScreenOrientation::LandscapeLeft, 1280, 720);
    Screen::setOrientation(ScreenOrientation::Portrait);
    ExpectScreen(ScreenOrientation::Portrait, 720, 1280);
    Screen::setOrientation(ScreenOrientation::PortraitUpsideDown);
    ExpectScreen(ScreenOrientation::PortraitUpsideDown, 720, 1280);
    Screen::setOrientation(ScreenOrientation::LandscapeRight);
    ExpectScreen(ScreenOrientation::LandscapeRight, 1280, 720);

    // The shape of the new resolution picks the orientation: 1080 by 1920 is taller than wide and
    // gives Portrait, although the screen was LandscapeRight just before.
    Screen::SetResolution(1080, 1920);
    ExpectScreen(ScreenOrientation::Portrait, 1080, 1920);
    Screen::SetResolution(2400, 1080);
    ExpectScreen(ScreenOrientation::LandscapeLeft, 2400, 1080);

    engine::Engine::Reset();
    ExpectScreen(ScreenOrientation::LandscapeLeft, 1280, 720);
}

// The four flags say which orientations autorotation may choose, start is the screen's orientation
// before it is switched on, and held is how the device is turned.
struct AutoRotationCase {
    const char* name;
    bool portrait, upsideDown, left, right;
    ScreenOrientation start;
    DeviceOrientation held;
    ScreenOrientation expected;
};

TEST_F(ScreenTest, AutoRotationFollowsTheDeviceWhereAllowed) {
    using D = DeviceOrientation;
    using S = ScreenOrientation;
    // A position that is allowed wins. Otherwise the current orientation stays if it is allowed,
    // and if not, an allowed one is taken. With nothing allowed the screen stays as it was.
    const std::vector<AutoRotationCase> cases = {
        {"held as allowed", true, false, true, true, S::LandscapeLeft, D::Portrait, S::Portrait},
        {"held as not allowed", false, false, true, true, S::LandscapeLeft, D::Portrait, S::LandscapeLeft},
        {"left to right", false, false, true, true, S::LandscapeLeft, D::LandscapeRight, S::LandscapeRight},
        {"face up keeps the screen", true, true, true, true, S::Portrait, D::FaceUp, S::Portrait},
        {"current not allowed", false, false, true, false, S::Portrait, D::Portrait, S::LandscapeLeft},
        {"only upside down", false, true, false, false, S::LandscapeLeft, D::LandscapeLeft, S::PortraitUpsideDown},
        {"nothing allowed", false, false, false, false, S::Portrait, D::LandscapeLeft, S::Portrait},
    };
    for (const AutoRotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags and device position would otherwise carry over from the previous case.
        engine::Engine::Reset();
        Screen::setOrientation(c.start);
        Screen::setAutorotateToPortrait(c.portrait);
        Screen::setAutorotateToPortraitUpsideDown(c.upsideDown);
        Screen::setAutorotateToLandscapeLeft(c.left);
        Screen::setAutorotateToLandscapeRight(c.right);
        Screen::setDeviceOrientation(c.held);
        // Autorotation comes last, after the start orientation, flags and position are in place,
        // so the result is resolved from the complete set.
        Screen::setOrientation(ScreenOrientation::AutoRotation);
        EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
        EXPECT_EQ(Screen::orientation(), c.expected);
        const bool landscape = c.expected == S::LandscapeLeft || c.expected == S::LandscapeRight;
        EXPECT_EQ(Screen::width() > Screen::height(), landscape);
    }
}

TEST_F(ScreenTest, AnAutoRotatingScreenTurnsWithTheDevice) {
    // No call requests autorotation here, because it is already the requested orientation after a
    // reset.
    Screen::setAutorotateToPortrait(true);
    Screen::setDeviceOrientation(DeviceOrientation::Portrait);
    ExpectScreen(ScreenOrientation::Portrait, 720, 1280);
    // Withdrawing the flag turns the screen at once, with no new device movement, since Portrait
    // is no longer allowed.
    Screen::setAutorotateToPortrait(false);
    ExpectScreen(ScreenOrientation::LandscapeLeft, 1280, 720);

    // A fixed orientation holds even when the device turns.
    Screen::setOrientation(ScreenOrientation::Portrait);
    Screen::setDeviceOrientation(DeviceOrientation::LandscapeRight);
    ExpectScreen(ScreenOrientation::Portrait, 720, 1280);
}

TEST_F(ScreenTest, RejectsWhatNoScreenCanBe) {
    // Six invalid calls follow. Each must log one line and leave the earlier value in place.
    engine::LogCapture log;
    Screen::setOrientation(ScreenOrientation::Unknown);
    Screen::setOrientation(static_cast<ScreenOrientation>(9));
    Screen::SetResolution(0, 720);
    Screen::setDpi(-1);
    Screen::setSleepTimeout(-3);
    Screen::setDeviceOrientation(static_cast<DeviceOrientation>(7));
    EXPECT_EQ(log.lines().size(), 6u);
    ExpectScreen(ScreenOrientation::LandscapeLeft, 1280, 720);
    EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_GT(Screen::dpi(), 0);
    EXPECT_EQ(Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::LandscapeLeft);

    // Negative timeouts are not all invalid: -1 is the named NeverSleep value, while -3 was
    // refused above.
    Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

} // namespace
