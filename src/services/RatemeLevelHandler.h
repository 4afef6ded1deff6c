#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace parkgame {

// Asks the player to rate the game after enough new levels: it keeps the ids of completed levels in the
// preferences and prompts when `showRatemeLevelInterval` new ids have come since the last prompt, at most
// `showRatemeCountLimit` times, and never once rating is disabled. The level rule reports each won level
// with a callback, which is called exactly once: when the prompt has closed, or at once when none is due.
class RatemeLevelHandler : public engine::Behaviour {
    ENGINE_COMPONENT(RatemeLevelHandler, engine::Behaviour)
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplate = "RatemeLevelHandler";
    static constexpr const char* nowLevelPrefsKey = "Rateme_nowLevel";
    static constexpr const char* preLevelPrefsKey = "Rateme_preLevel";
    static constexpr const char* nowShowRatemeCountPrefsKey = "Rateme_nowShowRateme";

    static inline engine::Ref<RatemeLevelHandler> instance;

    int showRatemeLevelInterval = 3;
    bool countLevelOnlyCurrentPlay = false;
    int showRatemeCountLimit = 2;
    bool countLimitOnlyCurrentPlay = true;
    std::vector<std::string> preLevelIds;
    std::vector<std::string> nowLevelIds;
    bool hasTwoLevel = true;
    bool onlyShowDiaglogAfterGameCompleteMenu = true;
    bool canShowDialgoNow = false;
    bool sceneChangeFlagWhileDelay = false;
    Action onCloseCallBack;

    static void Describe(engine::TypeBuilder<RatemeLevelHandler>& t);

    // The live handler, made from its template when there is none; null, logged, without the template.
    static RatemeLevelHandler* GetInstance();
    static RatemeLevelHandler* Instance() { return GetInstance(); }
    static RatemeLevelHandler* UnSafeInstance() { return instance.get(); }

    void CompleteLevel(const std::string& levelId, Action callBack);
    void CompleteLevelWithoutDialog(const std::string& levelId);
    void ShowRatemeDialogWithCheck(const Action& callback);
    void ShowRatemeDialog();
    void OnRatemeDialogClose();
    void OnShowRateMe();
    void AddShowRateMe();
    void UpdatePreLevel();
    void CheckLevelTrigger();
    // Deletes the three keys and forgets the ids read from them.
    void ResetPreferenceKeys();

    static int PlayedLevelCount();
    static std::string List2String(const std::vector<std::string>& list);
    static void String2List(std::vector<std::string>& list, const std::string& text);
    static std::vector<std::string> String2Array(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    static bool RatemeDisabled();

    engine::ListenerId sceneListener_ = 0;
};

} // namespace parkgame
