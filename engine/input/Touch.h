#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are in pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    // The movement since the previous frame.
    Vector2 deltaPosition{0, 0};
    // Seconds of real time since this touch last changed.
    float deltaTime = 0;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::TouchPhase, {engine::TouchPhase::Began, "Began"}, {engine::TouchPhase::Moved, "Moved"},
                  {engine::TouchPhase::Stationary, "Stationary"}, {engine::TouchPhase::Ended, "Ended"},
                  {engine::TouchPhase::Canceled, "Canceled"})
