#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

// Toggles of which at most one is on; with `allowSwitchOff` false, one of them always is.
class ToggleGroup : public Behaviour {
    ENGINE_COMPONENT(ToggleGroup, Behaviour)
public:
    static void Describe(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the first toggle on when none is and switching all off is not allowed; keeps only the
    // first one on when several are.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
