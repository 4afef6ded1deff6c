/*
 * Polls the hub once a frame for a ready rewarded video and switches two objects to match.
 * CheckAdState stores the answer in adStateFlag and calls SetAdState when it differs from the
 * state last shown, so a steady state costs no object changes. A click acts on that stored flag,
 * and the hub receives this component as the one to be told when the video is completed.
 */
#include "src/services/WatchAdButtonWithTwoStates.h"

#include "engine/prefs/PrefsTransaction.h"
#include "src/services/SDKManager.h"

namespace parkgame {

namespace {

bool RewardAdReady() {
    SDKManager* hub = SDKManager::Instance();
    return hub != nullptr && hub->IsRewardAdReady();
}

} // namespace

void WatchAdButtonWithTwoStates::Describe(engine::TypeBuilder<WatchAdButtonWithTwoStates>& t) {
    t.field("availableObject", &WatchAdButtonWithTwoStates::availableObject)
        .field("noAvailableObject", &WatchAdButtonWithTwoStates::noAvailableObject)
        .field("onNoAvailable", &WatchAdButtonWithTwoStates::onNoAvailable)
        .field("OnReward", &WatchAdButtonWithTwoStates::OnReward);
    t.op("OnClickWatchVideo", &WatchAdButtonWithTwoStates::OnClickWatchVideo)
        .op("CheckVidwoAdPreloadState", &WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState)
        .op("SetAdState", &WatchAdButtonWithTwoStates::SetAdState);
}

void WatchAdButtonWithTwoStates::ToggleActive(engine::GameObject* target, bool active) {
    if (target != nullptr && target->activeSelf() != active) {
        target->SetActive(active);
    }
}

void WatchAdButtonWithTwoStates::OnClickWatchVideo() {
    // Uses the answer of the last check, so the click agrees with the object on screen rather than
    // with a fresh query.
    if (!adStateFlag) {
        onNoAvailable.Invoke();
        return;
    }
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->WatchRewardAd(this);
    }
}

void WatchAdButtonWithTwoStates::OnRewardAdCompleted() {
    // Runs before the reward is raised, so listeners already find the button in its current state.
    CheckAdState(false);
    // What the reward's listeners save lands together or not at all.
    engine::PrefsTransaction::RunAndSave("The reward was undone: ", [this] { OnReward.Invoke(); });
}

void WatchAdButtonWithTwoStates::CheckAdState(bool ignorePreState) {
    adStateFlag = RewardAdReady();
    if (ignorePreState || adStateFlag != preAdStateFalg) {
        SetAdState();
    }
}

void WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState() {
    CheckAdState(false);
}

void WatchAdButtonWithTwoStates::SetAdState() {
    ToggleActive(availableObject, adStateFlag);
    ToggleActive(noAvailableObject, !adStateFlag);
    // Recording what is shown closes the cycle: without it CheckAdState would see a difference on
    // later frames too.
    preAdStateFalg = adStateFlag;
}

void WatchAdButtonWithTwoStates::Awake() {
    // With the default flag this shows the unavailable object until a check finds a video.
    if (enabled()) {
        SetAdState();
    }
}

void WatchAdButtonWithTwoStates::Update() {
    CheckAdState(false);
}

} // namespace parkgame
