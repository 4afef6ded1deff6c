#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "src/ui/widget/UITween.h"

namespace parkgame::Orvane::Widget {

// Plays groups of tweens one group after another, each group starting an interval (plus its own
// delay) after the one before.
class UITweenList : public engine::Behaviour {
    ENGINE_COMPONENT_NAMED(UITweenList, engine::Behaviour, "Orvane.Widget.UITweenList")
public:
    struct TweenElement {
        float delayTime = 0;
        UITween::Tweens items;

        static void Describe(engine::RecordBuilder<TweenElement>& t) {
            t.field("delayTime", &TweenElement::delayTime).field("items", &TweenElement::items);
        }
        // Whether a tween of the group is on an object active in the scene.
        bool CheckIfActiveItems() const;
    };
    using TweenEventMethod = void (*)(const UITween::Tweens& tweens, bool ingorePreState);
    using TweenStateMethod = void (*)(const UITween::Tweens& tweens);

    bool isAutoPlay = false;
    bool ignoreInactiveItemDelay = true;
    bool ignoreTimeScale = true;
    float showInterval = 0.3f;
    float hideInterval = 0.3f;
    bool hideElemntWithReverOrder = true;
    std::vector<TweenElement> elementList;
    std::vector<TweenElement> elementHideList;
    bool delayToShow = false;
    bool delayToHide = false;
    float delayLeft = -1;

    static void Describe(engine::TypeBuilder<UITweenList>& t);

    // Each gives the time until the last group has started.
    float ShowTweens();
    float HideTweens();
    void ShowTweens(float delay);
    void HideTweens(float delay);
    void StartShowTweens() { ShowTweens(); }
    void StartHideTweens() { HideTweens(); }
    void SetTweensInitShow();
    void SetTweenInitHide();
    void CheckElementHideList();

    static float StartTweens(TweenEventMethod method, const std::vector<TweenElement>& elements, float interval,
                             bool ignoreInactiveItemDelay, bool ignoreTimeScale);
    static void StartTweens(TweenEventMethod method, const UITween::Tweens& tweens, float delay, bool ignoreTimeScale);
    static void SetTweenState(TweenStateMethod method, const std::vector<TweenElement>& elements);
    static void SetTweenState(TweenStateMethod method, const UITween::Tweens& tweens);

    void Start() override;
    void Update() override;
};

} // namespace parkgame::Orvane::Widget
