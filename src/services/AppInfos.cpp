/*
 * Keeps the player's choice about the rate prompt in the preferences and works out which store
 * page to open. Opening the page also records the choice, through the same setter that ResetRateme
 * uses.
 */
#include "src/services/AppInfos.h"

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "src/promo/PromotPlatForm.h"
#include "src/shell/SceneLoading.h"

namespace parkgame {

bool AppInfos::IsRatemeDisabled() const {
    // A key that was never written reads as 0, so the prompt stays on until the flag is set.
    return engine::Prefs::GetInt(ratemePrefsKey, 0) == 1;
}

void AppInfos::setIsRatemeDisabled(bool disabled) {
    engine::Prefs::SetInt(ratemePrefsKey, disabled ? 1 : 0);
}

void AppInfos::ResetRateme() {
    setIsRatemeDisabled(false);
}

void AppInfos::ShowGameRatePage() {
    setIsRatemeDisabled(true);
    PromotPlatForm::OpenMarketPage(GetGameMarketUrl());
}

std::string AppInfos::GetGameMarketUrl() {
    std::string url = appMarkDetailUrl;
    if (url.empty()) {
        // Refreshes the public field as a side effect; a configured appMarkDetailUrl leaves it
        // untouched.
        AndroidBundleID = GetBundleIdentifier();
        url = kStorePageStart + AndroidBundleID;
    }
    engine::Debug::Log("app Page:" + url);
    return url;
}

std::string AppInfos::GetBundleIdentifier() {
    return engine::Application::identifier();
}

std::string AppInfos::GetCurrentSceneName() {
    return SceneLoading::GetCurrentSceneName();
}

} // namespace parkgame
