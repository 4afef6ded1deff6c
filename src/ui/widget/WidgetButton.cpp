/*
 * Connects a button to the panel stack: a press waits for the delay, then pushes the configured
 * panel or pops the stack. A state item, if set, is refreshed in every Update from whether that
 * panel is on top, so it also follows changes made elsewhere.
 */
#include "src/ui/widget/WidgetButton.h"

#include "packages/tween/Tweens.h"
#include "src/ui/widget/WidgetManager.h"

namespace parkgame {

using Orvane::Widget::WidgetManager;

void WidgetButton::Describe(engine::TypeBuilder<WidgetButton>& t) {
    t.field("togglePushAndPopClick", &WidgetButton::togglePushAndPopClick)
        .field("actionDelayTime", &WidgetButton::actionDelayTime)
        .field("button", &WidgetButton::button)
        .field("widgetStateItem", &WidgetButton::widgetStateItem)
        .field("widgetData", &WidgetButton::widgetData)
        .op("OnButtonClickWithDelay", &WidgetButton::OnButtonClickWithDelay)
        .op("OnButtonClick", &WidgetButton::OnButtonClick)
        .op("OnPushClick", &WidgetButton::OnPushClick)
        .op("OnPopClick", &WidgetButton::OnPopClick);
}

void WidgetButton::Start() {
    if (button) {
        // The listener may outlive this component, so it captures a reference that it can test
        // instead of a bare this.
        engine::Ref<WidgetButton> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnButtonClickWithDelay();
            }
        });
    }
}

void WidgetButton::Update() {
    if (widgetStateItem) {
        widgetStateItem->SetChoosed(CheckTopWidget(widgetData.id));
    }
}

void WidgetButton::OnButtonClickWithDelay() {
    engine::Ref<WidgetButton> self(this);
    // Each press schedules its own call, and push or pop is decided when that call runs, by the
    // stack as it is then.
    tween::DelayedCall(
        actionDelayTime,
        [self] {
            if (self) {
                self->OnButtonClick();
            }
        },
        true);
}

void WidgetButton::OnButtonClick() {
    if (togglePushAndPopClick && CheckTopWidget(widgetData.id)) {
        OnPopClick();
        return;
    }
    OnPushClick();
}

void WidgetButton::OnPushClick() {
    widgetData.Push();
}

void WidgetButton::OnPopClick() {
    WidgetManager* manager = WidgetManager::Instance();
    // This pops whatever panel is on top; the match with widgetData is tested in OnButtonClick,
    // not here.
    if (manager != nullptr && manager->nowStackSize() > 0) {
        manager->Pop(true);
    }
}

bool WidgetButton::CheckTopWidget(Orvane::Widget::WidgetName id) {
    WidgetManager* manager = WidgetManager::Instance();
    return manager != nullptr && manager->CheckTopWidget(id);
}

} // namespace parkgame
