#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// The game's store page and the flag that turns the rate-me prompt off; it sits on the hub's template.
class AppInfos : public engine::Behaviour {
    ENGINE_COMPONENT(AppInfos, engine::Behaviour)
public:
    static constexpr const char* kStorePageStart = "market://details?id=";

    // The configured store page; empty builds it from the application identifier.
    std::string appMarkDetailUrl;
    // Takes the application identifier whenever the store page is built from it.
    std::string AndroidBundleID;
    std::string ratemePrefsKey = "ratemeDisabled";

    static void Describe(engine::TypeBuilder<AppInfos>& t) {
        t.field("appMarkDetailUrl", &AppInfos::appMarkDetailUrl)
            .field("AndroidBundleID", &AppInfos::AndroidBundleID)
            .field("ratemePrefsKey", &AppInfos::ratemePrefsKey);
        t.op("ResetRateme", &AppInfos::ResetRateme).op("ShowGameRatePage", &AppInfos::ShowGameRatePage);
    }

    bool IsRatemeDisabled() const;
    void setIsRatemeDisabled(bool disabled);
    void ResetRateme();
    // Turns the rate-me prompt off for good and opens the store page.
    void ShowGameRatePage();
    std::string GetGameMarketUrl();
    static std::string GetBundleIdentifier();
    static std::string GetCurrentSceneName();
};

} // namespace parkgame
