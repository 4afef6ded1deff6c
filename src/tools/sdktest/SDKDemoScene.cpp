/*
 * Serves the buttons and fields of a test scene by passing them on to the scene manager, the SDK
 * hub, the rate-me handler, the time manager, analytics and the preferences. The static count ties
 * several of them together: the index field sets it, the analytics test raises it, and ShowAd
 * picks the ad kind from it. Because it is static, it carries over when a scene load replaces the
 * panel; Awake may then ask for an ad with it, and Start logs it and shows it in the field. Update
 * moves the marker and refreshes the time scale text.
 */
#include "src/tools/sdktest/SDKDemoScene.h"

#include <charconv>

#include "engine/core/Vectors.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/RatemeLevelHandler.h"
#include "src/shell/ExitGame.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

void SDKDemoScene::Describe(engine::TypeBuilder<SDKDemoScene>& t) {
    t.field("dot", &SDKDemoScene::dot)
        .field("speed", &SDKDemoScene::speed)
        .field("coverSceneName", &SDKDemoScene::coverSceneName)
        .field("gameScenName", &SDKDemoScene::gameScenName)
        .field("targetPosition", &SDKDemoScene::targetPosition)
        .field("levelInputField", &SDKDemoScene::levelInputField)
        .field("timeScaleText", &SDKDemoScene::timeScaleText)
        .field("levelIndexInputField", &SDKDemoScene::levelIndexInputField);
    // TestAnalytics is overloaded, so its pointer needs the cast to choose the form without
    // arguments.
    t.op("LoadLevel", &SDKDemoScene::LoadLevel)
        .op("ShowAd", &SDKDemoScene::ShowAd)
        .op("LevelIndexChange", &SDKDemoScene::LevelIndexChange)
        .op("LoadCoverScene", &SDKDemoScene::LoadCoverScene)
        .op("LoadGameScene", &SDKDemoScene::LoadGameScene)
        .op("Reload", &SDKDemoScene::Reload)
        .op("TriggerComplete", &SDKDemoScene::TriggerComplete)
        .op("ShowWinmenuButton", &SDKDemoScene::ShowWinmenuButton)
        .op("ShowRateme", &SDKDemoScene::ShowRateme)
        .op("ResetShowRateme", &SDKDemoScene::ResetShowRateme)
        .op("SetTimeScaleFreeze", &SDKDemoScene::SetTimeScaleFreeze)
        .op("SetTimeScaleNormal", &SDKDemoScene::SetTimeScaleNormal)
        .op("QuitGame", &SDKDemoScene::QuitGame)
        .op("TestAnalytics", static_cast<void (SDKDemoScene::*)()>(&SDKDemoScene::TestAnalytics))
        .op("DeleteAllPreferences", &SDKDemoScene::DeleteAllPreferences);
}

SDKManager::InterstitialAdsType SDKDemoScene::AdTypeFor(int atCount) {
    return atCount == 1 ? SDKManager::InterstitialAdsType::InterstitialHouseAd
                        : SDKManager::InterstitialAdsType::InterstitialAd;
}

std::optional<int> SDKDemoScene::ParseCount(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The parse must use up the whole text: "12" gives 12 and "-3" gives -3, but "12a" stops at
    // the letter and gives none. Leading spaces, a plus sign and numbers too large for an int are
    // refused as well.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

void SDKDemoScene::ShowAd() {
    if (SDKManager* hub = SDKManager::Instance()) {
        // The second argument hands on the hub's own house-ad setting, the one the ads test
        // panel's toggle changes.
        hub->ShowInterstitialAds(AdTypeFor(count), hub->showHouseAdWhileNoInterstitialAds);
    }
}

void SDKDemoScene::LevelIndexChange() {
    if (levelIndexInputField) {
        // Text that is not a number counts as 0, which selects the ordinary interstitial in
        // AdTypeFor; typing 1 selects the house one.
        count = ParseCount(levelIndexInputField->text()).value_or(0);
    }
}

void SDKDemoScene::LoadCoverScene() {
    LoadLevel(coverSceneName);
}

void SDKDemoScene::LoadGameScene() {
    LoadLevel(gameScenName);
}

void SDKDemoScene::LoadLevel(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName);
}

