/*
 * Carries out the steps shared by show and hide tweens: starting one, jumping to a value, sending
 * the phase message and chaining to the next tween. Play checks for the needed component, may
 * write the start value, builds the tween with TweenTo and hands it to ApplyPhaseSettings, whose
 * default completion calls the subclass's TweenOver. Jump makes the same check, then stops running
 * tweens and writes the value. SetValue, TweenTo and StopTweens choose the target component by the
 * same flags, isTransfromPosition and isSprite, so a change to that choice in one must be made in
 * the others.
 */
#include "src/ui/UITweenModel.h"

#include "engine/core/GameObject.h"
#include "packages/tween/RenderTweens.h"
#include "packages/tween/TransformTweens.h"
#include "packages/tween/Tweens.h"
#include "packages/tween/UiTweens.h"

namespace parkgame {

namespace {

// Chooses among the three values of one property, whatever its type. The result refers to one of
// the arguments, so they must outlive its use; the callers pass member fields. Hidden leaves the
// switch and takes the final return, as would a number outside the enumerators.
template <class T> const T& Pick(TweenState state, const T& showStart, const T& showTarget, const T& hidden) {
    switch (state) {
    case TweenState::ShowStart:
        return showStart;
    case TweenState::ShowTarget:
        return showTarget;
    case TweenState::Hidden:
        break;
    }
    return hidden;
}

} // namespace

// The fields from tweenName to hideColor are the same ones that CopySettingsFrom assigns, in the
// same order. A new setting needs a line in both places, or a copied tween keeps its own value for
// it.
void UITweenModel::Describe(engine::TypeBuilder<UITweenModel>& t) {
    t.field("tweenName", &UITweenModel::tweenName)
        .field("showTime", &UITweenModel::showTime)
        .field("hideTime", &UITweenModel::hideTime)
        .field("showDelayTime", &UITweenModel::showDelayTime)
        .field("hideDelayTime", &UITweenModel::hideDelayTime)
        .field("showEase", &UITweenModel::showEase)
        .field("useShowAnmation", &UITweenModel::useShowAnmation)
        .field("useHideAnmation", &UITweenModel::useHideAnmation)
        .field("showAnimationCurve", &UITweenModel::showAnimationCurve)
        .field("hideAnimationgCurve", &UITweenModel::hideAnimationgCurve)
        .field("hideEase", &UITweenModel::hideEase)
        .field("ignoreTimeScale", &UITweenModel::ignoreTimeScale)
        .field("showLoopTime", &UITweenModel::showLoopTime)
        .field("showLoopType", &UITweenModel::showLoopType)
        .field("hideLoopTime", &UITweenModel::hideLoopTime)
        .field("hideLoopType", &UITweenModel::hideLoopType)
        .field("autoPlay", &UITweenModel::autoPlay)
        .field("autoPlayThisID", &UITweenModel::autoPlayThisID)
        .field("isTweening", &UITweenModel::isTweening)
        .field("isRelated", &UITweenModel::isRelated)
        .field("isTransfromPosition", &UITweenModel::isTransfromPosition)
        .field("isSprite", &UITweenModel::isSprite)
        .field("isShow", &UITweenModel::isShow)
        .field("isHide", &UITweenModel::isHide)
        .field("useTweenOverCall", &UITweenModel::useTweenOverCall)
        .field("ShowOverNextIDToPlayer", &UITweenModel::ShowOverNextIDToPlayer)
        .field("HideOverNextIDToPlayer", &UITweenModel::HideOverNextIDToPlayer)
        .field("ShowOverNextIDToPlayerDelay", &UITweenModel::ShowOverNextIDToPlayerDelay)
        .field("HideOverNextIDToPlayerDelay", &UITweenModel::HideOverNextIDToPlayerDelay)
        .field("showOverIsUseShow", &UITweenModel::showOverIsUseShow)
        .field("HideOverIsUseShow", &UITweenModel::HideOverIsUseShow)
        .field("showStartPosition", &UITweenModel::showStartPosition)
        .field("showTargetPosition", &UITweenModel::showTargetPosition)
        .field("hidePosition", &UITweenModel::hidePosition)
        .field("showStartAngle", &UITweenModel::showStartAngle)
        .field("showTargetAngle", &UITweenModel::showTargetAngle)
        .field("hideAngle", &UITweenModel::hideAngle)
        .field("showStartScale", &UITweenModel::showStartScale)
        .field("showTargetScale", &UITweenModel::showTargetScale)
        .field("hideScale", &UITweenModel::hideScale)
        .field("showStartSize", &UITweenModel::showStartSize)
        .field("showTargetSize", &UITweenModel::showTargetSize)
        .field("hideSize", &UITweenModel::hideSize)
        .field("showStartColor", &UITweenModel::showStartColor)
        .field("showTargetColor", &UITweenModel::showTargetColor)
        .field("hideColor", &UITweenModel::hideColor)
        .field("rectTransform", &UITweenModel::rectTransform)
        .field("image", &UITweenModel::image)
        .op("TweenOver", &UITweenModel::TweenOver)
        .op("ShowOverPlayNextTween", &UITweenModel::ShowOverPlayNextTween)
        .op("HideOverPlayNextTween", &UITweenModel::HideOverPlayNextTween);
}

void UITweenModel::Awake() {
    // The flag is a registered field and is also copied between tweens, so it may arrive set
    // although this component has not started a tween.
    isTweening = false;
    GetRectTrandform();
}

// The running and phase flags are copied as plain values: no tween is started or stopped here. The
// references rectTransform and image are left out, because they point at the components of this
// tween's own object.
void UITweenModel::CopySettingsFrom(const UITweenModel& source) {
    tweenName = source.tweenName;
    showTime = source.showTime;
    hideTime = source.hideTime;
    showDelayTime = source.showDelayTime;
    hideDelayTime = source.hideDelayTime;
    showEase = source.showEase;
    useShowAnmation = source.useShowAnmation;
    useHideAnmation = source.useHideAnmation;
    showAnimationCurve = source.showAnimationCurve;
    hideAnimationgCurve = source.hideAnimationgCurve;
    hideEase = source.hideEase;
    ignoreTimeScale = source.ignoreTimeScale;
    showLoopTime = source.showLoopTime;
    showLoopType = source.showLoopType;
    hideLoopTime = source.hideLoopTime;
    hideLoopType = source.hideLoopType;
    autoPlay = source.autoPlay;
    autoPlayThisID = source.autoPlayThisID;
    isTweening = source.isTweening;
    isRelated = source.isRelated;
    isTransfromPosition = source.isTransfromPosition;
    isSprite = source.isSprite;
    isShow = source.isShow;
    isHide = source.isHide;
    useTweenOverCall = source.useTweenOverCall;
    ShowOverNextIDToPlayer = source.ShowOverNextIDToPlayer;
    HideOverNextIDToPlayer = source.HideOverNextIDToPlayer;
    ShowOverNextIDToPlayerDelay = source.ShowOverNextIDToPlayerDelay;
    HideOverNextIDToPlayerDelay = source.HideOverNextIDToPlayerDelay;
    showOverIsUseShow = source.showOverIsUseShow;
    HideOverIsUseShow = source.HideOverIsUseShow;
    showStartPosition = source.showStartPosition;
    showTargetPosition = source.showTargetPosition;
    hidePosition = source.hidePosition;
    showStartAngle = source.showStartAngle;
    showTargetAngle = source.showTargetAngle;
    hideAngle = source.hideAngle;
    showStartScale = source.showStartScale;
    showTargetScale = source.showTargetScale;
    hideScale = source.hideScale;
    showStartSize = source.showStartSize;
    showTargetSize = source.showTargetSize;
    hideSize = source.hideSize;
    showStartColor = source.showStartColor;
    showTargetColor = source.showTargetColor;
    hideColor = source.hideColor;
}

// Looks the rectangle up on first use and keeps it. A look-up that finds nothing is repeated at
// the next call, so the result can be null; HasComponentFor tests for that before the rectangle is
// used.
engine::RectTransform* UITweenModel::GetRectTrandform() {
    if (!rectTransform) {
        rectTransform = engine::RectTransform::Of(transform());
    }
    return rectTransform.get();
}

// Cached like the rectangle: a reference already set in the image field wins over the look-up on
// this object.
engine::Graphic* UITweenModel::GetImage() {
    if (!image) {
        image = GetComponent<engine::Graphic>();
    }
    return image.get();
}

engine::SpriteRenderer* UITweenModel::GetSpriteRender() const {
    return GetComponent<engine::SpriteRenderer>();
}

// The phase that ended picks the name, and a separate flag picks what happens to the next tween.
// With showOverIsUseShow false, the end of a show hides the named tween.
void UITweenModel::ShowOverPlayNextTween() {
    PlayNamedTween(ShowOverNextIDToPlayer, showOverIsUseShow);
}

// By default HideOverIsUseShow is true, so the end of a hide shows the named tween, as when one
// panel gives way to another.
void UITweenModel::HideOverPlayNextTween() {
    PlayNamedTween(HideOverNextIDToPlayer, HideOverIsUseShow);
}

void UITweenModel::SendMessageAfterDelay(bool show) {
    // The call may fire after this component is gone, so it holds a reference that can be tested,
    // not a bare pointer. The message text is a static constant and needs no such care.
    engine::Ref<UITweenModel> self(this);
    const char* message = show ? kShowMessage : kHideMessage;
    // The delay and the time mode are read now, so later changes to those fields do not affect a
    // message already scheduled.
    tween::DelayedCall(
        show ? showDelayTime : hideDelayTime,
        [self, message] {
            if (self) {
                self->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
            }
        },
        ignoreTimeScale);
}

// Must succeed before SetValue, TweenTo or StopTweens runs, since those use the component without
// a null test. Scale and rotation need only the transform, as does position when
// isTransfromPosition is set.
bool UITweenModel::HasComponentFor(TweenProperty property) {
    switch (property) {
    case TweenProperty::Position:
        return isTransfromPosition || GetRectTrandform() != nullptr;
    case TweenProperty::Scale:
    case TweenProperty::Rotate:
        return true;
    case TweenProperty::RectSize:
        return GetRectTrandform() != nullptr;
    case TweenProperty::Color:
        return isSprite ? GetSpriteRender() != nullptr : GetImage() != nullptr;
    }
    return false;
}

tween::Tween UITweenModel::Play(TweenProperty property, bool show, bool setStartValue,
                                std::function<void()> completion) {
    if (!HasComponentFor(property)) {
        return {};
    }
    if (setStartValue) {
        // Written at once, before the delay of the phase. With a start x of -500, a target of 0, a
        // delay of 0.2 and a time of 0.5, the element jumps to -500, waits 0.2 and then travels
        // for 0.5. A hide starts from the show target, wherever the element stood.
        SetValue(property, show ? TweenState::ShowStart : TweenState::ShowTarget);
    }
    tween::Tween tween =
        TweenTo(property, show ? TweenState::ShowTarget : TweenState::Hidden, show ? showTime : hideTime);
    ApplyPhaseSettings(tween, show, std::move(completion));
    return tween;
}

void UITweenModel::ApplyPhaseSettings(tween::Tween& tween, bool show, std::function<void()> completion) {
    // The named ease goes first, so that a curve the package refuses (one without keys) leaves it.
    tween.SetEase(show ? showEase : hideEase);
    if (show ? useShowAnmation : useHideAnmation) {
        tween.SetEase(show ? showAnimationCurve : hideAnimationgCurve);
    }
    // The default completion may run after the component is gone, hence the test. A completion
    // passed by the caller is used as it is, so it must guard whatever it captures.
    if (!completion) {
        engine::Ref<UITweenModel> self(this);
        completion = [self] {
            if (self) {
                self->TweenOver();
            }
        };
    }
    // The delay equals the one used by SendMessageAfterDelay, so the message and the start of the
    // movement fall together when both are requested in the same call, as UITween::Begin does.
    tween.SetDelay(show ? showDelayTime : hideDelayTime)
        .SetLoops(show ? showLoopTime : hideLoopTime, show ? showLoopType : hideLoopType)
        .SetUpdate(ignoreTimeScale)
        .SetRelative(isRelated)
        .OnComplete(std::move(completion));
}

bool UITweenModel::Jump(TweenProperty property, TweenState state) {
    if (!HasComponentFor(property)) {
        return false;
    }
    // Stopping comes first: a tween left running would overwrite the new value at its next step.
    StopTweens(property);
    SetValue(property, state);
    return true;
}

// The flags are read when the tween ends, not when it began. An empty next name ends the chain for
// that phase; with isShow set, a name and a delay of 0.5, the next tween follows 0.5 later.
void UITweenModel::PlayChainedTweens() {
    if (isShow && !ShowOverNextIDToPlayer.empty()) {
        ScheduleNext(ShowOverNextIDToPlayerDelay, true);
    }
    if (isHide && !HideOverNextIDToPlayer.empty()) {
        ScheduleNext(HideOverNextIDToPlayerDelay, false);
    }
}

void UITweenModel::ScheduleNext(float delay, bool afterShow) {
    // Without a delay the next tween starts inside this call, so it may already have changed this
    // component's flags when the call returns.
    if (delay == 0) {
        afterShow ? ShowOverPlayNextTween() : HideOverPlayNextTween();
        return;
    }
    // The next name and its show or hide flag are read when the delay ends, so changes made in the
    // meantime count. If this component is gone by then, the chain stops.
    engine::Ref<UITweenModel> self(this);
    tween::DelayedCall(
        delay,
        [self, afterShow] {
            if (self) {
                afterShow ? self->ShowOverPlayNextTween() : self->HideOverPlayNextTween();
            }
        },
        ignoreTimeScale);
}

// Writes the value directly, with no tween and no regard to isRelated: the stored value is taken
// as absolute. The caller must have passed HasComponentFor for the same property.
void UITweenModel::SetValue(TweenProperty property, TweenState state) {
    engine::Transform* own = transform();
    switch (property) {
    case TweenProperty::Position: {
        engine::Vector3 position = Pick(state, showStartPosition, showTargetPosition, hidePosition);
        // The same three position fields serve both cases, so their numbers are local coordinates
        // when the flag is set and anchored coordinates otherwise.
        if (isTransfromPosition) {
            own->setLocalPosition(position);
        } else {
            GetRectTrandform()->setAnchoredPosition3D(position);
        }
        return;
    }
    case TweenProperty::Scale:
        own->setLocalScale(Pick(state, showStartScale, showTargetScale, hideScale));
        return;
    case TweenProperty::Rotate:
        own->setLocalEulerAngles(Pick(state, showStartAngle, showTargetAngle, hideAngle));
        return;
    case TweenProperty::RectSize:
        GetRectTrandform()->setSizeDelta(Pick(state, showStartSize, showTargetSize, hideSize));
        return;
    case TweenProperty::Color: {
        engine::Color color = Pick(state, showStartColor, showTargetColor, hideColor);
        if (isSprite) {
            GetSpriteRender()->color = color;
        } else {
            GetImage()->color = color;
        }
        return;
    }
    }
}

// Builds a bare tween towards the state's value; delay, ease, loops and relative mode are added
// afterwards by ApplyPhaseSettings. The target given here is also the one StopTweens must name to
// stop it.
tween::Tween UITweenModel::TweenTo(TweenProperty property, TweenState state, float duration) {
    engine::Transform* own = transform();
    switch (property) {
    case TweenProperty::Position: {
        engine::Vector3 position = Pick(state, showStartPosition, showTargetPosition, hidePosition);
        return isTransfromPosition ? tween::MoveLocal(own, position, duration)
                                   : tween::MoveAnchored3D(GetRectTrandform(), position, duration);
    }
    case TweenProperty::Scale:
        return tween::Scale(own, Pick(state, showStartScale, showTargetScale, hideScale), duration);
    case TweenProperty::Rotate:
        return tween::RotateLocal(own, Pick(state, showStartAngle, showTargetAngle, hideAngle), duration);
    case TweenProperty::RectSize:
        return tween::ChangeSize(GetRectTrandform(), Pick(state, showStartSize, showTargetSize, hideSize), duration);
    case TweenProperty::Color: {
        engine::Color color = Pick(state, showStartColor, showTargetColor, hideColor);
        return isSprite ? tween::ChangeColor(GetSpriteRender(), color, duration)
                        : tween::ChangeColor(GetImage(), color, duration);
    }
    }
    // Reached only for a number outside the enumerators, and gives an empty handle.
    return {};
}

// Works per component, not per property: a position jump also stops scale and rotation tweens on
// the same transform, including those begun by another component. Colour tweens run on a different
// target and go on.
void UITweenModel::StopTweens(TweenProperty property) {
    switch (property) {
    case TweenProperty::Position:
    case TweenProperty::Scale:
    case TweenProperty::Rotate:
        // A UI rectangle is the object's transform, so its anchored-position tweens stop here too.
        tween::Kill(transform());
        return;
    case TweenProperty::RectSize:
        tween::Kill(GetRectTrandform());
        return;
    case TweenProperty::Color:
        // The flag is read afresh, so it must not change while a colour tween runs; otherwise the
        // stop reaches the other component and the tween continues.
        if (isSprite) {
            tween::Kill(GetSpriteRender());
        } else {
            tween::Kill(GetImage());
        }
        return;
    }
}

} // namespace parkgame
