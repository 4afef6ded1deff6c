#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/UITween.h"

namespace parkgame {

// An animated gauge: a value against a maximum and a target mark, shown as fills, marker poles, a
// colour, a rotating pointer and a text. The shown percent moves towards the value at a set speed;
// a warning image shows while it is inside the warning band, and tween sets play while it rises or
// falls.
class ImageSlot : public engine::Behaviour {
    ENGINE_COMPONENT(ImageSlot, engine::Behaviour)
public:
    std::string head;
    std::string middle = "/";
    std::string trail = "t";
    bool onlyShowPercent = false;
    bool onlyShowTotal = false;
    bool onlyShowCurrent = false;
    engine::Ref<engine::Text> text;
    std::string strFormat = "f0";
    float maxSlot = 0;
    float targetSlot = 0;
    float currentSlot = 0;
    engine::Ref<engine::Image> currentImage;
    engine::Ref<engine::Image> currentTargetImage;
    engine::Ref<engine::Image> targetMaxImage;
    engine::Ref<engine::Image> colorChangeImage;
    engine::Color normalColor;
    engine::Color warningColor;
    float targetPercent = 0;
    float currentPercent = -1;
    engine::Ref<engine::Image> targetPoleImage;
    engine::Ref<engine::Image> currentPoleImage;
    engine::Vector3 targetPoleStartLocalPosition{0, 0, 0};
    engine::Vector3 targetPoleEndLocalPosition{0, 0, 0};
    engine::Ref<engine::Transform> rotationPointer;
    engine::Vector3 targetRotationPointerStartRotation{0, 0, 0};
    engine::Vector3 targetRotationPointerEndRotation{0, 0, 0};
    engine::Ref<engine::Image> warningImage;
    float warningTimeLeft = 2;
    engine::Ref<UITween> warningTween;
    // The warning band, from x to y inclusive.
    engine::Vector2 warningFillValue{0, 0};
    float maxDelataSpeed = 100;
    UITween::Tweens upFillTweening;
    UITween::Tweens downFillTweening;

    static void Describe(engine::TypeBuilder<ImageSlot>& t);

    // Restarts the gauge from 0 against a new maximum and target mark.
    void Init(float max, float target);
    void FreshInfo(float currentValue, bool refreshImmediately);
    void FreshPercentInfo();
    void ToggleWarning(bool flag);
    // With the flag every tween of the set that is not running shows; without it every running one
    // jumps to its hidden values.
    static void ToggleFillTweening(const UITween::Tweens& tweens, bool flag);
    void Update() override;

private:
    // The value as a fraction of the maximum, 0..1; a gauge without a maximum, or a value that is no
    // number, shows nothing.
    float PercentOf(float value) const;
    void FreshText();
};

} // namespace parkgame
