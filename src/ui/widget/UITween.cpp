/*
 * Animates one object between a start, a target and a hidden state, singly or for all enabled
 * instances that share a name. Enabled instances sit in a global list that the calls by name walk;
 * calls given items bypass it. Show and Hide start a tween through Begin, while SetShow, SetTarget
 * and SetHide jump to a state through JumpTo. Both routes raise phase_, and Completed compares its
 * own number with it, so the end of an overtaken tween is not taken for the end of the current
 * one. The Capture methods fill the states' values from the live object.
 */
#include "src/ui/widget/UITween.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"
#include "packages/tween/UiTweens.h"

namespace parkgame::Orvane::Widget {

namespace {

using Tweens = UITween::Tweens;

// The walks by name under way, innermost first. A walk goes by position and re-reads the length,
// so an instance registered by a step is served; an instance leaving at or before a walk's position
// steps that walk back, so the one after it is not skipped.
struct Walk {
    std::size_t index = 0;
    Walk* outer = nullptr;
};
// Head of a chain of walks that live in the stack frames of their ForEachNamed calls; null when
// none is under way. There is no lock, so walks and registration belong on one thread.
Walk* innermostWalk = nullptr;

class WalkScope {
public:
    // The old head is saved as outer before the head moves, and the destructor puts it back, so
    // scopes must end in reverse order, as local variables do.
    WalkScope() : walk_{0, innermostWalk} { innermostWalk = &walk_; }
    ~WalkScope() { innermostWalk = walk_.outer; }
    // The chain holds the address of walk_, and a copy's destructor would reset the head a second
    // time.
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    std::size_t& index() { return walk_.index; }

private:
    Walk walk_;
};

template <class Action> void ForEachNamed(const std::string& tweenName, Action action) {
    // Instances without a name are not a group, so an empty name drives none of them.
    if (tweenName.empty()) {
        return;
    }
    Tweens& list = UITween::totalTweenList();
    WalkScope walk;
    // A reference to the walk's own counter, since RemoveTweenFromList may change it while the
    // action runs; a local copy would miss that and skip an instance.
    for (std::size_t& index = walk.index(); index < list.size(); ++index) {
        UITween* item = list[index].get();
        if (item != nullptr && item->tweenName == tweenName) {
            action(*item);
        }
    }
}

// Skips null entries silently, where the calls for a single item log them. The loop holds
// iterators into the caller's list, so an action must not add to or remove from that list.
template <class Action> void ForEachGiven(const Tweens& items, Action action) {
    for (const engine::Ref<UITween>& item : items) {
        if (UITween* live = item.get()) {
            action(*live);
        }
    }
}

// Returns true when the item is missing, so callers go on only on false.
bool ReportMissing(const UITween* item) {
    if (item != nullptr) {
        return false;
    }
    engine::Debug::LogError("Target Item is null. --> " + engine::text::FormatFloat(engine::Time::time()));
    return true;
}

void ShowOne(UITween& item, bool ingorePreState) {
    // isShow is set when a show begins, not when it ends, so without ingorePreState an item still
    // on its way in is left alone too.
    if (ingorePreState || !item.isShow) {
        item.Show();
    }
}

void HideOne(UITween& item, bool ingorePreState) {
    if (ingorePreState || !item.isHide) {
        item.Hide();
    }
}

template <class T> const T& Pick(TweenState state, const T& showStart, const T& showTarget, const T& hidden) {
    if (state == TweenState::ShowStart) {
        return showStart;
    }
    return state == TweenState::ShowTarget ? showTarget : hidden;
}

// Returns a reference to the field itself, so Capture can assign to the chosen state's value; Pick
// only reads.
template <class T> T& PickField(TweenState state, T& showStart, T& showTarget, T& hidden) {
    if (state == TweenState::ShowStart) {
        return showStart;
    }
    return state == TweenState::ShowTarget ? showTarget : hidden;
}

} // namespace

// The last three operations have overloads that take a list, so the casts select the versions
// without arguments.
void UITween::Describe(engine::TypeBuilder<UITween>& t) {
    t.field("tweenType", &UITween::tweenType)
        .field("isHideFromTarget", &UITween::isHideFromTarget)
        .field("startAlpha", &UITween::startAlpha)
        .field("showTargetAlpha", &UITween::showTargetAlpha)
        .field("hideAlpha", &UITween::hideAlpha)
        .field("startFillAmont", &UITween::startFillAmont)
        .field("showTargetFillAmont", &UITween::showTargetFillAmont)
        .field("hideFillAmont", &UITween::hideFillAmont)
        .field("colorGradient", &UITween::colorGradient)
        .field("currentGradient", &UITween::currentGradient)
        .field("showStartColorGradient", &UITween::showStartColorGradient)
        .field("showTargetColorGradient", &UITween::showTargetColorGradient)
        .field("hideColorGradient", &UITween::hideColorGradient)
        .field("hideActive", &UITween::hideActive)
        .field("showActive", &UITween::showActive)
        .field("rootTarget", &UITween::rootTarget)
        .field("m_handler", &UITween::m_handler)
        .field("TweenStartEvent", &UITween::TweenStartEvent)
        .field("TweenOverEvent", &UITween::TweenOverEvent)
        .op("Show", &UITween::Show)
        .op("Hide", &UITween::Hide)
        .op("SetShow", &UITween::SetShow)
        .op("SetTarget", &UITween::SetTarget)
        .op("SetHide", &UITween::SetHide)
        .op("ShowAllThisName", &UITween::ShowAllThisName)
        .op("HideAllThisName", &UITween::HideAllThisName)
        .op("ShowUIByName", &UITween::ShowUIByName)
        .op("HideUIByName", &UITween::HideUIByName)
        .op("SetUIShowByName", &UITween::SetUIShowByName)
        .op("SetUITargetByName", &UITween::SetUITargetByName)
        .op("SetUIHideByName", &UITween::SetUIHideByName)
        .op("RaiseTweenStartEvent", &UITween::RaiseTweenStartEvent)
        .op("RaiseTweenOverEvent", &UITween::RaiseTweenOverEvent)
        .op("UpdateShowStartValue", static_cast<void (UITween::*)()>(&UITween::UpdateShowStartValue))
        .op("UpdateTargetValue", static_cast<void (UITween::*)()>(&UITween::UpdateTargetValue))
        .op("UpdateHideValue", static_cast<void (UITween::*)()>(&UITween::UpdateHideValue));
}

// ---- the registry and the operations by name ----

Tweens& UITween::totalTweenList() {
    // Built on first use, so the list exists whichever caller comes first.
    static Tweens list;
    return list;
}

void UITween::AddTweenToList(UITween* item) {
    Tweens& list = totalTweenList();
    // Entries stay unique; a second one would make each call by name act twice on the same
    // instance.
    for (const engine::Ref<UITween>& entry : list) {
        if (entry.get() == item) {
            return;
        }
    }
    list.emplace_back(item);
}

void UITween::RemoveTweenFromList(UITween* item) {
    Tweens& list = totalTweenList();
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index].get() != item) {
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        // Walks nest when an action starts another call by name, so every open one is corrected.
        // Example: with A, B, C and a walk at 1, B leaves; C moves to 1, the walk steps back to 0,
        // and its next step lands on C. A removal beyond a walk's position needs no correction.
        for (Walk* walk = innermostWalk; walk != nullptr; walk = walk->outer) {
            // Unsigned wrap-around from 0 is undone by the walk's next step.
            if (index <= walk->index) {
                --walk->index;
            }
        }
        return;
    }
}

