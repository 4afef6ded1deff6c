#pragma once

namespace carcontroller {

// What drives a car in the physics steps that follow, as whoever reads the player's controls sets it.
struct CarInput {
    // -1 full reverse to 1 full throttle.
    float throttle = 0;
    // -1 full left to 1 full right.
    float steering = 0;
    bool handBrake = false;
};

} // namespace carcontroller
