#pragma once

#include "engine/core/Behaviour.h"

namespace ads {

// The object through which the SDK raises its events on the main thread. Events wait in the SDK's queue
// while no receiver exists.
class AdsEventReceiver : public engine::Behaviour {
    ENGINE_COMPONENT(AdsEventReceiver, engine::Behaviour)
public:
    void Update() override;
};

} // namespace ads
