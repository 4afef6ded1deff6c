#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace parkgame {

// The progress bar of a bay being held.
class ParkInfo : public engine::Behaviour {
    ENGINE_COMPONENT(ParkInfo, engine::Behaviour)
public:
    engine::Ref<engine::Image> bar;

    static void Describe(engine::TypeBuilder<ParkInfo>& t);
    void SetBar(float t);
};

} // namespace parkgame
