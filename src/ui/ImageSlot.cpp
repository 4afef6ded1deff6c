/*
 * Drives a gauge from two fractions of maxSlot: targetPercent, where the value stands, and
 * currentPercent, what is drawn. FreshInfo sets the first and updates the target fill and pole at
 * once; Update then moves the second towards it frame by frame, and FreshPercentInfo redraws the
 * text, fill, pole, colour and pointer from it. Init sets the maximum that the fractions depend
 * on, so it belongs before FreshInfo.
 */
#include "src/ui/ImageSlot.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Vectors.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"

namespace parkgame {

void ImageSlot::Describe(engine::TypeBuilder<ImageSlot>& t) {
    t.field("head", &ImageSlot::head)
        .field("middle", &ImageSlot::middle)
        .field("trail", &ImageSlot::trail)
        .field("onlyShowPercent", &ImageSlot::onlyShowPercent)
        .field("onlyShowTotal", &ImageSlot::onlyShowTotal)
        .field("onlyShowCurrent", &ImageSlot::onlyShowCurrent)
        .field("text", &ImageSlot::text)
        .field("strFormat", &ImageSlot::strFormat)
        .field("maxSlot", &ImageSlot::maxSlot)
        .field("targetSlot", &ImageSlot::targetSlot)
        .field("currentSlot", &ImageSlot::currentSlot)
        .field("currentImage", &ImageSlot::currentImage)
        .field("currentTargetImage", &ImageSlot::currentTargetImage)
        .field("targetMaxImage", &ImageSlot::targetMaxImage)
        .field("colorChangeImage", &ImageSlot::colorChangeImage)
        .field("normalColor", &ImageSlot::normalColor)
        .field("warningColor", &ImageSlot::warningColor)
        .field("targetPercent", &ImageSlot::targetPercent)
        .field("currentPercent", &ImageSlot::currentPercent)
        .field("targetPoleImage", &ImageSlot::targetPoleImage)
        .field("currentPoleImage", &ImageSlot::currentPoleImage)
        .field("targetPoleStartLocalPosition", &ImageSlot::targetPoleStartLocalPosition)
        .field("targetPoleEndLocalPosition", &ImageSlot::targetPoleEndLocalPosition)
        .field("rotationPointer", &ImageSlot::rotationPointer)
        .field("targetRotationPointerStartRotation", &ImageSlot::targetRotationPointerStartRotation)
        .field("targetRotationPointerEndRotation", &ImageSlot::targetRotationPointerEndRotation)
        .field("warningImage", &ImageSlot::warningImage)
        .field("warningTimeLeft", &ImageSlot::warningTimeLeft)
        .field("warningTween", &ImageSlot::warningTween)
        .field("warningFillValue", &ImageSlot::warningFillValue)
        .field("maxDelataSpeed", &ImageSlot::maxDelataSpeed)
        .field("upFillTweening", &ImageSlot::upFillTweening)
        .field("downFillTweening", &ImageSlot::downFillTweening);
}

float ImageSlot::PercentOf(float value) const {
    // Written as a negation so that a maximum that is not a number also gives 0. With a maximum of
    // 120, a value of 30 gives 0.25 and 150 is clamped to 1.
    if (!(maxSlot > 0)) {
        return 0;
    }
    float percent = value / maxSlot;
    // A NaN must not get through: it equals nothing, itself included, so Update would never see
    // the gauge as settled.
    return std::isnan(percent) ? 0.0f : engine::Math::Clamp01(percent);
}

void ImageSlot::Init(float max, float target) {
    // The maximum and the target are stored first because PercentOf divides by the one and the
    // text drawn by FreshInfo shows the other.
    maxSlot = max;
    currentSlot = 0;
    targetSlot = target;
    if (targetMaxImage) {
        targetMaxImage->setFillAmount(PercentOf(target));
    }
    FreshInfo(0, true);
}

void ImageSlot::FreshInfo(float currentValue, bool refreshImmediately) {
    currentSlot = currentValue;
    targetPercent = PercentOf(currentValue);
    if (currentTargetImage) {
        currentTargetImage->setFillAmount(targetPercent);
    }
    if (targetPoleImage) {
        targetPoleImage->transform()->setLocalPosition(
            engine::Vectors::Lerp(targetPoleStartLocalPosition, targetPoleEndLocalPosition, targetPercent));
    }
    // An immediate refresh skips the movement; otherwise the drawn percent stays where it is and
    // Update brings it along.
    if (refreshImmediately) {
        currentPercent = targetPercent;
        FreshPercentInfo();
    }
}

void ImageSlot::FreshPercentInfo() {
    FreshText();
    if (currentImage) {
        currentImage->setFillAmount(currentPercent);
    }
    if (currentPoleImage) {
        currentPoleImage->transform()->setLocalPosition(
            engine::Vectors::Lerp(targetPoleStartLocalPosition, targetPoleEndLocalPosition, currentPercent));
    }
    if (colorChangeImage) {
        colorChangeImage->color = engine::Color::Lerp(normalColor, warningColor, currentPercent);
    }
    if (rotationPointer) {
        rotationPointer->setLocalEulerAngles(engine::Vectors::Lerp(targetRotationPointerStartRotation,
                                                                   targetRotationPointerEndRotation, currentPercent));
    }
}

// When several flags are set, percent wins over current and current over total. The percent case
// formats the fraction 0..1 itself. With no flag and the default strings, a value of 30 against a
// target of 120 reads "30/120t".
void ImageSlot::FreshText() {
    if (!text) {
        return;
    }
    auto format = [this](float value) { return engine::text::ToString(value, strFormat); };
    if (onlyShowPercent) {
        text->setText(format(currentPercent) + trail);
    } else if (onlyShowCurrent) {
        text->setText(format(currentSlot) + trail);
    } else if (onlyShowTotal) {
        text->setText(format(targetSlot) + trail);
    } else {
        text->setText(head + format(currentSlot) + middle + format(targetSlot) + trail);
    }
}

void ImageSlot::ToggleWarning(bool flag) {
    if (!warningImage) {
        return;
    }
    engine::Transform* mark = warningImage->transform();
    engine::Vector3 scale = flag ? engine::Vectors::one() : engine::Vectors::zero();
    // Update calls this each frame, so the scale is written only when it differs.
    if (!engine::Vectors::Equal(mark->localScale(), scale)) {
        mark->setLocalScale(scale);
    }
    // Time counts down only inside the band, and leaving it pauses the count. With the default of
    // 2 seconds, 1.5 seconds in one visit and 0.5 in a later one bring the tween on.
    if (!flag || warningTimeLeft <= 0) {
        return;
    }
    // The countdown never restarts, so the warning tween plays once per gauge.
    warningTimeLeft -= engine::Time::deltaTime();
    if (warningTimeLeft <= 0 && warningTween && !warningTween->isTweening) {
        warningTween->Show();
    }
}

void ImageSlot::ToggleFillTweening(const UITween::Tweens& tweens, bool flag) {
    for (const engine::Ref<UITween>& tween : tweens) {
        // Tweens already in the wanted state are skipped, so the calls from Update on successive
        // frames don't restart a running one.
        if (!tween || tween->isTweening == flag) {
            continue;
        }
        if (flag) {
            tween->Show();
        } else {
            tween->SetHide();
        }
    }
}

void ImageSlot::Update() {
    // The band is tested against the percent drawn so far, before this frame's step.
    ToggleWarning(currentPercent >= warningFillValue.x && currentPercent <= warningFillValue.y);
    // currentPercent starts at -1, outside the 0..1 range, so a gauge that was never filled still
    // differs from its target and is drawn once Update runs.
    if (currentPercent == targetPercent) {
        ToggleFillTweening(upFillTweening, false);
        ToggleFillTweening(downFillTweening, false);
        return;
    }
    // The speed is in fractions of the full gauge per second: 0.5 takes 2 seconds from empty to
    // full, while the default of 100 covers the whole range within a hundredth of a second.
    currentPercent =
        engine::Math::MoveTowards(currentPercent, targetPercent, maxDelataSpeed * engine::Time::deltaTime());
    FreshPercentInfo();
    ToggleFillTweening(targetPercent < currentPercent ? downFillTweening : upFillTweening, true);
}

} // namespace parkgame