void UITween::ShowTween(const std::string& tweenName, bool ingorePreState) {
    ForEachNamed(tweenName, [ingorePreState](UITween& item) { ShowOne(item, ingorePreState); });
}

void UITween::HideTween(const std::string& tweenName, bool ingorePreState) {
    ForEachNamed(tweenName, [ingorePreState](UITween& item) { HideOne(item, ingorePreState); });
}

void UITween::SetTweenShow(const std::string& tweenName) {
    ForEachNamed(tweenName, [](UITween& item) { item.SetShow(); });
}

void UITween::SetTweenTarget(const std::string& tweenName) {
    ForEachNamed(tweenName, [](UITween& item) { item.SetTarget(); });
}

void UITween::SetTweenHide(const std::string& tweenName) {
    ForEachNamed(tweenName, [](UITween& item) { item.SetHide(); });
}

// True when at least one instance of the name is tweening. Disabled instances are not in the
// registry and do not count, and an unknown name gives false.
bool UITween::GetIsTweening(const std::string& tweenName) {
    bool tweening = false;
    ForEachNamed(tweenName, [&tweening](UITween& item) { tweening |= item.isTweening; });
    return tweening;
}

// ingorePreState matters only when tweens play; the jumps taken with withoutTween are made
// whatever the state.
void UITween::ToggleToState(const std::string& tweenName, bool showFlag, bool ingorePreState, bool withoutTween) {
    if (showFlag) {
        withoutTween ? SetTweenTarget(tweenName) : ShowTween(tweenName, ingorePreState);
        return;
    }
    withoutTween ? SetTweenHide(tweenName) : HideTween(tweenName, ingorePreState);
}

