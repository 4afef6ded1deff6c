#pragma once

#include "packages/tween/Tween.h"
#include "packages/tween/detail/Access.h"
#include "packages/tween/detail/Record.h"

namespace tween::detail {

// A new tween of a value through `access`, listed to play.
Tween MakeTween(Access access, Values end, float duration, const Target& target);
// A duration or delay from game code: negative and not-a-number values are reported and give 0.
float CheckedSeconds(float seconds, const char* what);

} // namespace tween::detail
