#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace parkgame {

// Moves its object to a fraction of its local position while its direct children keep their world
// positions.
class AnchorLocalPosition : public engine::Behaviour {
    ENGINE_COMPONENT(AnchorLocalPosition, engine::Behaviour)
public:
    engine::Vector3 anchorValue{0, 0, 0};

    static void Describe(engine::TypeBuilder<AnchorLocalPosition>& t);

    void SetToAnchorPositionWithoutChangeChildren();
};

} // namespace parkgame
