#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One event of an input script, checked and ready to play.
struct ScriptEvent {
    enum class Action { Key, Tap, Drag, Axis, Acceleration, Pause, Focus, Mouse, Scroll };

    // Its place in the script: events due in the same frame play in this order.
    int index = 0;
    // Due at this many seconds of real time since start-up, or in this frame.
    std::optional<double> at;
    std::optional<std::int64_t> frame;
    Action action = Action::Key;
    KeyCode key = KeyCode::None;
    std::string axis;
    float value = 0;
    // Seconds a key or an axis value lasts; 0 is one frame.
    double hold = 0;
    // Where a tap lands or a drag starts; where the pointer goes; how far the wheel turns.
    Vector2 from{0, 0};
    Vector2 to{0, 0};
    double duration = 0;
    Vector3 acceleration{0, 0, 0};
    // Paused or focused.
    bool state = false;
};

// Reads a script of timed input events (see engine/input/README.md). Null, after an error in the log,
// when the text is no script at all. An event that cannot be played is reported with its index and
// field and left out; the others stay.
std::optional<std::vector<ScriptEvent>> ReadInputScript(std::string_view text, std::string_view source);

} // namespace engine