void UITween::ShowTween(UITween* item, bool ingorePreState) {
    if (!ReportMissing(item)) {
        ShowOne(*item, ingorePreState);
    }
}

void UITween::HideTween(UITween* item, bool ingorePreState) {
    if (!ReportMissing(item)) {
        HideOne(*item, ingorePreState);
    }
}

void UITween::SetTweenShow(UITween* item) {
    if (!ReportMissing(item)) {
        item->SetShow();
    }
}

void UITween::SetTweenTarget(UITween* item) {
    if (!ReportMissing(item)) {
        item->SetTarget();
    }
}

void UITween::SetTweenHide(UITween* item) {
    if (!ReportMissing(item)) {
        item->SetHide();
    }
}

// Names are handled in order, and one given twice is played twice when ingorePreState is true.
void UITween::ShowTween(const std::vector<std::string>& tweenNames, bool ingorePreState) {
    for (const std::string& tweenName : tweenNames) {
        ShowTween(tweenName, ingorePreState);
    }
}

void UITween::HideTween(const std::vector<std::string>& tweenNames, bool ingorePreState) {
    for (const std::string& tweenName : tweenNames) {
        HideTween(tweenName, ingorePreState);
    }
}

void UITween::SetTweenShow(const std::vector<std::string>& tweenNames) {
    for (const std::string& tweenName : tweenNames) {
        SetTweenShow(tweenName);
    }
}

void UITween::SetTweenTarget(const std::vector<std::string>& tweenNames) {
    for (const std::string& tweenName : tweenNames) {
        SetTweenTarget(tweenName);
    }
}

void UITween::SetTweenHide(const std::vector<std::string>& tweenNames) {
    for (const std::string& tweenName : tweenNames) {
        SetTweenHide(tweenName);
    }
}

// Works on the given items directly, so it also reaches instances that are disabled and hence
// absent from the registry.
void UITween::ShowTween(const Tweens& items, bool ingorePreState) {
    ForEachGiven(items, [ingorePreState](UITween& item) { ShowOne(item, ingorePreState); });
}

void UITween::HideTween(const Tweens& items, bool ingorePreState) {
    ForEachGiven(items, [ingorePreState](UITween& item) { HideOne(item, ingorePreState); });
}

void UITween::SetTweenShow(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.SetShow(); });
}

void UITween::SetTweenTarget(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.SetTarget(); });
}

void UITween::SetTweenHide(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.SetHide(); });
}

void UITween::ToggleToState(const Tweens& items, bool showFlag, bool ingorePreState, bool withoutTween) {
    if (showFlag) {
        withoutTween ? SetTweenTarget(items) : ShowTween(items, ingorePreState);
        return;
    }
    withoutTween ? SetTweenHide(items) : HideTween(items, ingorePreState);
}

// ---- lifecycle ----

void UITween::Awake() {
    UITweenModel::Awake();
    // Brings the root in line with the initial flags; if neither isShow nor isHide is set, the
    // root is left as it is.
    SetActive();
}

// Calls by name reach an instance only between here and OnDisable.
void UITween::OnEnable() {
    AddTweenToList(this);
}

void UITween::OnDisable() {
    RemoveTweenFromList(this);
}

void UITween::OnDestroy() {
    // Stops the tween of the latest show or hide, which would otherwise outlive the component it
    // animates for.
    waitForDestroyTweener.Kill();
}

void UITween::Start() {
    if (autoPlay) {
        Show();
    }
    // Plays the whole named group with the state check off, so members that are already shown play
    // again.
    if (autoPlayThisID) {
        ShowTween(tweenName, true);
    }
}

// ---- show, hide and completion ----

void UITween::Show() {
    Begin(true);
}

void UITween::Hide() {
    Begin(false);
}

