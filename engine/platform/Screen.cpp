/*
 * Simulates a phone screen in memory: one ScreenState holds size, orientation, auto-rotation
 * switches and device position, and Stage::Reset replaces it with the defaults. Setters check
 * their value first and leave the state alone after logging a bad one. Changes to the switches,
 * the device position or the request for auto-rotation end in FollowDevice, which picks an
 * orientation and lets TurnTo apply it. SetResolution works the other way round, fitting the
 * orientation to the size.
 */
#include "engine/platform/Screen.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 320;
    ScreenOrientation current = ScreenOrientation::LandscapeLeft;
    // What was asked for, kept apart from `current`, which holds the orientation this led to.
    ScreenOrientation requested = ScreenOrientation::AutoRotation;
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
    DeviceOrientation device = DeviceOrientation::LandscapeLeft;
};

// Built on first use, so it is ready even for code that runs during static initialization.
ScreenState& State() {
    static ScreenState state;
    return state;
}

SystemRegistration resetRegistration(Stage::Reset, 0, [] { State() = ScreenState(); });

bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

bool IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

bool IsAllowed(ScreenOrientation orientation) {
    const ScreenState& s = State();
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return s.portrait;
    case ScreenOrientation::PortraitUpsideDown:
        return s.portraitUpsideDown;
    case ScreenOrientation::LandscapeLeft:
        return s.landscapeLeft;
    case ScreenOrientation::LandscapeRight:
        return s.landscapeRight;
    // Unknown and AutoRotation are no positions a screen can be in, so they are never allowed.
    default:
        return false;
    }
}

// Swaps only when the shape disagrees with the new orientation: 1280 x 720 turned to Portrait
// becomes 720 x 1280, and going on to PortraitUpsideDown keeps that. A square screen never swaps.
// The switches are not consulted here; that is up to the caller.
void TurnTo(ScreenOrientation orientation) {
    ScreenState& s = State();
    bool tooTall = IsLandscape(orientation) && s.height > s.width;
    bool tooWide = IsPortrait(orientation) && s.width > s.height;
    if (tooTall || tooWide) {
        std::swap(s.width, s.height);
    }
    s.current = orientation;
}

// An auto-rotating screen takes the device's orientation when it may, else keeps its own when it
// may, else the first one allowed. With every switch off it stays as it is.
void FollowDevice() {
    const ScreenState& s = State();
    if (s.requested != ScreenOrientation::AutoRotation) {
        return;
    }
    // Converts by number, so the two enums must agree on the four orientations. Any device value
    // outside 1 to 4 is refused by IsAllowed, and the screen then keeps its orientation if that is
    // still allowed.
    auto held = static_cast<ScreenOrientation>(static_cast<int>(s.device));
    if (IsAllowed(held)) {
        TurnTo(held);
        return;
    }
    if (IsAllowed(s.current)) {
        return;
    }
    for (auto candidate : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                           ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown}) {
        if (IsAllowed(candidate)) {
            TurnTo(candidate);
            return;
        }
    }
}

// Takes a pointer to the member so that the four setters share one path. A switch can turn the
// screen at once: with landscapeLeft switched off in the starting state, the screen goes to
// LandscapeRight and its size stays.
void SetSwitch(bool ScreenState::*field, bool allowed) {
    State().*field = allowed;
    FollowDevice();
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size");
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    // Sets the orientation directly, since TurnTo could swap the size just given. The request and
    // the switches are not looked at: 720 x 1280 gives Portrait even with that switch off, until
    // FollowDevice next runs. A square size keeps the orientation.
    if (width > height && IsPortrait(s.current)) {
        s.current = ScreenOrientation::LandscapeLeft;
    } else if (height > width && IsLandscape(s.current)) {
        s.current = ScreenOrientation::Portrait;
    }
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::setDpi(float dotsPerInch) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative numbers.
    if (!(dotsPerInch > 0)) {
        Debug::LogError(fmt::format("Screen.dpi: {} is not a density", dotsPerInch));
        return;
    }
    State().dpi = dotsPerInch;
}

ScreenOrientation Screen::orientation() {
    return State().current;
}
ScreenOrientation Screen::requestedOrientation() {
    return State().requested;
}

void Screen::setOrientation(ScreenOrientation orientation) {
    if (!IsLandscape(orientation) && !IsPortrait(orientation) && orientation != ScreenOrientation::AutoRotation) {
        Debug::LogError("Screen.orientation: cannot turn the screen to " + EnumToString(orientation));
        return;
    }
    // Must be stored before FollowDevice, which does nothing unless the request is AutoRotation.
    State().requested = orientation;
    if (orientation == ScreenOrientation::AutoRotation) {
        FollowDevice();
        return;
    }
    // A fixed orientation applies even where its auto-rotation switch is off.
    TurnTo(orientation);
}

bool Screen::autorotateToPortrait() {
    return State().portrait;
}
void Screen::setAutorotateToPortrait(bool allowed) {
    SetSwitch(&ScreenState::portrait, allowed);
}
bool Screen::autorotateToPortraitUpsideDown() {
    return State().portraitUpsideDown;
}
void Screen::setAutorotateToPortraitUpsideDown(bool allowed) {
    SetSwitch(&ScreenState::portraitUpsideDown, allowed);
}
bool Screen::autorotateToLandscapeLeft() {
    return State().landscapeLeft;
}
void Screen::setAutorotateToLandscapeLeft(bool allowed) {
    SetSwitch(&ScreenState::landscapeLeft, allowed);
}
bool Screen::autorotateToLandscapeRight() {
    return State().landscapeRight;
}
void Screen::setAutorotateToLandscapeRight(bool allowed) {
    SetSwitch(&ScreenState::landscapeRight, allowed);
}

int Screen::sleepTimeout() {
    return State().sleepTimeout;
}

void Screen::setSleepTimeout(int seconds) {
    // SystemSetting, -2, is the lowest value with a meaning, so -2, -1 and 0 pass and -3 is
    // refused.
    if (seconds < SleepTimeout::SystemSetting) {
        Debug::LogError("Screen.sleepTimeout: " + std::to_string(seconds) + " is neither seconds nor a setting");
        return;
    }
    State().sleepTimeout = seconds;
}

DeviceOrientation Screen::deviceOrientation() {
    return State().device;
}

void Screen::setDeviceOrientation(DeviceOrientation orientation) {
    if (orientation < DeviceOrientation::Unknown || orientation > DeviceOrientation::FaceDown) {
        Debug::LogError("Screen.deviceOrientation: " + EnumToString(orientation) + " is not a device orientation");
        return;
    }
    // Stored even while the orientation is fixed, so a later return to AutoRotation uses the
    // latest position.
    State().device = orientation;
    FollowDevice();
}

} // namespace engine
