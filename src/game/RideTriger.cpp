/*
 * Turns key presses at a trigger volume into getting in and out of a vehicle. The enter and exit
 * callbacks keep the list of colliders inside, Update checks it through CanRide and CanUnRide, and
 * a fade is started with the name of the operation to run. DoRide and DoUnRide then switch the
 * vehicle, update the ride state and post the event, in that order.
 */
#include "src/game/RideTriger.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/carcontroller/CarController.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/Helicopter.h"
#include "src/game/HeroPlayer.h"
#include "src/game/Player.h"
#include "src/game/VehicleController.h"
#include "src/shell/FadeEffect.h"

namespace parkgame {

namespace {
constexpr float kFadeSeconds = 1;

// An inactive avatar does not count, even if its collider is still listed.
bool IsAvatar(const engine::GameObject& object) {
    return object.activeInHierarchy() &&
           (object.GetComponentInParent<Player>() != nullptr || object.GetComponentInParent<HeroPlayer>() != nullptr);
}

bool IsParkedCar(const engine::GameObject& object) {
    const auto* car = object.GetComponentInParent<carcontroller::CarController>();
    return car != nullptr && !car->canDrive;
}
} // namespace

void RideTriger::Describe(engine::TypeBuilder<RideTriger>& t) {
    t.field("car", &RideTriger::car)
        .field("havePeople", &RideTriger::havePeople)
        .op("DoRide", &RideTriger::DoRide)
        .op("DoUnRide", &RideTriger::DoUnRide);
}

// The list can hold references whose collider is gone, so each one is tested before its object is
// used.
bool RideTriger::Holds(bool (*test)(const engine::GameObject&)) const {
    return std::any_of(inside_.begin(), inside_.end(), [test](const engine::Ref<engine::Collider>& collider) {
        return collider && test(*collider->gameObject());
    });
}

bool RideTriger::CanRide() const {
    return car && !ridden_ && Holds(IsAvatar);
}

bool RideTriger::CanUnRide() const {
    // Without a vehicle of its own the trigger lets the driver out of the parked car once.
    return car ? ridden_ : !driverLeft_ && Holds(IsParkedCar);
}

// The operation is passed by name and has to match one registered in Describe.
void RideTriger::Fade(const char* operation) {
    FadeEffect::DoFade(kFadeSeconds, gameObject(), operation, 0);
    audiomanager::AudioManager::PlaySound("Ride");
}

void RideTriger::Update() {
    // A fade under way owns the keys: one press makes one ride.
    if (FadeEffect::single) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::V) && CanRide()) {
        Fade("DoRide");
    } else if (engine::Input::GetKeyDown(engine::KeyCode::C) && CanUnRide()) {
        Fade("DoUnRide");
    }
}

void RideTriger::SetInUse(bool inUse) const {
    if (!car) {
        return;
    }
    // A VehicleController takes precedence; the Helicopter is looked up only when there is none.
    if (auto* vehicle = car->GetComponent<VehicleController>()) {
        vehicle->isCanUse = inUse;
        return;
    }
    if (auto* helicopter = car->GetComponent<Helicopter>()) {
        helicopter->isCanUse = inUse;
        return;
    }
    engine::Debug::LogError("RideTriger: " + car->name() + " has no vehicle to ride", this);
}

void RideTriger::Post(const char* name) {
    eventhub::EventHub::Default()->PostNotification(this, name, {{"RideCar", engine::Value(this)}});
}

void RideTriger::DoRide() {
    SetInUse(true);
    ridden_ = true;
    Post("RideCar");
}

void RideTriger::DoUnRide() {
    SetInUse(false);
    ridden_ = false;
    // Becomes true only for a trigger without a vehicle, which blocks its next CanUnRide; with a
    // vehicle, ridden_ alone decides.
    driverLeft_ = !car;
    Post("UnRideCar");
}

void RideTriger::OnTriggerEnter(engine::Collider* other) {
    inside_.emplace_back(other);
    havePeople = true;
}

void RideTriger::OnTriggerExit(engine::Collider* other) {
    // Also drops references that have become empty, so they do not keep havePeople true.
    std::erase_if(inside_, [other](const engine::Ref<engine::Collider>& collider) {
        return !collider || collider.get() == other;
    });
    havePeople = !inside_.empty();
}

} // namespace parkgame
