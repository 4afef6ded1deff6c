#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// One trigger of a parking bay (an edge or the centre): counts the cars' "ParkCube" colliders inside.
class ParkTriger : public engine::Behaviour {
    ENGINE_COMPONENT(ParkTriger, engine::Behaviour)
public:
    static constexpr const char* kParkCube = "ParkCube";

    int hitCount = 0;
    // The last "ParkCube" to enter of those still inside; none when the trigger is empty.
    engine::Ref<engine::Transform> target;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    std::vector<engine::Ref<engine::Transform>> inside_;
};

} // namespace parkgame
