/*
 * Decides whether a screen orientation fits a set of orientation settings. Orientations are
 * reduced to a landscape and a portrait family, then the wanted orientation and the switches of
 * that family must both agree. `ToString` writes the settings as text.
 */
#include "src/promo/ScreenOrientationConfig.h"

#include "engine/core/EnumNames.h"

namespace parkgame {

namespace {

using engine::ScreenOrientation;

const char* Flag(bool value) {
    return value ? "True" : "False";
}

} // namespace

ScreenOrientation ScreenOrientationConfig::ClampScreenOrientationType(ScreenOrientation orientation) {
    switch (orientation) {
    case ScreenOrientation::LandscapeRight:
        return ScreenOrientation::LandscapeLeft;
    case ScreenOrientation::PortraitUpsideDown:
        return ScreenOrientation::Portrait;
    default:
        return orientation;
    }
}

bool ScreenOrientationConfig::IsAvailableOrientation(ScreenOrientation screen) const {
    // A setting of `AutoRotation` matches whatever the screen reports; otherwise the families are
    // compared.
    const bool match = orientation == ScreenOrientation::AutoRotation ||
                       ClampScreenOrientationType(screen) == ClampScreenOrientationType(orientation);
    const ScreenOrientation family = ClampScreenOrientationType(screen);
    if (family == ScreenOrientation::LandscapeLeft) {
        // One landscape switch admits both sides: with just the left one on and `AutoRotation`
        // set, `LandscapeRight` is accepted.
        return (autorotateToLandscapeLeft || autorotateToLandscapeRight) && match;
    }
    if (family == ScreenOrientation::Portrait && !autorotateToPortrait) {
        return autorotateToPortraitUpsideDown && match;
    }
    // Reached by portrait with its upright switch on, and by values outside both families, for
    // which no switch is consulted.
    return match;
}

std::string ScreenOrientationConfig::ToString() const {
    return std::string(Flag(autorotateToPortraitUpsideDown)) + " Config " + tempName + ":" +
           engine::EnumToString(orientation) + "," + Flag(autorotateToLandscapeLeft) + "," +
           Flag(autorotateToLandscapeRight) + "," + Flag(autorotateToPortrait);
}

} // namespace parkgame
