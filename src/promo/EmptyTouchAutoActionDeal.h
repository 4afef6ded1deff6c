#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "packages/tween/Tween.h"
#include "src/promo/PromotScrollListPageSelect.h"

namespace parkgame {

// Advances a paged list (or scrolls a scroll view by one element) by itself once the screen has not been
// touched for a while, and then at a fixed interval, bouncing or wrapping at the ends.
class EmptyTouchAutoActionDeal : public engine::Behaviour {
    ENGINE_COMPONENT(EmptyTouchAutoActionDeal, engine::Behaviour)
public:
    enum class LoopType { Restart = 0, Yoyo = 1 };

    engine::Ref<engine::Text> testInfo;
    bool ignoreTimeScale = true;
    float detectTouchDelay = 0;
    float detectTouchDelayLeft = 0;
    float actionIntervalAfterPointUp = 2;
    float actionIntervalAfterPreAction = 1;
    float nextActionTimeLeft = -1;
    engine::Event<> addtionActionAfterAutoAction;
    int moveDirection = 1;
    LoopType moveLoopType = LoopType::Restart;
    engine::Ref<PromotScrollListPageSelect> pageSelect;
    engine::Ref<engine::ScrollRect> scrollRect;
    int elementOffset = 100;
    float scrollContentTweenDuration = 0.5f;
    bool alwayCaculatePositionRange = false;
    int scrollAxis = 0;
    engine::Vector2 contentPositionRange{0, 0};
    tween::Tween preTweener;

    static void Describe(engine::TypeBuilder<EmptyTouchAutoActionDeal>& t);

    // Touches down; without touches, 1 for the left or the right mouse button held and 2 for both.
    static int currentScreenTouchCount();
    float deltaTime() const;
    void CheckTimeValues();
    void TriggerAutoAction();
    void CheckTriggePageStepAction();
    void CheckTriggerScrollRectScrollContent();
    void CaculateScrollRectContentPositionRange();
    void FreshTestInfo();
    void CheckPageSelectOrScrollItemInfo();

    void Start() override;
    void Update() override;
    void OnDestroy() override { preTweener.Kill(); }

private:
    float LongWait() const {
        return actionIntervalAfterPointUp > 0 ? actionIntervalAfterPointUp : actionIntervalAfterPreAction;
    }
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::EmptyTouchAutoActionDeal::LoopType,
                  {parkgame::EmptyTouchAutoActionDeal::LoopType::Restart, "Restart"},
                  {parkgame::EmptyTouchAutoActionDeal::LoopType::Yoyo, "Yoyo"})
