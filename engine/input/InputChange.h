#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One change of the simulated device, as a test call or a scripted event makes it. Changes wait for
// the start of a frame; there the device applies them in the order they came.
struct InputChange {
    enum class Kind {
        PressKey,
        ReleaseKey,
        BeginTouch,
        MoveTouch,
        EndTouch,
        CancelTouch,
        SetAxis,
        ClearAxis,
        SetAcceleration,
        MoveMouse,
        ScrollMouse,
    };

    Kind kind = Kind::PressKey;
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    // The touch or pointer position, or the scroll amount.
    Vector2 position{0, 0};
    std::string axis{};
    float value = 0;
    Vector3 acceleration{0, 0, 0};
};

} // namespace engine
