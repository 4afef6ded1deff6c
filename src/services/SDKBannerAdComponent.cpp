/*
 * Turns the life of a component into banner requests to the hub: Start loads or shows the banner,
 * OnDisable closes it, and FreashData picks one of the two from the hub's banner switch. The
 * component is registered with the hub while it wants the banner.
 */
#include "src/services/SDKBannerAdComponent.h"

#include "src/services/SDKManager.h"

namespace parkgame {

void SDKBannerAdComponent::Describe(engine::TypeBuilder<SDKBannerAdComponent>& t) {
    t.field("destroyToClose", &SDKBannerAdComponent::destroyToClose)
        .field("promotBannerOption", &SDKBannerAdComponent::promotBannerOption)
        .field("ShowOption", &SDKBannerAdComponent::ShowOption)
        .op("LoadBannerAd", &SDKBannerAdComponent::LoadBannerAd)
        .op("CloseBanner", &SDKBannerAdComponent::CloseBanner);
}

void SDKBannerAdComponent::FreashData() {
    SDKManager* hub = SDKManager::Instance();
    if (hub != nullptr && hub->isAdmobBannerOpen) {
        LoadBannerAd();
    } else {
        CloseBanner();
    }
}

void SDKBannerAdComponent::LoadBannerAd() {
    SDKManager* hub = SDKManager::Instance();
    if (hub == nullptr) {
        return;
    }
    // hasInitAdmob is shared by all these components, so the first request in a run always loads,
    // and later ones load only when no banner is ready.
    if (hasInitAdmob && isBannerAdReadyFlag()) {
        hub->ShowBannerAd(ShowOption);
    } else {
        hasInitAdmob = true;
        hub->LoadBannerAd(ShowOption, false);
    }
    hub->AddSpecialPromotBannerOptionComponent(this);
}

void SDKBannerAdComponent::CloseBanner() {
    // Reads the existing hub instead of calling Instance(), so closing never creates one.
    SDKManager* hub = SDKManager::instance.get();
    if (hub == nullptr) {
        return;
    }
    if (destroyToClose) {
        hub->DestroyBannerAd();
        // After the old banner is destroyed, another load is requested at once, so a later request
        // may find one ready.
        hub->LoadBannerAd(ShowOption, true);
    } else {
        hub->HideBannerAd();
    }
    hub->RemoveSpecialPromotBannerOptionComponent(this);
}

bool SDKBannerAdComponent::isBannerAdReadyFlag() const {
    SDKManager* hub = SDKManager::instance.get();
    return hub != nullptr && hub->IsBannerAdReady(ShowOption);
}

} // namespace parkgame
