#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A tutorial overlay: it holds game time frozen while it shows, and a tap dismisses it once it has
// been read for a second; its buttons can start the cleaning mode change instead.
class Tip : public engine::Behaviour {
    ENGINE_COMPONENT(Tip, engine::Behaviour)
public:
    bool readOver = false;
    bool TouchDispose = true;

    static void Describe(engine::TypeBuilder<Tip>& t);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons: switch the HUD's mode toggle on (ChangeMode) or off (ChangeMode2) and close.
    void ChangeMode();
    void ChangeMode2();

private:
    void SetModeToggle(bool on);
    void Dispose();
};

} // namespace parkgame
