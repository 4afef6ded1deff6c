#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control. A click flips it; its graphic (the check mark) shows while it is on. In a
// group, turning one on turns the others off, and the last one on stays on unless the group
// allows all off. `onValueChanged` is called when the state changes, never when it stays.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    static void Describe(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
