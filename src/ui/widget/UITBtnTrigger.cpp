/*
 * Turns pointer events into named tween calls: each handler compares its own event with the
 * configured type, and only the matching one runs Trigger.
 */
#include "src/ui/widget/UITBtnTrigger.h"

#include "src/ui/widget/UITween.h"

namespace parkgame::Orvane::Widget {

void UITBtnTrigger::Describe(engine::TypeBuilder<UITBtnTrigger>& t) {
    t.field("type", &UITBtnTrigger::type)
        .field("useShow", &UITBtnTrigger::useShow)
        .field("ids", &UITBtnTrigger::ids)
        .op("Trigger", &UITBtnTrigger::Trigger);
}

void UITBtnTrigger::Trigger() {
    for (const std::string& id : ids) {
        // The true turns off the state check, so a tween already shown or hidden plays again on a
        // repeated press.
        useShow ? UITween::ShowTween(id, true) : UITween::HideTween(id, true);
    }
}

void UITBtnTrigger::OnPointerDown(engine::PointerEventData&) {
    if (type == UITweenButtonEventType::OnDown) {
        Trigger();
    }
}

void UITBtnTrigger::OnPointerUp(engine::PointerEventData&) {
    if (type == UITweenButtonEventType::OnUp) {
        Trigger();
    }
}

void UITBtnTrigger::OnPointerClick(engine::PointerEventData&) {
    if (type == UITweenButtonEventType::OnClick) {
        Trigger();
    }
}

} // namespace parkgame::Orvane::Widget
