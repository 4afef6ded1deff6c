#pragma once

#include <string>

namespace virtualinput {

// An axis that an on-screen control sets (a pedal, a tilt, a stick), read by name through VirtualInput while it
// is registered there. The value changes at once, with no ramp, and holds until it is set again.
class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float value() const { return value_; }
    // Any finite value; it is not clamped (a tilt may read beyond 1). A value that is not finite is reported
    // and the axis keeps its value.
    void setValue(float value);
    // This very one is what VirtualInput holds under its name.
    bool registered() const;

private:
    std::string name_;
    float value_ = 0;
};

} // namespace virtualinput
