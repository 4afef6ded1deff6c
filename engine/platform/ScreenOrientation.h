#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How the picture is turned on the screen. AutoRotation is a request only: the screen then follows
// the device among the orientations the auto-rotation switches allow.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ScreenOrientation, {engine::ScreenOrientation::Unknown, "Unknown"},
                  {engine::ScreenOrientation::Portrait, "Portrait"},
                  {engine::ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                  {engine::ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
                  {engine::ScreenOrientation::LandscapeRight, "LandscapeRight"},
                  {engine::ScreenOrientation::AutoRotation, "AutoRotation"})