void UITween::Begin(bool show) {
    // Raised before anything else, so the completion of an earlier show or hide is known as
    // overtaken from here on.
    ++phase_;
    if (rootTarget) {
        // The root is switched on for a hide as well, since the way out could not be seen on an
        // inactive object; SetActive gives it its final state at the end.
        rootTarget->SetActive(true);
    }
    isShow = show;
    isHide = !show;
    SendMessageAfterDelay(show);
    if (show) {
        engine::Ref<UITween> self(this);
        // The start event waits for showDelayTime. A hide raises none.
        tween::DelayedCall(
            showDelayTime,
            [self] {
                if (self) {
                    self->RaiseTweenStartEvent();
                }
            },
            true);
    }
    // Decides whether the value first jumps to the start of the move. Take a hide that begins at
    // alpha 0.4 with a target alpha of 1: with isHideFromTarget it jumps to 1 and fades from
    // there, without it the fade goes on from 0.4. isRelated rules the jump out for shows and
    // hides alike.
    bool setStartValue = !isRelated && (show || isHideFromTarget);
    waitForDestroyTweener = StartTween(show, setStartValue);
    // A missing component gives back an empty handle, and isTweening is then left as it was.
    if (waitForDestroyTweener.IsActive()) {
        isTweening = true;
    }
}

tween::Tween UITween::StartTween(bool show, bool setStartValue) {
    engine::Ref<UITween> self(this);
    // Copied now, so the completion keeps the number of the show or hide that made it after phase_
    // moves on.
    std::uint32_t phase = phase_;
    std::function<void()> completion = [self, phase] {
        if (self) {
            self->Completed(phase);
        }
    };
    // Position, scale, rotation, rect size and colour share one path; alpha, fill amount and
    // gradient have their own below.
    if (std::optional<TweenProperty> property = SharedProperty()) {
        return Play(*property, show, setStartValue, std::move(completion));
    }
    return StartOwnTween(show, setStartValue, std::move(completion));
}

tween::Tween UITween::StartOwnTween(bool show, bool setStartValue, std::function<void()> completion) {
    // A show runs from ShowStart to ShowTarget, a hide from ShowTarget to Hidden; the from value
    // is used only when setStartValue is true.
    TweenState from = show ? TweenState::ShowStart : TweenState::ShowTarget;
    TweenState to = show ? TweenState::ShowTarget : TweenState::Hidden;
    float duration = show ? showTime : hideTime;
    tween::Tween started;
    switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
        // Without the component no tween starts and the completion is dropped, so no over event
        // and no final root state follow from this call.
        if (GetCanvasGroup() == nullptr) {
            return {};
        }
        // Written before the tween is made, so that the tween sets out from this value.
        if (setStartValue) {
            SetAlphaValue(Pick(from, startAlpha, showTargetAlpha, hideAlpha));
        }
        started = tween::Fade(GetCanvasGroup(), Pick(to, startAlpha, showTargetAlpha, hideAlpha), duration);
        break;
    case UITweenType::FillAmount:
        if (GetUIImage() == nullptr) {
            return {};
        }
        if (setStartValue) {
            SetFillAmountValue(Pick(from, startFillAmont, showTargetFillAmont, hideFillAmont));
        }
        started = tween::Fill(GetUIImage(), Pick(to, startFillAmont, showTargetFillAmont, hideFillAmont), duration);
        break;
    case UITweenType::uiColorGradient: {
        if (!HasColorTarget()) {
            return {};
        }
        if (setStartValue) {
            SetGradientValue(Pick(from, showStartColorGradient, showTargetColorGradient, hideColorGradient));
        }
        engine::Ref<UITween> self(this);
        // The tween moves the number currentGradient, and its setter repaints the colour at each
        // step. Both functions test the Ref, as the component may go while the tween runs.
        started = tween::To([self] { return self ? self->currentGradient : 0.0f; },
                            [self](float value) {
                                if (self) {
                                    self->SetGradientValue(value);
                                }
                            },
                            Pick(to, showStartColorGradient, showTargetColorGradient, hideColorGradient), duration);
        // Tagged with this instance rather than a component, so JumpOwn can find and kill it by
        // the same target.
        started.SetTarget(tween::Target(this));
        break;
    }
    // Reached when tweenType holds a number outside the enum; the shared types have already been
    // taken by StartTween.
    default:
        engine::Debug::LogError("UITween -> " + name() + " (" + tweenName + ") has the unknown tween type " +
                                    std::to_string(static_cast<int>(tweenType)),
                                this);
        return {};
    }
    ApplyPhaseSettings(started, show, std::move(completion));
    return started;
}

