/*
 * Shifts the object along its local z by speed times the time step, so 0.1 means a tenth of a unit
 * per second.
 */
#include "src/tools/scripts/MoveCube.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace parkgame {

void MoveCube::FixedUpdate() {
    transform()->Translate({0, 0, speed * engine::Time::deltaTime()}, engine::Space::Self);
}

} // namespace parkgame
