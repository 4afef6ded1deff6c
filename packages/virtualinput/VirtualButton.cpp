/*
 * Turns presses and releases into held, down and up readings by comparing remembered frame numbers
 * with the current one.
 */
#include "packages/virtualinput/VirtualButton.h"

#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"

namespace virtualinput {

bool VirtualButton::registered() const {
    return VirtualInput::FindButton(name_).get() == this;
}

void VirtualButton::Press() {
    if (held_) {
        return;
    }
    held_ = true;
    pressedFrame_ = engine::Time::frameCount();
}

void VirtualButton::Release() {
    if (!held_) {
        return;
    }
    held_ = false;
    releasedFrame_ = engine::Time::frameCount();
}

bool VirtualButton::down() const {
    // Pressed in frame 10, it reads down in frame 11 only; without the first test, the initial -1
    // would match frame 0.
    return pressedFrame_ >= 0 && pressedFrame_ + 1 == engine::Time::frameCount();
}

bool VirtualButton::up() const {
    return releasedFrame_ >= 0 && releasedFrame_ + 1 == engine::Time::frameCount();
}

} // namespace virtualinput
