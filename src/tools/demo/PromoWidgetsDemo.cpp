/*
 * Acts on the keys first and then looks at what is on screen, logging each state only when it
 * differs from the one remembered. The reports read the managers and the ads SDK directly instead
 * of trusting the key presses, so they also catch changes that no key here caused. Objects
 * switched by key come from the scene's fields, and a missing one gives an error.
 */
#include "src/tools/demo/PromoWidgetsDemo.h"

#include "engine/core/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/text/Format.h"
#include "packages/ads/AdsSdk.h"
#include "src/promo/PromotCanvasOrientation.h"
#include "src/promo/PromotInterstital.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/services/SDKManager.h"

namespace parkgame {

namespace {

const char* Shown(bool shown) {
    return shown ? "shown" : "hidden";
}

} // namespace

// The hub, and with it the ads SDK, starts with the first banner asked for, as in a level: the house banner,
// ready by then, stands in while that first ads banner loads.
void PromoWidgetsDemo::Start() {
    if (VelmoriaManagers::Instance() == nullptr) {
        engine::Debug::LogError("PromoWidgets: there is no cross-promotion manager");
    }
}

// Logs before changing the object, so this line comes ahead of whatever its activation logs. A
// null item is reported by name and nothing else happens.
void PromoWidgetsDemo::Switch(engine::GameObject* item, bool active, const char* what) {
    if (item == nullptr) {
        engine::Debug::LogError(std::string("PromoWidgets: the scene has no ") + what);
        return;
    }
    engine::Debug::Log(std::string("PromoWidgets: ") + what + (active ? " on" : " off"));
    item->SetActive(active);
}

void PromoWidgetsDemo::Update() {
    using engine::KeyCode;
    if (engine::Input::GetKeyDown(KeyCode::B)) {
        Switch(banner.get(), true, "banner");
    }
    if (engine::Input::GetKeyDown(KeyCode::F)) {
        Switch(forcePanel.get(), true, "panel forcing the house banner");
    }
    if (engine::Input::GetKeyDown(KeyCode::L)) {
        Switch(pausePanel.get(), true, "pause panel");
    }
    if (engine::Input::GetKeyDown(KeyCode::U)) {
        Switch(pausePanel.get(), false, "pause panel");
    }
    // Looked up every frame because the hub starts only with the first banner; until then the key
    // for the interstitial does nothing.
    SDKManager* hub = SDKManager::instance.get();
    if (engine::Input::GetKeyDown(KeyCode::I) && hub != nullptr) {
        engine::Debug::Log("PromoWidgets: the hub shows a house interstitial");
        hub->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
    }
    if (engine::Input::GetKeyDown(KeyCode::P)) {
        engine::Debug::Log("PromoWidgets: the screen turns to portrait");
        engine::Screen::setOrientation(engine::ScreenOrientation::Portrait);
    }
    ReportReady();
    ReportBanners();
    ReportInterstitial();
}

// Logs once, when banner and interstitial are first ready in the same frame. The flag is never
// cleared, so a later loss of readiness goes unmentioned.
void PromoWidgetsDemo::ReportReady() {
    VelmoriaManagers* house = VelmoriaManagers::_instance.get();
    if (houseReady_ || house == nullptr || !house->IsPromotBannerReady() || !house->IsPromotInterstitialReady()) {
        return;
    }
    houseReady_ = true;
    engine::Debug::Log("PromoWidgets: the house banner and interstitial are ready");
}

void PromoWidgetsDemo::ReportBanners() {
    VelmoriaManagers* house = VelmoriaManagers::_instance.get();
    const bool ads = ads::AdsSdk::banner().showing();
    // The house banner counts as shown only when it is wanted and its current item is active. The
    // null checks come first because the later terms read through those pointers.
    const bool houseBanner = house != nullptr && VelmoriaManagers::isBannerWantShowNow &&
                             house->currentPromotBannerItem &&
                             house->currentPromotBannerItem->gameObject()->activeSelf();
    // Both states share one line, so a swap within a frame is logged once: house shown to ads
    // shown reads "ads banner shown, house banner hidden". Both start as hidden, so nothing is
    // logged before a banner appears.
    if (ads == adsShown_ && houseBanner == houseShown_) {
        return;
    }
    adsShown_ = ads;
    houseShown_ = houseBanner;
    engine::Debug::Log(
        engine::text::Format("PromoWidgets: ads banner {0}, house banner {1}", Shown(ads), Shown(houseBanner)));
}

void PromoWidgetsDemo::ReportInterstitial() {
    VelmoriaManagers* house = VelmoriaManagers::_instance.get();
    PromotInterstital* interstitial = house != nullptr ? house->currentPromotInterstital.get() : nullptr;
    // A missing interstitial counts as hidden, so its removal is logged just like its being
    // switched off.
    const bool shown = interstitial != nullptr && interstitial->gameObject()->activeSelf();
    if (shown != interstitialShown_) {
        interstitialShown_ = shown;
        engine::Debug::Log(std::string("PromoWidgets: house interstitial ") + Shown(shown));
    }
    // The canvas is read only while the interstitial is shown. Its last orientation is kept when
    // it hides, so showing it again in the same orientation logs no second layout line.
    auto* view = shown ? interstitial->GetComponent<PromotCanvasOrientation>() : nullptr;
    // Returning without touching canvas_ when the view or its scaler is missing means the check is
    // tried again next frame.
    if (view == nullptr || view->rootCanvasScaler() == nullptr || view->canvasOrientation() == canvas_) {
        return;
    }
    canvas_ = view->canvasOrientation();
    const engine::Vector2 reference = view->rootCanvasScaler()->referenceResolution();
    engine::Debug::Log(engine::text::Format("PromoWidgets: the house interstitial is laid out for {0} ({1} x {2})",
                                            engine::EnumToString(canvas_), reference.x, reference.y));
}

} // namespace parkgame
