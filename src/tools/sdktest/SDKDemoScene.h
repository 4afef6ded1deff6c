#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/SDKManager.h"

namespace parkgame {

// The SDK test scene's panel: scene changes that show an interstitial as a scene starts, analytics test
// events, rate-me triggers, the game's time scale, quitting and wiping the preferences. A marker glides to
// the last click.
class SDKDemoScene : public engine::Behaviour {
    ENGINE_COMPONENT(SDKDemoScene, engine::Behaviour)
public:
    static constexpr const char* kCountParameter = "Count:";

    // A test counter that outlives scene loads for the whole run.
    static inline int count = 0;

    engine::Ref<engine::RectTransform> dot;
    float speed = 30;
    std::string coverSceneName;
    std::string gameScenName;
    engine::Vector3 targetPosition{0, 0, 0};
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::Text> timeScaleText;
    engine::Ref<engine::InputField> levelIndexInputField;

    static void Describe(engine::TypeBuilder<SDKDemoScene>& t);

    // The interstitial kind ShowAd asks for at a count: the house one for 1 only.
    static SDKManager::InterstitialAdsType AdTypeFor(int atCount);
    // A whole number, else none.
    static std::optional<int> ParseCount(std::string_view text);

    void ShowAd();
    void LevelIndexChange();
    void LoadCoverScene();
    void LoadGameScene();
    void LoadLevel(const std::string& sceneName);
    void Reload();
    void TriggerComplete();
    void ShowWinmenuButton();
    void ShowRateme();
    void ResetShowRateme();
    void SetTimeScaleFreeze();
    void SetTimeScaleNormal();
    void QuitGame();
    void TestAnalytics();
    void TestAnalytics(std::string_view text);
    void DeleteAllPreferences();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string LevelText() const;
};

} // namespace parkgame
