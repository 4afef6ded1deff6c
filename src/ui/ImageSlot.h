#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace parkgame {

// An animated gauge: a value against a maximum, shown as a fill that moves towards the value and a
// text.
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
    float targetPercent = 0;
    float currentPercent = -1;
    float maxDelataSpeed = 100;

    static void Describe(engine::TypeBuilder<ImageSlot>& t);

    // Restarts the gauge from 0 against a new maximum and target mark.
    void Init(float max, float target);
    void FreshInfo(float currentValue, bool refreshImmediately);
    void FreshPercentInfo();
    void Update() override;

private:
    // The value as a fraction of the maximum; a gauge without a maximum shows nothing.
    float PercentOf(float value) const;
};

} // namespace parkgame
