#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Gradient.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/ui/UITweenModel.h"

namespace parkgame::Orvane::Widget {

// The show/hide tween of the menu widget kit. Besides the shared tween model it animates a canvas
// group's alpha, an image's fill and a position on a colour gradient; it is found by name through a
// registry of enabled instances, skips elements already in the wanted state unless told otherwise,
// activates a root object and gives it the shown or hidden activity at the end, raises start and
// end events, and runs a one-shot action when the latest show or hide ends.
class UITween : public UITweenModel {
    ENGINE_COMPONENT_NAMED(UITween, UITweenModel, "Orvane.Widget.UITween")
public:
    enum class UITweenType : std::int32_t {
        uiPosition = 0,
        uiScale = 1,
        uiRotate = 2,
        uiRectTransfrom = 3,
        uiColor = 4,
        CanvasGroupAlpha = 5,
        FillAmount = 6,
        uiColorGradient = 7,
    };
    using Tweens = std::vector<engine::Ref<UITween>>;

    UITweenType tweenType = UITweenType::uiPosition;
    // A hide first jumps to the show target (unless relative); otherwise it starts where it is.
    bool isHideFromTarget = true;
    float startAlpha = 0;
    float showTargetAlpha = 0;
    float hideAlpha = 0;
    float startFillAmont = 0;
    float showTargetFillAmont = 0;
    float hideFillAmont = 0;
    engine::Gradient colorGradient;
    float currentGradient = 0;
    float showStartColorGradient = 0;
    float showTargetColorGradient = 0;
    float hideColorGradient = 0;
    bool hideActive = false;
    bool showActive = true;
    // The object activated when a show or hide begins and given its activity when it ends.
    engine::Ref<engine::GameObject> rootTarget;
    engine::Ref<UITween> m_handler;
    // Runs once, when the latest show or hide ends.
    std::function<void()> OverCallBack;
    engine::Event<> TweenStartEvent;
    engine::Event<> TweenOverEvent;
    tween::Tween waitForDestroyTweener;
    engine::Ref<engine::Image> _uiImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    static void Describe(engine::TypeBuilder<UITween>& t);

    // By name, over the registered instances in the order they were enabled. An empty name does
    // nothing; the state test skips those already shown (hidden) unless `ingorePreState`.
    static void ShowTween(const std::string& tweenName, bool ingorePreState);
    static void HideTween(const std::string& tweenName, bool ingorePreState);
    static void SetTweenShow(const std::string& tweenName);
    static void SetTweenTarget(const std::string& tweenName);
    static void SetTweenHide(const std::string& tweenName);
    static bool GetIsTweening(const std::string& tweenName);
    static void ToggleToState(const std::string& tweenName, bool showFlag, bool ingorePreState, bool withoutTween);

    // One instance: a missing one is reported.
    static void ShowTween(UITween* item, bool ingorePreState);
    static void HideTween(UITween* item, bool ingorePreState);
    static void SetTweenShow(UITween* item);
    static void SetTweenTarget(UITween* item);
    static void SetTweenHide(UITween* item);

    // Several names, each by name.
    static void ShowTween(const std::vector<std::string>& tweenNames, bool ingorePreState);
    static void HideTween(const std::vector<std::string>& tweenNames, bool ingorePreState);
    static void SetTweenShow(const std::vector<std::string>& tweenNames);
    static void SetTweenTarget(const std::vector<std::string>& tweenNames);
    static void SetTweenHide(const std::vector<std::string>& tweenNames);

    // Given instances in order; missing ones are passed over in silence.
    static void ShowTween(const Tweens& items, bool ingorePreState);
    static void HideTween(const Tweens& items, bool ingorePreState);
    static void SetTweenShow(const Tweens& items);
    static void SetTweenTarget(const Tweens& items);
    static void SetTweenHide(const Tweens& items);
    static void ToggleToState(const Tweens& items, bool showFlag, bool ingorePreState, bool withoutTween);

    static Tweens& totalTweenList();
    static void AddTweenToList(UITween* item);
    static void RemoveTweenFromList(UITween* item);

    void Show();
    void Hide();
    void SetShow();
    void SetTarget();
    void SetHide();
    void TweenOver() override;
    // Plays the hide; `action` runs when that hide ends.
    void PerformOnHideTweens(std::function<void()> action);
    void ShowAllThisName();
    void HideAllThisName();
    void ShowUIByName();
    void HideUIByName();
    void SetUIShowByName();
    void SetUITargetByName();
    void SetUIHideByName();
    void RaiseTweenStartEvent();
    void RaiseTweenOverEvent();
    // The root takes the activity of the state the flags name.
    void SetActive();

    engine::Image* GetUIImage();
    engine::CanvasGroup* GetCanvasGroup();
    void CheckAndAddCanvasGroup();
    UITween* GetTweenHandler() const { return m_handler.get(); }

    engine::Vector3 GetPositionValue();
    void SetPositionValue(engine::Vector3 value);
    engine::Vector3 GetRotationValue() const;
    void SetRotationValue(engine::Vector3 value);
    engine::Vector3 GetScaleValue() const;
    void SetScaleValue(engine::Vector3 value);
    engine::Vector2 GetUiRectSizeValue();
    void SetUiRectSizeValue(engine::Vector2 value);
    std::optional<engine::Color> GetColorValue();
    void SetColorValue(engine::Color value);
    float AlphaValue();
    void SetAlphaValue(float value);
    float FillAmountValue();
    void SetFillAmountValue(float value);
    void SetGradientValue(float value);
    void UpdateCurrentGradientColorValue();

    // Authoring: the live property becomes the show start, show target or hidden value.
    void UpdateShowStartValue();
    void UpdateTargetValue();
    void UpdateHideValue();
    static void UpdateShowStartValue(const Tweens& items);
    static void UpdateTargetValue(const Tweens& items);
    static void UpdateHideValue(const Tweens& items);
    static void UpdateCurrentGradientColorValue(const Tweens& items);

    // Configures `target` as a copy of `source`'s settings (see the source for what is left out).
    static void PaterConfigureFromPrefabTween(UITween* target, const UITween* source);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

protected:
    void PlayNamedTween(const std::string& name, bool show) override;

private:
    void Begin(bool show);
    tween::Tween StartTween(bool show, bool setStartValue);
    tween::Tween StartOwnTween(bool show, bool setStartValue, std::function<void()> completion);
    void JumpTo(TweenState state);
    bool JumpOwn(TweenState state);
    void Completed(std::uint32_t phase);
    bool HasColorTarget();
    void Capture(TweenState state);
    std::optional<TweenProperty> SharedProperty() const;

    // Each show, hide and jump starts a new phase; the completion of an older one is overtaken.
    std::uint32_t phase_ = 0;
};

} // namespace parkgame::Orvane::Widget

ENGINE_ENUM_NAMES(parkgame::Orvane::Widget::UITween::UITweenType,
                  {parkgame::Orvane::Widget::UITween::UITweenType::uiPosition, "uiPosition"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::uiScale, "uiScale"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::uiRotate, "uiRotate"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::uiRectTransfrom, "uiRectTransfrom"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::uiColor, "uiColor"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::CanvasGroupAlpha, "CanvasGroupAlpha"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::FillAmount, "FillAmount"},
                  {parkgame::Orvane::Widget::UITween::UITweenType::uiColorGradient, "uiColorGradient"})
