#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "packages/carcontroller/CarController.h"

namespace parkgame {

class SweeperAnimatCtrl;

// The game's part of a player car: it dresses the car in its record's paint and wheels, gives it its
// upgraded top speed and steering, switches it between driving and cleaning, and holds the wheels'
// grip harder while "Jump" is held.
class PartyBus : public engine::Behaviour {
    ENGINE_COMPONENT(PartyBus, engine::Behaviour)
public:
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> wheel;
    std::string CarName = "car1";
    // Forward friction stiffness of the four wheels while "Jump" is held.
    float fstiffness = 3;
    // The upgraded top speed, taken back when cleaning ends.
    float maxSpeed = 50;
    // Top speed both ways while cleaning.
    float clearSpeed = 10;
    engine::Ref<engine::GameObject> sweeper;
    engine::Ref<SweeperAnimatCtrl> sweeperanimate;

    static void Describe(engine::TypeBuilder<PartyBus>& t);

    carcontroller::CarController* car();
    void FreashPartyBusSurface();
    void ChangeMode(bool isClear);

    void Start() override;
    void Update() override;

private:
    engine::Ref<carcontroller::CarController> _car;
    bool carLooked_ = false;
};

} // namespace parkgame
