#pragma once

#include "engine/core/Types.h"
#include "packages/tween/TweenOptions.h"

namespace tween {

// A handle to one tween of a value (or to a delayed call). An empty handle does nothing.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::Handle handle) : TweenOptions(handle) {}

    // Plays from the end value to the value found now, which it takes at once. With `relative` the
    // end value is an offset from the value found now.
    Tween& From(bool relative = false);
    // Plays from the given value, taken at once, to the end value.
    Tween& From(float value);
    Tween& From(engine::Vector2 value);
    Tween& From(engine::Vector3 value);
    Tween& From(engine::Color value);
};

} // namespace tween
