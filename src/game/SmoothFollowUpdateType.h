#pragma once

#include "engine/core/EnumNames.h"

namespace parkgame {

// Which loop runs the follow camera's step: every frame, after every frame, or every physics step.
enum class SmoothFollowUpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::SmoothFollowUpdateType, {parkgame::SmoothFollowUpdateType::Update, "Update"},
                  {parkgame::SmoothFollowUpdateType::LateUpdate, "LateUpdate"},
                  {parkgame::SmoothFollowUpdateType::FixedUpdate, "FixedUpdate"})
