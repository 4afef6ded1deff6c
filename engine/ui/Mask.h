#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Shows the children only inside this object's rectangle (its bounds on screen), for drawing and for
// pointer events alike; the object's own graphic is drawn only with `showMaskGraphic`.
class Mask : public Behaviour {
    ENGINE_COMPONENT(Mask, Behaviour)
public:
    static void Describe(TypeBuilder<Mask>& t) { t.field("showMaskGraphic", &Mask::showMaskGraphic); }

    bool showMaskGraphic = true;

    void OnAttached() override;
};

} // namespace engine
