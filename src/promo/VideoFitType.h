/*
 * Defines the modes for fitting a video picture into its area and registers a text name for each
 * with the engine.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// How a video picture is fitted into its limit area.
enum class AspectAdjustType {
    NoScaling = 0,
    FitVertically = 1,
    FitHorizontally = 2,
    FitInside = 3,
    FitOutside = 4,
    FitBetweenInsideAndOutSide = 5,
};

} // namespace parkgame

// The pairs are written out by hand, so a new enum value needs its own entry here to get a name.
ENGINE_ENUM_NAMES(parkgame::AspectAdjustType, {parkgame::AspectAdjustType::NoScaling, "NoScaling"},
                  {parkgame::AspectAdjustType::FitVertically, "FitVertically"},
                  {parkgame::AspectAdjustType::FitHorizontally, "FitHorizontally"},
                  {parkgame::AspectAdjustType::FitInside, "FitInside"},
                  {parkgame::AspectAdjustType::FitOutside, "FitOutside"},
                  {parkgame::AspectAdjustType::FitBetweenInsideAndOutSide, "FitBetweenInsideAndOutSide"})
