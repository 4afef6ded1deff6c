#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "src/ui/UITweenModel.h"

namespace parkgame {

// A show/hide tween of one property of its object, found by its tween name: any screen shows, hides
// or jumps every element that bears a name ("Pause", "win", "Star1") through the static operations,
// which search the loaded scenes at every call. Elements on inactive objects are neither found nor
// changed.
class UITween : public UITweenModel {
    ENGINE_COMPONENT(UITween, UITweenModel)
public:
    enum class UITweenType : std::int32_t {
        uiPosition = 0,
        uiScale = 1,
        uiRotate = 2,
        uiRectTransfrom = 3,
        uiColor = 4,
    };

    UITweenType tweenType = UITweenType::uiPosition;
    // Set in scenes; nothing reads it.
    engine::Ref<UITween> saveInPlay;

    static void Describe(engine::TypeBuilder<UITween>& t);

    // Each works on every match of the name among the elements on active objects, in the order
    // the search finds them.
    static void ShowTween(const std::string& tweenName);
    static void HideTween(const std::string& tweenName);
    static void SetTweenShow(const std::string& tweenName);
    static void SetTweenTarget(const std::string& tweenName);
    static void SetTweenHide(const std::string& tweenName);
    static bool GetIsTweening(const std::string& tweenName);

    // The same over the given elements in order; with `ignoreName` every element matches. Missing
    // elements are passed over.
    using Tweens = std::vector<engine::Ref<UITween>>;
    static void ShowTween(const std::string& tweenName, const Tweens& tweens, bool ignoreName);
    static void HideTween(const std::string& tweenName, const Tweens& tweens, bool ignoreName);
    static void SetTweenShow(const std::string& tweenName, const Tweens& tweens, bool ignoreName);
    static void SetTweenTarget(const std::string& tweenName, const Tweens& tweens, bool ignoreName);
    static void SetTweenHide(const std::string& tweenName, const Tweens& tweens, bool ignoreName);
    static bool GetIsTweening(const std::string& tweenName, const Tweens& tweens, bool ignoreName);

    // A show or a hide does not stop a tween already running on the element: both run on.
    void Show();
    void Hide();
    // Jumps without a tween. They do not cancel the message of an earlier show or hide, nor a
    // chained tween already scheduled.
    void SetShow();
    void SetTarget();
    void SetHide();
    void ShowUIByName();
    void HideUIByName();
    void TweenOver() override;

    void Start() override;

protected:
    void PlayNamedTween(const std::string& name, bool show) override;

private:
    // The property of the tween type; none, reported, for a number no type has.
    std::optional<TweenProperty> Property() const;
    void Begin(bool show);
    void JumpTo(TweenState state);
    static Tweens FindAll();
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::UITween::UITweenType, {parkgame::UITween::UITweenType::uiPosition, "uiPosition"},
                  {parkgame::UITween::UITweenType::uiScale, "uiScale"},
                  {parkgame::UITween::UITweenType::uiRotate, "uiRotate"},
                  {parkgame::UITween::UITweenType::uiRectTransfrom, "uiRectTransfrom"},
                  {parkgame::UITween::UITweenType::uiColor, "uiColor"})
