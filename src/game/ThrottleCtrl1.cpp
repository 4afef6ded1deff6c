/*
 * Sets the virtual axis called `Name` positive or negative on a press and to zero on release.
 */
#include "src/game/ThrottleCtrl1.h"

#include "packages/virtualinput/VirtualInput.h"

namespace parkgame {

void ThrottleCtrl1::Describe(engine::TypeBuilder<ThrottleCtrl1>& t) {
    t.field("gears", &ThrottleCtrl1::gears)
        .field("Name", &ThrottleCtrl1::Name)
        .op("OnThrottleDown", &ThrottleCtrl1::OnThrottleDown)
        .op("OnThrottleUp", &ThrottleCtrl1::OnThrottleUp);
}

void ThrottleCtrl1::OnThrottleDown() {
    // The gear is read only at the press, so switching it while the pedal is held waits for the
    // next one. Without a toggle the axis goes negative.
    if (gears && gears->isOn()) {
        virtualinput::VirtualInput::SetAxisPositive(Name);
    } else {
        virtualinput::VirtualInput::SetAxisNegative(Name);
    }
}

void ThrottleCtrl1::OnThrottleUp() {
    virtualinput::VirtualInput::SetAxisZero(Name);
}

} // namespace parkgame