void SDKDemoScene::Reload() {
    // Loads the active scene again by its name; count keeps its value through this.
    LoadLevel(engine::SceneManager::GetActiveScene().name());
}

void SDKDemoScene::TriggerComplete() {
    RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
    if (handler == nullptr) {
        return;
    }
    // The handler may call back after this panel has gone with its scene, so the callback holds a
    // checked reference.
    engine::Ref<SDKDemoScene> self(this);
    handler->CompleteLevel(LevelText(), [self] {
        if (self) {
            self->ShowWinmenuButton();
        }
    });
}

void SDKDemoScene::ShowWinmenuButton() {
    engine::Debug::Log("Show Winmenu Buttons");
    ShowRateme();
}

void SDKDemoScene::ShowRateme() {
    if (RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance()) {
        handler->ShowRatemeDialog();
    }
}

void SDKDemoScene::ResetShowRateme() {
    if (SDKManager* hub = SDKManager::Instance()) {
        hub->ResetRateme();
    }
}

void SDKDemoScene::SetTimeScaleFreeze() {
    TimeManager::setScale(0);
}

void SDKDemoScene::SetTimeScaleNormal() {
    TimeManager::setScale(1);
}

void SDKDemoScene::QuitGame() {
    ExitGame::QuitGame();
}

void SDKDemoScene::TestAnalytics() {
    TestAnalytics(LevelText());
}

void SDKDemoScene::TestAnalytics(std::string_view text) {
    // Raised before logging, so the first test of a run that starts at 0 reports 1. The same
    // counter steers ShowAd, which would then ask for the house ad.
    ++count;
    AnalyticsEvent::LogEventHit(text, kCountParameter, count);
}

void SDKDemoScene::DeleteAllPreferences() {
    // Wipes stored preferences only; count lives in memory and keeps its value.
    engine::Prefs::DeleteAll();
}

// Every scene that the test scene changes to shows an interstitial as it starts; an empty game scene name
// matches them all.
void SDKDemoScene::Awake() {
    // The match is by substring: with "Game" as the game scene name, an active scene called
    // "Game2" shows an ad too. A disabled component asks for none.
    if (enabled() && engine::SceneManager::GetActiveScene().name().find(gameScenName) != std::string::npos) {
        ShowAd();
    }
}

void SDKDemoScene::Start() {
    engine::Debug::Log(std::string(GetType().name()) + " Start");
    if (dot) {
        // The marker's own position becomes its target, replacing the field's stored value, so it
        // rests until the first click.
        targetPosition = dot->position();
    }
    AnalyticsEvent::LogEventHit("Change Scene", kCountParameter, count);
    if (levelIndexInputField) {
        // Set without notifying, so that showing the count does not count as an edit of the field.
        levelIndexInputField->SetTextWithoutNotify(std::to_string(count));
    }
}

void SDKDemoScene::Update() {
    if (dot) {
        if (engine::Input::GetMouseButtonDown(0)) {
            targetPosition = engine::Input::mousePosition();
        }
        // Speed is in units per second: at 30, a frame of 0.02 seconds moves the marker by at most
        // 0.6. MoveTowards stops at the target instead of passing it.
        dot->setPosition(
            engine::Vectors::MoveTowards(dot->position(), targetPosition, speed * engine::Time::deltaTime()));
    }
    if (timeScaleText) {
        timeScaleText->setText(engine::text::ToString(TimeManager::scale()));
    }
}

std::string SDKDemoScene::LevelText() const {
    // A missing input field gives an empty text, which TriggerComplete and TestAnalytics pass on
    // as it is.
    return levelInputField ? levelInputField->text() : std::string();
}

} // namespace parkgame
