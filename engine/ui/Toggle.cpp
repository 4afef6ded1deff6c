/*
 * Keeps an on/off state that a toggle group can overrule. State changes go through Set, which
 * stores the wish, lets the group act on it, updates the graphic and notifies last. Enabling and
 * disabling also enter the toggle in its group and take it out.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    // Data sets the state without calling the listeners, as a saved state is no change.
    t.property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group_)
        .field("onValueChanged", &Toggle::onValueChanged);
    t.op("setIsOn", &Toggle::setIsOn).op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::Set(bool on, bool notify) {
    bool before = isOn_;
    isOn_ = on;
    ToggleGroup* owner = group_.get();
    if (owner != nullptr && owner->isActiveAndEnabled() && IsActive()) {
        // isOn_ is already written, so AnyTogglesOn judges the new state: switching off the last
        // one is undone here unless the group allows it.
        if (isOn_ || (!owner->AnyTogglesOn() && !owner->allowSwitchOff)) {
            isOn_ = true;
            owner->NotifyToggleOn(*this, notify);
        }
    }
    ShowState();
    // Compared with the state at entry, so a switch-off that was undone calls no listener.
    if (notify && isOn_ != before) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::ShowState() {
    if (graphic) {
        graphic->setControlAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_) {
        group_->UnregisterToggle(*this);
    }
    group_ = group;
    // An inactive toggle is not entered now; OnEnable does that later.
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    setIsOn(!isOn_);
}

void Toggle::Start() {
    ShowState();
}

void Toggle::OnEnable() {
    if (group_) {
        group_->RegisterToggle(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) {
        group_->UnregisterToggle(*this);
    }
}

} // namespace engine
