#include "src/ui/ImageSlot.h"

#include "engine/core/Math.h"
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
        .field("maxDelataSpeed", &ImageSlot::maxDelataSpeed);
}

float ImageSlot::PercentOf(float value) const {
    return maxSlot > 0 ? engine::Math::Clamp01(value / maxSlot) : 0.0f;
}

void ImageSlot::Init(float max, float target) {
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
    if (refreshImmediately) {
        currentPercent = targetPercent;
        FreshPercentInfo();
    }
}

void ImageSlot::FreshPercentInfo() {
    if (text) {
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
    if (currentImage) {
        currentImage->setFillAmount(currentPercent);
    }
}

void ImageSlot::Update() {
    if (currentPercent == targetPercent) {
        return;
    }
    currentPercent =
        engine::Math::MoveTowards(currentPercent, targetPercent, maxDelataSpeed * engine::Time::deltaTime());
    FreshPercentInfo();
}

} // namespace parkgame
