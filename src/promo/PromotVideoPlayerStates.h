#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// The objects and components a video player switches between its available look (a video path is
// set) and its unavailable look.
class PromotVideoPlayerStates : public engine::Behaviour {
    ENGINE_COMPONENT(PromotVideoPlayerStates, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Behaviour>> availableBehaviours;
    std::vector<engine::Ref<engine::Behaviour>> unAvailableBehaviours;
    std::vector<engine::Ref<engine::GameObject>> availableItems;
    std::vector<engine::Ref<engine::GameObject>> unAvailableItems;

    static void Describe(engine::TypeBuilder<PromotVideoPlayerStates>& t);

    // The available ones on exactly when available, the unavailable ones exactly when not.
    void SetTargetState(bool available);
};

} // namespace parkgame