void UITween::Completed(std::uint32_t phase) {
    // Example: a show takes number 1 and a hide begun before its end takes 2; when the show's
    // tween then ends, it brings 1 against 2 and counts as overtaken.
    if (phase == phase_) {
        TweenOver();
        return;
    }
    // A show or hide overtaken by a later one: its end belongs to the later one, which will run the
    // one-shot action and give the root its state; only the event and the chain follow this end.
    RaiseTweenOverEvent();
    if (useTweenOverCall) {
        PlayChainedTweens();
    }
}

void UITween::TweenOver() {
    // Remembered because the action and the event below run foreign code that may call Show, Hide
    // or a jump, each of which raises phase_.
    std::uint32_t phase = phase_;
    // Cleared before the action runs, so a show begun by the action can set it again without being
    // overwritten here.
    isTweening = false;
    if (OverCallBack) {
        // Run from a copy, so an action that assigns OverCallBack does not destroy the function
        // being executed.
        std::function<void()> action = OverCallBack;
        action();
        OverCallBack = nullptr;
    }
    RaiseTweenOverEvent();
    // The action or the event may have begun another show or hide, which now owns the root.
    if (phase == phase_) {
        SetActive();
    }
    if (useTweenOverCall) {
        PlayChainedTweens();
    }
}

// The action runs once, at the next completion that is not overtaken: that of this hide, or of a
// later show or hide that replaces it. An empty action leaves an earlier one in place.
void UITween::PerformOnHideTweens(std::function<void()> action) {
    Hide();
    if (action) {
        OverCallBack = std::move(action);
    }
}

// ---- jumps ----

void UITween::SetShow() {
    // The start of a show counts as hidden, so a later ShowTween with the state check on will
    // still play.
    isShow = false;
    isHide = true;
    RaiseTweenStartEvent();
    JumpTo(TweenState::ShowStart);
}

// Raises neither event, unlike the other two jumps.
void UITween::SetTarget() {
    isShow = true;
    isHide = false;
    JumpTo(TweenState::ShowTarget);
}

void UITween::SetHide() {
    isShow = false;
    isHide = true;
    // Raised before the jump, so listeners find the flags already set to hidden but the value and
    // the root still as they were.
    RaiseTweenOverEvent();
    JumpTo(TweenState::Hidden);
}

void UITween::JumpTo(TweenState state) {
    // A jump also overtakes a running show or hide, so a late completion cannot act on the state
    // set here.
    ++phase_;
    std::optional<TweenProperty> property = SharedProperty();
    // isTweening is cleared only if the jump found what it needed; the root gets its state in
    // either case.
    if (property ? Jump(*property, state) : JumpOwn(state)) {
        isTweening = false;
    }
    SetActive();
}

bool UITween::JumpOwn(TweenState state) {
    switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
        if (GetCanvasGroup() == nullptr) {
            return false;
        }
        // The running fade is stopped first, or its next step would write over the value set here.
        tween::Kill(GetCanvasGroup());
        SetAlphaValue(Pick(state, startAlpha, showTargetAlpha, hideAlpha));
        return true;
    case UITweenType::FillAmount:
        if (GetUIImage() == nullptr) {
            return false;
        }
        tween::Kill(GetUIImage());
        SetFillAmountValue(Pick(state, startFillAmont, showTargetFillAmont, hideFillAmont));
        return true;
    case UITweenType::uiColorGradient:
        // Comes before the component check because the target is this instance, so a running
        // gradient is stopped even when nothing is left to paint.
        tween::Kill(tween::Target(this));
        if (!HasColorTarget()) {
            return false;
        }
        SetGradientValue(Pick(state, showStartColorGradient, showTargetColorGradient, hideColorGradient));
        return true;
    default:
        return false;
    }
}

void UITween::SetActive() {
    if (!rootTarget) {
        return;
    }
    if (isShow) {
        rootTarget->SetActive(showActive);
    }
    // The root is tested again, since switching it above can run other code that clears it.
    if (isHide && rootTarget) {
        rootTarget->SetActive(hideActive);
    }
}

// ---- by its own name, for buttons ----

void UITween::ShowAllThisName() {
    if (!isShow) {
        ShowTween(tweenName, true);
    }
}

void UITween::HideAllThisName() {
    if (!isHide) {
        HideTween(tweenName, true);
    }
}

void UITween::ShowUIByName() {
    ShowTween(tweenName, true);
}

void UITween::HideUIByName() {
    HideTween(tweenName, true);
}

