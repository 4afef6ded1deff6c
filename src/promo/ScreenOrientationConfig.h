#pragma once

#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/platform/ScreenOrientation.h"

namespace parkgame {

// One set of device orientation settings: the orientation to ask for and the auto-rotation switches.
struct ScreenOrientationConfig {
    std::string tempName;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeRight = false;
    bool autorotateToLandscapeLeft = false;

    // Both landscape orientations become LandscapeLeft and upside-down becomes Portrait.
    static engine::ScreenOrientation ClampScreenOrientationType(engine::ScreenOrientation orientation);
    // Whether the screen may stand in `orientation` under these settings.
    bool IsAvailableOrientation(engine::ScreenOrientation screen) const;
    std::string ToString() const;

    static void Describe(engine::RecordBuilder<ScreenOrientationConfig>& record) {
        record.field("tempName", &ScreenOrientationConfig::tempName)
            .field("orientation", &ScreenOrientationConfig::orientation)
            .field("autorotateToPortrait", &ScreenOrientationConfig::autorotateToPortrait)
            .field("autorotateToPortraitUpsideDown", &ScreenOrientationConfig::autorotateToPortraitUpsideDown)
            .field("autorotateToLandscapeRight", &ScreenOrientationConfig::autorotateToLandscapeRight)
            .field("autorotateToLandscapeLeft", &ScreenOrientationConfig::autorotateToLandscapeLeft);
    }
};

} // namespace parkgame
