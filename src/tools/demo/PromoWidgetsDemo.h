#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ScreenOrientation.h"

namespace parkgame {

// The promotion widgets demo: the input script's keys switch on the scene's banner object (B), its
// panel that forces the house banner (F) and its pause panel that keeps the banners away (L, U off again),
// show a house interstitial (I) and turn the screen upright (P). Every change of what is on screen is
// logged: both banners, the house interstitial and the orientation of its canvas.
class PromoWidgetsDemo : public engine::Behaviour {
    ENGINE_COMPONENT(PromoWidgetsDemo, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> forcePanel;
    engine::Ref<engine::GameObject> pausePanel;

    static void Describe(engine::TypeBuilder<PromoWidgetsDemo>& t) {
        t.field("banner", &PromoWidgetsDemo::banner)
            .field("forcePanel", &PromoWidgetsDemo::forcePanel)
            .field("pausePanel", &PromoWidgetsDemo::pausePanel);
    }

    void Start() override;
    void Update() override;

private:
    void Switch(engine::GameObject* item, bool active, const char* what);
    void ReportReady();
    void ReportBanners();
    void ReportInterstitial();

    bool houseReady_ = false;
    bool adsShown_ = false;
    bool houseShown_ = false;
    bool interstitialShown_ = false;
    engine::ScreenOrientation canvas_ = engine::ScreenOrientation::Unknown;
};

} // namespace parkgame
