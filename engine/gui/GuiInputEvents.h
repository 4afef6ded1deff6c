#pragma once

#include <vector>

#include "engine/core/Types.h"
#include "engine/gui/GuiEvent.h"

namespace engine::detail {

// The GUI events of this frame's input, in the order the GUI handles them: a drag of the pointer while a
// button was already held, presses, releases, the wheel, then the keys that went down, in key code order.
// `pointer` is this frame's pointer and `movement` its change since the last frame, in GUI coordinates.
std::vector<GuiEvent> GuiEventsOfThisFrame(Vector2 pointer, Vector2 movement);

} // namespace engine::detail
