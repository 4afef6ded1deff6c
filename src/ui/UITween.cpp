/*
 * Plays show and hide tweens on single elements or on whole groups picked by name. The static
 * calls gather elements, filter them in ForEachMatch and call the matching instance method. Show
 * and Hide go through Begin, which records the phase, schedules the message and starts the tween;
 * the Set methods go through JumpTo, which stops tweens and writes a value at once. When a tween
 * completes, TweenOver clears isTweening and may start the next tween by name, which leads back
 * into the static calls.
 */
#include "src/ui/UITween.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace parkgame {

namespace {

using Tweens = UITween::Tweens;

// The reference is tested just before each action, so an empty entry, or one whose component is
// gone by its turn, is skipped. With ignoreName set, tweenName plays no part.
template <class Action>
void ForEachMatch(const std::string& tweenName, const Tweens& tweens, bool ignoreName, Action action) {
    for (const engine::Ref<UITween>& tween : tweens) {
        if (tween && (ignoreName || tween->tweenName == tweenName)) {
            action(*tween);
        }
    }
}

} // namespace

void UITween::Describe(engine::TypeBuilder<UITween>& t) {
    t.field("tweenType", &UITween::tweenType)
        .field("saveInPlay", &UITween::saveInPlay)
        .op("Show", &UITween::Show)
        .op("Hide", &UITween::Hide)
        .op("SetShow", &UITween::SetShow)
        .op("SetTarget", &UITween::SetTarget)
        .op("SetHide", &UITween::SetHide)
        .op("ShowUIByName", &UITween::ShowUIByName)
        .op("HideUIByName", &UITween::HideUIByName);
}

Tweens UITween::FindAll() {
    std::vector<UITween*> found = engine::Objects::FindObjectsOfType<UITween>();
    return Tweens(found.begin(), found.end());
}

void UITween::ShowTween(const std::string& tweenName) {
    ShowTween(tweenName, FindAll(), false);
}

void UITween::HideTween(const std::string& tweenName) {
    HideTween(tweenName, FindAll(), false);
}

void UITween::SetTweenShow(const std::string& tweenName) {
    SetTweenShow(tweenName, FindAll(), false);
}

void UITween::SetTweenTarget(const std::string& tweenName) {
    SetTweenTarget(tweenName, FindAll(), false);
}

void UITween::SetTweenHide(const std::string& tweenName) {
    SetTweenHide(tweenName, FindAll(), false);
}

bool UITween::GetIsTweening(const std::string& tweenName) {
    return GetIsTweening(tweenName, FindAll(), false);
}

void UITween::ShowTween(const std::string& tweenName, const Tweens& tweens, bool ignoreName) {
    ForEachMatch(tweenName, tweens, ignoreName, [](UITween& tween) { tween.Show(); });
}

void UITween::HideTween(const std::string& tweenName, const Tweens& tweens, bool ignoreName) {
    ForEachMatch(tweenName, tweens, ignoreName, [](UITween& tween) { tween.Hide(); });
}

void UITween::SetTweenShow(const std::string& tweenName, const Tweens& tweens, bool ignoreName) {
    ForEachMatch(tweenName, tweens, ignoreName, [](UITween& tween) { tween.SetShow(); });
}

void UITween::SetTweenTarget(const std::string& tweenName, const Tweens& tweens, bool ignoreName) {
    ForEachMatch(tweenName, tweens, ignoreName, [](UITween& tween) { tween.SetTarget(); });
}

void UITween::SetTweenHide(const std::string& tweenName, const Tweens& tweens, bool ignoreName) {
    ForEachMatch(tweenName, tweens, ignoreName, [](UITween& tween) { tween.SetHide(); });
}

bool UITween::GetIsTweening(const std::string& tweenName, const Tweens& tweens, bool ignoreName) {
    bool tweening = false;
    // The flags are OR-ed over the matches: one running tween gives true, and no match gives
    // false.
    ForEachMatch(tweenName, tweens, ignoreName, [&tweening](UITween& tween) { tweening |= tween.isTweening; });
    return tweening;
}

std::optional<TweenProperty> UITween::Property() const {
    switch (tweenType) {
    case UITweenType::uiPosition:
        return TweenProperty::Position;
    case UITweenType::uiScale:
        return TweenProperty::Scale;
    case UITweenType::uiRotate:
        return TweenProperty::Rotate;
    case UITweenType::uiRectTransfrom:
        return TweenProperty::RectSize;
    case UITweenType::uiColor:
        return TweenProperty::Color;
    }
    // Reached when tweenType holds a number outside the enumerators, which its integer type
    // permits. Begin and JumpTo then leave the property alone.
    engine::Debug::LogError("UITween -> " + name() + " (" + tweenName + ") has the unknown tween type " +
                                std::to_string(static_cast<int>(tweenType)),
                            this);
    return std::nullopt;
}

void UITween::Show() {
    Begin(true);
}

void UITween::Hide() {
    Begin(false);
}

void UITween::Begin(bool show) {
    isShow = show;
    isHide = !show;
    // Scheduled before the property is looked up, so the message goes out even when no tween can
    // be started.
    SendMessageAfterDelay(show);
    std::optional<TweenProperty> property = Property();
    if (!property) {
        return;
    }
    // A relative tween must start from the current value, so no start value is written: with y at
    // 40 and a target of 100 it ends at 140. isTweening is set only for a tween that really
    // started.
    if (Play(*property, show, !isRelated).IsActive()) {
        isTweening = true;
    }
}

// Leaves isShow and isHide as they were, unlike the other two jumps.
void UITween::SetShow() {
    JumpTo(TweenState::ShowStart);
}

void UITween::SetTarget() {
    isShow = true;
    isHide = false;
    JumpTo(TweenState::ShowTarget);
}

void UITween::SetHide() {
    isShow = false;
    isHide = true;
    JumpTo(TweenState::Hidden);
}

void UITween::JumpTo(TweenState state) {
    std::optional<TweenProperty> property = Property();
    if (property && Jump(*property, state)) {
        // Stopped tweens do not complete, so TweenOver will not clear the flag for them.
        isTweening = false;
    }
}

void UITween::ShowUIByName() {
    ShowTween(tweenName);
}

void UITween::HideUIByName() {
    HideTween(tweenName);
}

void UITween::TweenOver() {
    // Cleared before the chain runs, because a chain without delay can start this same element
    // again and set the flag; clearing it afterwards would hide that new tween.
    isTweening = false;
    if (useTweenOverCall) {
        PlayChainedTweens();
    }
}

void UITween::PlayNamedTween(const std::string& name, bool show) {
    if (show) {
        ShowTween(name);
    } else {
        HideTween(name);
    }
}

void UITween::Start() {
    if (autoPlay) {
        Show();
    }
    // Unlike autoPlay, which shows this element alone, this shows every active element that shares
    // its name.
    if (autoPlayThisID) {
        ShowTween(tweenName);
    }
}

} // namespace parkgame