void UITween::SetUIShowByName() {
    SetTweenShow(tweenName);
}

void UITween::SetUITargetByName() {
    SetTweenTarget(tweenName);
}

void UITween::SetUIHideByName() {
    SetTweenHide(tweenName);
}

void UITween::PlayNamedTween(const std::string& name, bool show) {
    show ? ShowTween(name, true) : HideTween(name, true);
}

void UITween::RaiseTweenStartEvent() {
    TweenStartEvent.Invoke();
}

void UITween::RaiseTweenOverEvent() {
    TweenOverEvent.Invoke();
}

// ---- components and values ----

std::optional<TweenProperty> UITween::SharedProperty() const {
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
    default:
        return std::nullopt;
    }
}

engine::Image* UITween::GetUIImage() {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!_uiImage) {
        _uiImage = GetComponent<engine::Image>();
    }
    return _uiImage.get();
}

engine::CanvasGroup* UITween::GetCanvasGroup() {
    if (!canvasGroup) {
        canvasGroup = GetComponent<engine::CanvasGroup>();
    }
    return canvasGroup.get();
}

// Used by Capture, which needs a group to read from. Playing and jumping do not add one; they give
// up when it is absent.
void UITween::CheckAndAddCanvasGroup() {
    if (GetCanvasGroup() == nullptr) {
        canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    }
}

bool UITween::HasColorTarget() {
    return isSprite ? GetSpriteRender() != nullptr : GetImage() != nullptr;
}

// Reads the anchored position unless isTransfromPosition is set or there is no RectTransform.
// SetPositionValue makes the same choice, so a captured value is written back in the space it was
// read from; change both together.
engine::Vector3 UITween::GetPositionValue() {
    if (isTransfromPosition || GetRectTrandform() == nullptr) {
        return transform()->localPosition();
    }
    return GetRectTrandform()->anchoredPosition3D();
}

void UITween::SetPositionValue(engine::Vector3 value) {
    if (isTransfromPosition || GetRectTrandform() == nullptr) {
        transform()->setLocalPosition(value);
        return;
    }
    GetRectTrandform()->setAnchoredPosition3D(value);
}

engine::Vector3 UITween::GetRotationValue() const {
    return transform()->localEulerAngles();
}

void UITween::SetRotationValue(engine::Vector3 value) {
    transform()->setLocalEulerAngles(value);
}

engine::Vector3 UITween::GetScaleValue() const {
    return transform()->localScale();
}

void UITween::SetScaleValue(engine::Vector3 value) {
    transform()->setLocalScale(value);
}

engine::Vector2 UITween::GetUiRectSizeValue() {
    engine::RectTransform* rect = GetRectTrandform();
    // Zero stands for a missing RectTransform as well as for a true size of zero.
    return rect != nullptr ? rect->sizeDelta() : engine::Vector2{0, 0};
}

void UITween::SetUiRectSizeValue(engine::Vector2 value) {
    if (engine::RectTransform* rect = GetRectTrandform()) {
        rect->setSizeDelta(value);
    }
}

// An empty result means there is nothing to read a colour from, which lets Capture keep the stored
// colour instead of recording a made-up one.
std::optional<engine::Color> UITween::GetColorValue() {
    if (isSprite) {
        engine::SpriteRenderer* renderer = GetSpriteRender();
        return renderer != nullptr ? std::optional(renderer->color) : std::nullopt;
    }
    engine::Graphic* graphic = GetImage();
    return graphic != nullptr ? std::optional(graphic->color) : std::nullopt;
}

void UITween::SetColorValue(engine::Color value) {
    if (isSprite) {
        if (engine::SpriteRenderer* renderer = GetSpriteRender()) {
            renderer->color = value;
        }
        return;
    }
    if (engine::Graphic* graphic = GetImage()) {
        graphic->color = value;
    }
}

// Without a group this gives 0, the same as a fully transparent one, so a caller that must tell
// them apart checks GetCanvasGroup first.
float UITween::AlphaValue() {
    engine::CanvasGroup* group = GetCanvasGroup();
    return group != nullptr ? group->alpha : 0;
}

void UITween::SetAlphaValue(float value) {
    if (engine::CanvasGroup* group = GetCanvasGroup()) {
        group->alpha = value;
    }
}

float UITween::FillAmountValue() {
    engine::Image* picture = GetUIImage();
    return picture != nullptr ? picture->fillAmount() : 0;
}

