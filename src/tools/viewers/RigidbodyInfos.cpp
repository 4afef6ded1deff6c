/*
 * Samples speeds from a car controller and a rigidbody in Update, and OnGUI prints the stored
 * numbers. The two sources are independent, so either can be missing, and its numbers then stay at
 * their last values. Sampling goes on while the display is switched off.
 */
#include "src/tools/viewers/RigidbodyInfos.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

#include "engine/gui/GuiLayout.h"
#include "engine/text/NumberFormat.h"

namespace parkgame {

void RigidbodyInfos::Describe(engine::TypeBuilder<RigidbodyInfos>& t) {
    t.field("targetCar", &RigidbodyInfos::targetCar)
        .field("controlv2Speed", &RigidbodyInfos::controlv2Speed)
        .field("controlv2MaxSpeed", &RigidbodyInfos::controlv2MaxSpeed)
        .field("targetRigidbody", &RigidbodyInfos::targetRigidbody)
        .field("tempSpeed", &RigidbodyInfos::tempSpeed)
        .field("showGUIInfo", &RigidbodyInfos::showGUIInfo);
}

// Looks for both components on this same object; either reference can be pointed elsewhere
// afterwards.
void RigidbodyInfos::Reset() {
    targetCar = GetComponent<carcontroller::CarController>();
    targetRigidbody = GetComponent<engine::Rigidbody>();
}

void RigidbodyInfos::Update() {
    if (targetCar) {
        controlv2Speed = targetCar->speed();
        controlv2MaxSpeed = targetCar->maxSpeed;
    }
    if (targetRigidbody) {
        // The factor turns metres per second into km/h, so 10 becomes 36. The length covers all
        // three axes, so falling counts as speed too.
        tempSpeed = glm::length(targetRigidbody->velocity()) * 3.6f;
    }
}

void RigidbodyInfos::OnGUI() {
    // Leaving before BeginVertical keeps the layout calls paired.
    if (!showGUIInfo) {
        return;
    }
    engine::GuiLayout::BeginVertical();
    // Empty labels serve as spacing and push the text down the screen.
    for (int blank = 0; blank < 3; ++blank) {
        engine::GuiLayout::Label("");
    }
    engine::GuiLayout::TextArea("V2 Speed:" + engine::text::FormatFixed(controlv2Speed, 1));
    engine::GuiLayout::TextArea("V2 Max Speed:" + engine::text::FormatFixed(controlv2MaxSpeed, 1));
    for (int blank = 0; blank < 2; ++blank) {
        engine::GuiLayout::Label("");
    }
    engine::GuiLayout::TextArea("Real Speed:" + engine::text::FormatFixed(tempSpeed, 1));
    engine::GuiLayout::EndVertical();
}

} // namespace parkgame
