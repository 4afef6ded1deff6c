/*
 * Turns by speed times frame time, so speed 10 takes 36 s a turn.
 */
#include "src/game/CameraRotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace parkgame {

void CameraRotate::Update() {
    transform()->Rotate(engine::Vector3(0, speed * engine::Time::deltaTime(), 0));
}

} // namespace parkgame
