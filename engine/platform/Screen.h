#pragma once

#include "engine/platform/DeviceOrientation.h"
#include "engine/platform/ScreenOrientation.h"

namespace engine {

// Values of Screen::sleepTimeout other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The phone's screen. Its size always matches its orientation: turning between landscape and
// portrait swaps width and height, as a turned phone does. Engine::Reset brings back the start:
// 1280 x 720 in landscape-left, auto-rotating between the two landscape orientations.
class Screen {
public:
    static int width();
    static int height();
    // A size taller than wide turns a landscape screen to portrait, and the other way round.
    static void SetResolution(int width, int height);
    static float dpi();
    static void setDpi(float dotsPerInch);

    // The orientation the screen is in now; never AutoRotation.
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation orientation);
    // The orientation last asked for, AutoRotation included.
    static ScreenOrientation requestedOrientation();

    static bool autorotateToPortrait();
    static void setAutorotateToPortrait(bool allowed);
    static bool autorotateToPortraitUpsideDown();
    static void setAutorotateToPortraitUpsideDown(bool allowed);
    static bool autorotateToLandscapeLeft();
    static void setAutorotateToLandscapeLeft(bool allowed);
    static bool autorotateToLandscapeRight();
    static void setAutorotateToLandscapeRight(bool allowed);

    // Seconds without input before the screen dims, or a SleepTimeout value.
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);

    // How the device is held; an auto-rotating screen follows it where the switches allow.
    static DeviceOrientation deviceOrientation();
    static void setDeviceOrientation(DeviceOrientation orientation);
};

} // namespace engine
