#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace parkgame {

// A place where the on-foot avatar gets into `car` (V) and out of it again (C), each behind a 1 s fade to
// black. It switches the vehicle's control and posts "RideCar" or "UnRideCar" with itself under the key
// "RideCar". V acts while the avatar stands inside; C while its vehicle is ridden, or, for a trigger without
// a vehicle, while the player's car stands in it and cannot be driven.
class RideTriger : public engine::Behaviour {
    ENGINE_COMPONENT(RideTriger, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> car;
    // A collider is inside the trigger.
    bool havePeople = false;

    static void Describe(engine::TypeBuilder<RideTriger>& t);

    void DoRide();
    void DoUnRide();
    // The keys may act now: the avatar is inside (ride) or the ride can end here (unride).
    bool CanRide() const;
    bool CanUnRide() const;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SetInUse(bool inUse) const;
    void Post(const char* name);
    bool Holds(bool (*test)(const engine::GameObject&)) const;
    void Fade(const char* operation);

    std::vector<engine::Ref<engine::Collider>> inside_;
    bool ridden_ = false;
    // The driver got out of the parked car here: a trigger without a vehicle has nothing to get back into.
    bool driverLeft_ = false;
};

// The same trigger, placed where the avatar goes up into a vehicle.
class GoUpTriger : public RideTriger {
    ENGINE_COMPONENT(GoUpTriger, RideTriger)
public:
    static void Describe(engine::TypeBuilder<GoUpTriger>&) {}
};

} // namespace parkgame
