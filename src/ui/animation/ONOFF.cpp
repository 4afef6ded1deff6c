/*
 * Polls the toggle on each update and writes to an image only when its enabled state differs from
 * the wanted one.
 */
#include "src/ui/animation/ONOFF.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void ONOFF::Start() {
    toggle = gameObject()->GetComponent<engine::Toggle>();
}

void ONOFF::Update() {
    if (!toggle) {
        return;
    }
    const bool isOn = toggle->isOn();
    if (on && on->enabled() != isOn) {
        on->setEnabled(isOn);
    }
    if (off && off->enabled() == isOn) {
        off->setEnabled(!isOn);
    }
}

} // namespace parkgame
