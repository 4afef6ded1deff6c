/*
 * Defines the orientations a device can report and pairs each with its name as text.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How the player holds the device.
enum class DeviceOrientation {
    // Zero, so a value-initialised orientation reads as Unknown.
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

} // namespace engine

// Stands outside the namespace, hence the full names. A new orientation needs its own pair here.
ENGINE_ENUM_NAMES(engine::DeviceOrientation, {engine::DeviceOrientation::Unknown, "Unknown"},
                  {engine::DeviceOrientation::Portrait, "Portrait"},
                  {engine::DeviceOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                  {engine::DeviceOrientation::LandscapeLeft, "LandscapeLeft"},
                  {engine::DeviceOrientation::LandscapeRight, "LandscapeRight"},
                  {engine::DeviceOrientation::FaceUp, "FaceUp"}, {engine::DeviceOrientation::FaceDown, "FaceDown"})
