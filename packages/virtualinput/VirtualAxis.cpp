/*
 * Stores the value of an on-screen axis and checks its registration by identity, so another axis
 * registered under the same name does not count.
 */
#include "packages/virtualinput/VirtualAxis.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "packages/virtualinput/VirtualInput.h"

namespace virtualinput {

bool VirtualAxis::registered() const {
    return VirtualInput::FindAxis(name_).get() == this;
}

void VirtualAxis::setValue(float value) {
    // NaN and infinities stop here, so readers only ever get finite values.
    if (!std::isfinite(value)) {
        engine::Debug::LogError("Virtual axis \"" + name_ + "\": " + engine::text::FormatFloat(value) +
                                " is no value for an axis; it keeps " + engine::text::FormatFloat(value_));
        return;
    }
    value_ = value;
}

} // namespace virtualinput
