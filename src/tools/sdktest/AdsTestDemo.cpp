/*
 * Passes the calls of a test panel on to two singletons: the ads wrapper, reached through
 * Manager(), and the SDK hub, looked up anew for each call. A call whose singleton is absent does
 * nothing. OnEnable subscribes the panel to the wrapper's log event and OnDisable unsubscribes it,
 * while Start copies the current settings into the toggles. Log lines and the reward callback both
 * end in Append, which numbers them for the console.
 */
#include "src/tools/sdktest/AdsTestDemo.h"

#include "packages/ads/AdsSdk.h"
#include "src/services/SDKManager.h"

namespace parkgame {

namespace {

// Sets the toggle without raising its change event, so that showing a setting does not run the
// operation that writes the setting back. An unassigned toggle is skipped.
void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(on);
    }
}

} // namespace

void AdsTestDemo::Describe(engine::TypeBuilder<AdsTestDemo>& t) {
    t.field("console", &AdsTestDemo::console)
        .field("manager", &AdsTestDemo::manager)
        .field("ironsourceDebugLog", &AdsTestDemo::ironsourceDebugLog)
        .field("autoRefetch", &AdsTestDemo::autoRefetch)
        .field("showHouseadWhileNoAds", &AdsTestDemo::showHouseadWhileNoAds);
    t.op("ToggleIronSourceDebug", &AdsTestDemo::ToggleIronSourceDebug)
        .op("ToggleAutoFetch", &AdsTestDemo::ToggleAutoFetch)
        .op("ToggleShowHouseAdsWhileNoInterstitialAd", &AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd)
        .op("LoadBannerAd", &AdsTestDemo::LoadBannerAd)
        .op("ValidateIntegration", &AdsTestDemo::ValidateIntegration)
        .op("ShowBannerAd", &AdsTestDemo::ShowBannerAd)
        .op("DisplayBanenrWithoutLoad", &AdsTestDemo::DisplayBanenrWithoutLoad)
        .op("HideBannerAd", &AdsTestDemo::HideBannerAd)
        .op("DestoryBanner", &AdsTestDemo::DestoryBanner)
        .op("FetchAds", &AdsTestDemo::FetchAds)
        .op("ShowInterstitialAd", &AdsTestDemo::ShowInterstitialAd)
        .op("ShowInterstitialHouseAd", &AdsTestDemo::ShowInterstitialHouseAd)
        .op("ShowRewardVideo", &AdsTestDemo::ShowRewardVideo);
}

// Prefers the wrapper assigned in the field and otherwise takes the singleton and keeps it there.
// The result is still null when there is no singleton, so callers check it.
IronSourceAdsManagers* AdsTestDemo::Manager() {
    if (!manager) {
        manager = IronSourceAdsManagers::Instance();
    }
    return manager.get();
}

void AdsTestDemo::ToggleIronSourceDebug(bool flag) {
    IronSourceAdsManagers* wrapper = Manager();
    // An unchanged flag stops here, so the SDK's adapters are told about real changes only.
    if (wrapper == nullptr || wrapper->showDebugLog == flag) {
        return;
    }
    wrapper->showDebugLog = flag;
    ads::AdsSdk::SetAdaptersDebug(flag);
}

void AdsTestDemo::ToggleAutoFetch(bool flag) {
    if (IronSourceAdsManagers* wrapper = Manager()) {
        wrapper->autoRefetchWhileFetchFail = flag;
    }
}

void AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd(bool flag) {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->showHouseAdWhileNoInterstitialAds = flag;
    }
}

void AdsTestDemo::ValidateIntegration() {
    if (IronSourceAdsManagers* wrapper = Manager()) {
        wrapper->validateIntegration();
    }
}

void AdsTestDemo::ShowBannerAd() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ShowBannerAd();
    }
}

void AdsTestDemo::DisplayBanenrWithoutLoad() {
    // Makes the same call as ShowBannerAd and asks for no load first; LoadBannerAd is the separate
    // step for that.
    ShowBannerAd();
}

void AdsTestDemo::LoadBannerAd(bool hide) {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->LoadBannerAd(hide);
    }
}

void AdsTestDemo::HideBannerAd() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->HideBannerAd();
    }
}

void AdsTestDemo::DestoryBanner() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->DestroyBannerAd();
    }
}

void AdsTestDemo::FetchAds() {
    if (IronSourceAdsManagers* wrapper = Manager()) {
        wrapper->FetchAds();
    }
}

void AdsTestDemo::ShowInterstitialAd() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
    }
}

void AdsTestDemo::ShowInterstitialHouseAd() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
    }
}

void AdsTestDemo::ShowRewardVideo() {
    if (SDKManager* hub = SDKManager::Instance()) {
        // The hub gets this panel as the component that watches the ad; the panel's
        // OnRewardAdCompleted override writes the completion to the console.
        hub->WatchRewardAd(this);
    }
}

void AdsTestDemo::OnRewardAdCompleted() {
    Append("OnRewardAdCompleted");
}

void AdsTestDemo::Append(std::string_view text) {
    if (!console) {
        return;
    }
    // The number is the count of console lines before this one: with 3 lines stored the text
    // starts with "3--> ". A text that the console wraps into two lines moves the next number on
    // by two.
    console->Append(std::to_string(console->messages.size()) + "--> " + std::string(text));
}

// The panel listens while it is enabled: a panel switched off hears nothing, and one destroyed is never
// called.
void AdsTestDemo::OnEnable() {
    IronSourceAdsManagers* wrapper = Manager();
    if (wrapper == nullptr) {
        return;
    }
    // The listener holds a checked reference instead of a bare this, because the wrapper can
    // outlive the panel.
    engine::Ref<AdsTestDemo> self(this);
    // The wrapper is remembered together with the listener's id, since the id has a meaning only
    // on the event that gave it out.
    listened_ = wrapper;
    listener_ = wrapper->additionLogInfo.AddListener([self](const std::string& line) {
        if (self) {
            self->Append(line);
        }
    });
}

void AdsTestDemo::Start() {
    if (IronSourceAdsManagers* wrapper = Manager()) {
        SetToggle(ironsourceDebugLog, wrapper->showDebugLog);
        SetToggle(autoRefetch, wrapper->autoRefetchWhileFetchFail);
    }
    if (SDKManager* hub = SDKManager::Instance()) {
        SetToggle(showHouseadWhileNoAds, hub->showHouseAdWhileNoInterstitialAds);
    }
}

void AdsTestDemo::OnDisable() {
    // Uses the remembered wrapper and not Manager(), which could return another one if the field
    // has changed since OnEnable. The wrapper may also be gone by now, and then there is nothing
    // to remove.
    if (listened_) {
        listened_->additionLogInfo.RemoveListener(listener_);
    }
    // Forgetting the wrapper makes a further OnDisable without an OnEnable in between do nothing.
    listened_.reset();
}

} // namespace parkgame
