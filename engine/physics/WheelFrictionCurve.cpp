#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float amount = std::fabs(slip);
    float grip = asymptoteValue;
    if (amount < extremumSlip) {
        // Rises steeply from no slip and levels off at the extremum.
        const float t = amount / extremumSlip;
        grip = extremumValue * t * (2 - t);
    } else if (amount < asymptoteSlip) {
        const float t = (amount - extremumSlip) / (asymptoteSlip - extremumSlip);
        grip = extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
    }
    return grip * stiffness;
}

} // namespace engine
