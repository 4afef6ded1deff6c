#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Per-layer cull distances for the camera on the same object.
class CameraCullByDistanceWithLayer : public engine::Behaviour {
    ENGINE_COMPONENT(CameraCullByDistanceWithLayer, engine::Behaviour)
public:
    std::array<std::string, 32> layerName;
    std::array<float, 32> cullDistance{};

    static void Describe(engine::TypeBuilder<CameraCullByDistanceWithLayer>& t);

    void ApplyConfugration();
    // Design time: every distance the far clip distance, or only those not set.
    void DefaultData();
    void FreashData();

    void Start() override { ApplyConfugration(); }
};

} // namespace parkgame
