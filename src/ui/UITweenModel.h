#pragma once

#include <functional>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "packages/tween/Ease.h"
#include "packages/tween/LoopType.h"
#include "packages/tween/Tween.h"

namespace parkgame {

// The properties that every show/hide tween of the game can animate.
enum class TweenProperty {
    Position, // local position of the transform, or anchored 3D position of the UI rectangle
    Scale,    // local scale
    Rotate,   // local Euler angles
    RectSize, // size delta of the UI rectangle
    Color,    // colour of the sprite renderer or of the UI graphic
};

// The three values a tween moves its property between.
enum class TweenState { ShowStart, ShowTarget, Hidden };

// What the game's show/hide tween components have in common: one property of the object moved
// between a show start, a show target and a hidden value, with the timing, ease, loops, time mode
// and chained next tween of a show and of a hide, and the "ZOMAUIShow" / "ZOMAUIHide" message sent
// to the object when a show or hide begins after its delay. Each kind of tween decides how it is
// found by name and what a show, a hide and its completion do; the steps they share live here.
class UITweenModel : public engine::Behaviour {
    ENGINE_COMPONENT(UITweenModel, engine::Behaviour)
public:
    static constexpr const char* kShowMessage = "ZOMAUIShow";
    static constexpr const char* kHideMessage = "ZOMAUIHide";

    std::string tweenName;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    float showDelayTime = 0;
    float hideDelayTime = 0;
    tween::Ease showEase = tween::Ease::Linear;
    // When set, the curve replaces the named ease.
    bool useShowAnmation = false;
    bool useHideAnmation = false;
    engine::AnimationCurve showAnimationCurve;
    engine::AnimationCurve hideAnimationgCurve;
    tween::Ease hideEase = tween::Ease::Linear;
    // Real time: the tweens and delays go on while game time is frozen.
    bool ignoreTimeScale = true;
    int showLoopTime = 1;
    tween::LoopType showLoopType = tween::LoopType::Restart;
    int hideLoopTime = 1;
    tween::LoopType hideLoopType = tween::LoopType::Restart;
    bool autoPlay = false;
    bool autoPlayThisID = false;
    bool isTweening = false;
    // The end values are offsets from the value found when the tween starts.
    bool isRelated = false;
    bool isTransfromPosition = false;
    bool isSprite = false;
    bool isShow = false;
    bool isHide = false;
    bool useTweenOverCall = false;
    std::string ShowOverNextIDToPlayer;
    std::string HideOverNextIDToPlayer;
    float ShowOverNextIDToPlayerDelay = 0;
    float HideOverNextIDToPlayerDelay = 0;
    bool showOverIsUseShow = true;
    bool HideOverIsUseShow = true;

    engine::Vector3 showStartPosition{0, 0, 0};
    engine::Vector3 showTargetPosition{0, 0, 0};
    engine::Vector3 hidePosition{0, 0, 0};
    engine::Vector3 showStartAngle{0, 0, 0};
    engine::Vector3 showTargetAngle{0, 0, 0};
    engine::Vector3 hideAngle{0, 0, 0};
    engine::Vector3 showStartScale{0, 0, 0};
    engine::Vector3 showTargetScale{0, 0, 0};
    engine::Vector3 hideScale{0, 0, 0};
    engine::Vector2 showStartSize{0, 0};
    engine::Vector2 showTargetSize{0, 0};
    engine::Vector2 hideSize{0, 0};
    engine::Color showStartColor;
    engine::Color showTargetColor;
    engine::Color hideColor;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Graphic> image;

    static void Describe(engine::TypeBuilder<UITweenModel>& t);

    engine::RectTransform* GetRectTrandform();
    engine::Graphic* GetImage();
    engine::SpriteRenderer* GetSpriteRender() const;

    // Takes the other tween's settings, flags and the three values of every property; the component
    // look-ups stay this tween's own.
    void CopySettingsFrom(const UITweenModel& source);

    // The completion step of a show or hide tween.
    virtual void TweenOver() = 0;
    void ShowOverPlayNextTween();
    void HideOverPlayNextTween();

    void Awake() override;

protected:
    UITweenModel() = default;

    // Shows or hides every tween of this kind that bears the name.
    virtual void PlayNamedTween(const std::string& name, bool show) = 0;

    // Sends the show or hide message to the object after the delay of that phase, in this tween's
    // time mode, unless the component is gone by then.
    void SendMessageAfterDelay(bool show);
    // Whether the object has the component the property lives on.
    bool HasComponentFor(TweenProperty property);
    // Starts the tween of a show (towards the show target) or of a hide (towards the hidden value)
    // with that phase's settings, TweenOver on completion unless another `completion` is given. With
    // `setStartValue` the property first takes the value the phase starts from. Gives an empty handle
    // when the object lacks the component of the property.
    tween::Tween Play(TweenProperty property, bool show, bool setStartValue, std::function<void()> completion = {});
    // Gives a tween the settings of a show or of a hide: delay, loops, time mode, relative mode, the
    // named ease or the curve, and `completion` (TweenOver when empty) while this component lives.
    void ApplyPhaseSettings(tween::Tween& tween, bool show, std::function<void()> completion = {});
    // Stops the running tweens of the property's component without completing them and sets the
    // property to the state's value; false, changing nothing, when the object lacks the component.
    bool Jump(TweenProperty property, TweenState state);
    // The chained next tweens of the completion step, by the flags as they are now.
    void PlayChainedTweens();

private:
    void SetValue(TweenProperty property, TweenState state);
    tween::Tween TweenTo(TweenProperty property, TweenState state, float duration);
    void StopTweens(TweenProperty property);
    void ScheduleNext(float delay, bool afterShow);
};

} // namespace parkgame
