#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Tween.h"
#include "src/promo/PromotMoregamesTap.h"

namespace parkgame {

// The more-games window: tabs, each with a button, a window and usually a game list. Choosing a tab slides
// the old window out and the new one in, towards the side its order says.
class PromotMoregames : public engine::Behaviour {
    ENGINE_COMPONENT(PromotMoregames, engine::Behaviour)
public:
    bool destroyToClose = true;
    tween::Ease hideTweenType = tween::Ease::OutQuad;
    tween::Ease showTweenType = tween::Ease::OutQuad;
    float tweenDuration = 0.3f;
    engine::Ref<engine::RectTransform> leftSideHideTransform;
    engine::Ref<engine::RectTransform> centerShowTransform;
    engine::Ref<engine::RectTransform> rightSideHideTransform;
    std::vector<tween::Tween> inTweeningTweens;
    // The tab shown; an entry of `taps`.
    PromotMoregamesTap* currentTap = nullptr;
    std::vector<PromotMoregamesTap> taps;

    static void Describe(engine::TypeBuilder<PromotMoregames>& t);

    engine::Vector2 leftSideHidePosition() const { return PlaceOf(leftSideHideTransform); }
    engine::Vector2 centerShowPosition() const { return PlaceOf(centerShowTransform); }
    engine::Vector2 rightSideHidePosition() const { return PlaceOf(rightSideHideTransform); }

    void InitTapWindows();
    void InitTapWindows(PromotMoregamesTap* tap);
    void ChangeToTap(PromotMoregamesTap* tap, bool withoutTween);
    void OnTapClick(PromotMoregameTapButton* button);
    void FinishWindowTweening();
    static void TweenTap(std::vector<tween::Tween>& tweens, const PromotMoregamesTap* tap, engine::Vector2 start,
                         engine::Vector2 end, float duration, tween::Ease ease, bool deactivateAtEnd);
    void CaculateScrollContentSize();
    void Close();

    void Start() override;

private:
    static engine::Vector2 PlaceOf(const engine::Ref<engine::RectTransform>& place) {
        return place ? place->anchoredPosition() : engine::Vector2{0, 0};
    }
};

} // namespace parkgame
