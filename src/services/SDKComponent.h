#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The base of every component that gets results from the SDK hub. Each hook is empty here.
class SDKComponent : public engine::Behaviour {
    ENGINE_COMPONENT(SDKComponent, engine::Behaviour)
public:
    // The hub asks every active receiver to refresh what it shows.
    virtual void FreashData() {}
    virtual void TwPostSucceeded() {}
    virtual void FBPostSucceeded() {}
    // Called on the receiver that asked for a rewarded video, once the player has earned the reward.
    virtual void OnRewardAdCompleted() {}
};

} // namespace parkgame
