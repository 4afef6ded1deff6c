/*
 * Keeps a list of toggles and makes their states exclusive through their own setters. Control runs
 * both ways: a toggle that turns on calls NotifyToggleOn, which switches off the others, and each
 * of these asks AnyTogglesOn whether it may go off. Registration order decides which toggle counts
 * as first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.op("SetAllTogglesOff", [](ToggleGroup& group) { group.SetAllTogglesOff(); });
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& each) { return !each; });
    // A toggle can register both when its group is set and when it is enabled, so a second entry
    // is refused.
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&toggle](const Ref<Toggle>& each) { return each.get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& each) { return !each || each.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A copy is walked because listeners may register or unregister toggles, which would
    // invalidate iterators into toggles_.
    std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& other : toggles) {
        if (!other || other.get() == &toggle) {
            continue;
        }
        if (sendCallback) {
            other->setIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle && toggle->isOn()) {
            on.push_back(toggle.get());
        }
    }
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    std::vector<Toggle*> on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = allowSwitchOff;
    // A toggle refuses to go off as the last one while this is false, so it is lifted for the loop
    // and put back afterwards.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& toggle : toggles) {
        if (!toggle) {
            continue;
        }
        if (sendCallback) {
            toggle->setIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Ref<Toggle>& each) { return !each; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->setIsOn(true);
        return;
    }
    std::vector<Toggle*> on = ActiveToggles();
    // Starts at 1 to spare the first: if the second and third toggles are on, the second stays on
    // and the third goes off.
    for (std::size_t i = 1; i < on.size(); ++i) {
        on[i]->setIsOn(false);
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

} // namespace engine
