/*
 * Provides a tab button that reports presses and shows a selected or unselected look. The two are
 * separate: InvokeClickEvent only raises the event with the button itself, and the look changes
 * when the owner calls SetButtonStateView. In the more-games window that call comes from
 * ChangeToTap, after the pressed button has been matched to its tab.
 */
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace parkgame {

// Declared ahead because the event alias below names the class before its definition.
class PromotMoregameTapButton;

// Raised by a tab button with the button.
using PromotMoregameTapButtonEvent = engine::Event<PromotMoregameTapButton*>;

// The button of one tab of the more-games window: raises its event when pressed and shows whether its tab
// is the one shown.
class PromotMoregameTapButton : public engine::Behaviour {
    ENGINE_COMPONENT(PromotMoregameTapButton, engine::Behaviour)
public:
    PromotMoregameTapButtonEvent onClickEvent;
    engine::Ref<engine::Image> stateImage;
    std::shared_ptr<engine::Sprite> onStateSprite;
    std::shared_ptr<engine::Sprite> offStateSprite;
    engine::Ref<engine::Text> stateLable;
    // Both label colours start as the same opaque white, so the label looks alike in both states
    // until one is configured.
    engine::Color onStateLableColor{1, 1, 1, 1};
    engine::Color offStateLableColor{1, 1, 1, 1};

    static void Describe(engine::TypeBuilder<PromotMoregameTapButton>& t) {
        t.field("onClickEvent", &PromotMoregameTapButton::onClickEvent)
            .field("stateImage", &PromotMoregameTapButton::stateImage)
            .field("onStateSprite", &PromotMoregameTapButton::onStateSprite)
            .field("offStateSprite", &PromotMoregameTapButton::offStateSprite)
            .field("stateLable", &PromotMoregameTapButton::stateLable)
            .field("onStateLableColor", &PromotMoregameTapButton::onStateLableColor)
            .field("offStateLableColor", &PromotMoregameTapButton::offStateLableColor)
            .op("InvokeClickEvent", &PromotMoregameTapButton::InvokeClickEvent);
    }

    void InvokeClickEvent() { onClickEvent.Invoke(this); }
    // The image and the label are each optional; a button with only one of them still shows its
    // state through that one.
    void SetButtonStateView(bool on) {
        if (stateImage) {
            stateImage->setSprite(on ? onStateSprite : offStateSprite);
        }
        if (stateLable) {
            stateLable->color = on ? onStateLableColor : offStateLableColor;
        }
    }
};

} // namespace parkgame
