#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Shows the children only inside this object's rectangle (its bounds on screen), for drawing and
// for pointer events alike.
class RectMask2D : public Behaviour {
    ENGINE_COMPONENT(RectMask2D, Behaviour)
public:
    void OnAttached() override;
};

} // namespace engine
