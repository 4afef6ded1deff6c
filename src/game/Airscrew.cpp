#include "src/game/Airscrew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace parkgame {

namespace {
// The rotor reaches full speed a little before full power.
constexpr float kPowerToSpeed = 1.1f;
} // namespace

void Airscrew::Describe(engine::TypeBuilder<Airscrew>& t) {
    t.field("maxSpeed", &Airscrew::maxSpeed).field("helicopter", &Airscrew::helicopter);
}

void Airscrew::Start() {
    // A rotor set up with its helicopter keeps it when the hierarchy's root is something else (a level).
    if (auto* found = transform()->root()->GetComponent<Helicopter>()) {
        helicopter = found;
    }
}

void Airscrew::Update() {
    if (!helicopter) {
        nowSpeed = 0;
        return;
    }
    nowSpeed = engine::Math::Clamp01(helicopter->powerValue * kPowerToSpeed) * maxSpeed;
    transform()->Rotate(engine::Vector3(0, 0, 1), nowSpeed * engine::Time::deltaTime());
}

} // namespace parkgame
