#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// On a car's "ParkCube": the passengers' walking route to the door, the last point at the door.
class BusRoadInfo : public engine::Behaviour {
    ENGINE_COMPONENT(BusRoadInfo, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Transform>> list;

    static void Describe(engine::TypeBuilder<BusRoadInfo>& t);
};

} // namespace parkgame
