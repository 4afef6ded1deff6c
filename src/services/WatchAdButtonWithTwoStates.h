#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/services/SDKComponent.h"

namespace parkgame {

// A button that shows one object while a rewarded video is available and another while none is, asks the
// hub for a video on click and raises OnReward when the reward arrives.
class WatchAdButtonWithTwoStates : public SDKComponent {
    ENGINE_COMPONENT(WatchAdButtonWithTwoStates, SDKComponent)
public:
    bool adStateFlag = false;
    // The state last shown.
    bool preAdStateFalg = true;
    engine::Ref<engine::GameObject> availableObject;
    engine::Ref<engine::GameObject> noAvailableObject;
    // Raised on a click while no video is available.
    engine::Event<> onNoAvailable;
    engine::Event<> OnReward;

    static void Describe(engine::TypeBuilder<WatchAdButtonWithTwoStates>& t);

    // Sets the object active or inactive, only when its own state differs; a missing object is skipped.
    static void ToggleActive(engine::GameObject* target, bool active);

    void OnClickWatchVideo();
    void OnRewardAdCompleted() override;
    void CheckAdState(bool ignorePreState);
    void CheckVidwoAdPreloadState();
    void SetAdState();

    void Awake() override;
    void Update() override;
};

} // namespace parkgame