void UITween::SetFillAmountValue(float value) {
    if (engine::Image* picture = GetUIImage()) {
        picture->setFillAmount(value);
    }
}

// The value is a position along colorGradient, not a colour. It is stored first because the
// repaint reads currentGradient.
void UITween::SetGradientValue(float value) {
    currentGradient = value;
    UpdateCurrentGradientColorValue();
}

void UITween::UpdateCurrentGradientColorValue() {
    SetColorValue(colorGradient.Evaluate(currentGradient));
}

// ---- authoring ----

void UITween::UpdateShowStartValue() {
    Capture(TweenState::ShowStart);
}

void UITween::UpdateTargetValue() {
    Capture(TweenState::ShowTarget);
}

void UITween::UpdateHideValue() {
    Capture(TweenState::Hidden);
}

// Copies the object's present value into the field of the given state, choosing the field by
// tweenType, so the object has to be posed before the call.
void UITween::Capture(TweenState state) {
    switch (tweenType) {
    case UITweenType::uiPosition:
        PickField(state, showStartPosition, showTargetPosition, hidePosition) = GetPositionValue();
        return;
    case UITweenType::uiScale:
        PickField(state, showStartScale, showTargetScale, hideScale) = GetScaleValue();
        return;
    case UITweenType::uiRotate:
        PickField(state, showStartAngle, showTargetAngle, hideAngle) = GetRotationValue();
        return;
    case UITweenType::uiRectTransfrom:
        PickField(state, showStartSize, showTargetSize, hideSize) = GetUiRectSizeValue();
        return;
    case UITweenType::uiColor:
        if (std::optional<engine::Color> color = GetColorValue()) {
            PickField(state, showStartColor, showTargetColor, hideColor) = *color;
        }
        return;
    case UITweenType::CanvasGroupAlpha:
        CheckAndAddCanvasGroup();
        PickField(state, startAlpha, showTargetAlpha, hideAlpha) = AlphaValue();
        return;
    case UITweenType::FillAmount:
        // Without an image the stored amount is kept; FillAmountValue would otherwise put 0 there.
        if (GetUIImage() != nullptr) {
            PickField(state, startFillAmont, showTargetFillAmont, hideFillAmont) = FillAmountValue();
        }
        return;
    case UITweenType::uiColorGradient:
        PickField(state, showStartColorGradient, showTargetColorGradient, hideColorGradient) = currentGradient;
        if (std::optional<engine::Color> color = GetColorValue()) {
            hideColor = *color;
        }
        return;
    }
}

void UITween::UpdateShowStartValue(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.UpdateShowStartValue(); });
}

void UITween::UpdateTargetValue(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.UpdateTargetValue(); });
}

void UITween::UpdateHideValue(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.UpdateHideValue(); });
}

// Repaints each item from its own currentGradient, without moving that position.
void UITween::UpdateCurrentGradientColorValue(const Tweens& items) {
    ForEachGiven(items, [](UITween& item) { item.UpdateCurrentGradientColorValue(); });
}

// Copies one tween's setup to another; if either is null, nothing changes.
void UITween::PaterConfigureFromPrefabTween(UITween* target, const UITween* source) {
    if (target == nullptr || source == nullptr) {
        return;
    }
    // Saved before the copy and put back after it, so the target keeps its own choice whatever the
    // source has.
    bool keptHideFromTarget = target->isHideFromTarget;
    target->CopySettingsFrom(*source);
    target->tweenType = source->tweenType;
    target->isHideFromTarget = keptHideFromTarget;
    target->startAlpha = source->startAlpha;
    target->showTargetAlpha = source->showTargetAlpha;
    target->hideAlpha = source->hideAlpha;
    target->hideActive = source->hideActive;
    target->showActive = source->showActive;
    target->OverCallBack = source->OverCallBack;
    target->TweenStartEvent = source->TweenStartEvent;
    target->TweenOverEvent = source->TweenOverEvent;
    // The root is translated, not just copied. A source whose root is its own object gives the
    // target its own object as root, so the target does not switch the source on and off; a root
    // elsewhere is shared by both, and an empty one stays empty.
    if (!source->rootTarget) {
        target->rootTarget = nullptr;
    } else if (source->rootTarget.get() == source->gameObject()) {
        target->rootTarget = target->gameObject();
    } else {
        target->rootTarget = source->rootTarget;
    }
}

} // namespace parkgame::Orvane::Widget
