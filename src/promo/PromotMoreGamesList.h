#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Text.h"
#include "src/promo/PromotResourceType.h"
#include "src/shell/TimeFreezer.h"

namespace parkgame {

// The full-screen more-games panel: one object kept across scenes that waits for the promoted list (and,
// when asked, the first games' downloads), shows on request, reports success or failure to its caller exactly
// once, and is destroyed when it closes after showing, so that the next use builds a fresh one.
class PromotMoreGamesList : public engine::Behaviour {
    ENGINE_COMPONENT(PromotMoreGamesList, engine::Behaviour)
public:
    struct ResourceReadyConfig {
        int gameCount = 0;
        std::vector<PromotResourceType> resourceTypes;

        template <class Builder> static void Describe(Builder& b) {
            b.field("gameCount", &ResourceReadyConfig::gameCount)
                .field("resourceTypes", &ResourceReadyConfig::resourceTypes);
        }
    };
    using Callback = std::function<void()>;

    static inline engine::Ref<PromotMoreGamesList> _instance;
    static inline bool cachePreReadyToShow = false;
    static inline float minWaitForInit = 2;

    std::vector<engine::Ref<engine::Text>> gameTitles;
    bool destroyToClose = true;
    engine::Ref<TimeFreezer> timeFreezer;
    float hideItemDelay = 0.5f;
    engine::Ref<engine::GameObject> rootItem;
    bool waitForOtherAction = true;
    bool _readyToShow = false;
    Callback _showSuccessCallback;
    Callback _showFailCallback;
    float defaultMaxTimeout = 10;
    float currentMaxTimeout = 0;
    bool inCheckShowTimeoutCondition = true;
    float startCheckTime = 0;
    bool requireResourceReady = false;
    std::vector<ResourceReadyConfig> landscapeResourceReadyConfig;
    std::vector<ResourceReadyConfig> portraitResourceReadyConfig;

    static void Describe(engine::TypeBuilder<PromotMoreGamesList>& t);

    // The panel, made from its template when there is none; null, reported, when the template is missing.
    static PromotMoreGamesList* Instance();
    static std::string GetTargetName() { return "PromotMoreGamesList"; }
    static void RenameInstance();
    static bool CheckWaitTime();

    bool readyToShow();
    void setReadyToShow(bool ready);
    bool CheckGameListReadyToShow();
    bool CheckGameResouceReadyCondition();
    bool InShowingPromotMoregameList() const;

    void InitWithCheckTimeout() { InitWithCheckTimeout(defaultMaxTimeout); }
    void InitWithCheckTimeout(float maxTimeoutDuratio);
    void ShowAndCheck(Callback success, Callback fail, bool forceTimeOut);
    void ShowAndCheckAfterTimeout(Callback success, Callback fail) {
        ShowAndCheck(std::move(success), std::move(fail), false);
    }
    void ShowAndCheckRightNow(Callback success, Callback fail) {
        ShowAndCheck(std::move(success), std::move(fail), true);
    }
    void DisplayGameList();
    void CloseGameList();
    void HideItems();

    void Update() override;

private:
    engine::Coroutine HideItemsLater(float seconds);
};

} // namespace parkgame
