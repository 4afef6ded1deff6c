/*
 * Applies a car's saved record to its materials and its CarController, and changes the
 * controller's limits between driving and cleaning. FreashPartyBusSurface runs at the start and is
 * registered on the event hub for later changes. It leaves the upgraded top speed in maxSpeed,
 * which ChangeMode puts back when cleaning ends. Update sets the wheels' grip every frame,
 * whichever mode is on.
 */
#include "src/game/PartyBus.h"

#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "packages/eventhub/EventHub.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/SweeperAnimatCtrl.h"

namespace parkgame {

namespace {

// Forward friction stiffness while "Jump" is not held.
constexpr float kGrip = 1.75f;
// The reverse top speed after cleaning, whatever the template set.
constexpr float kReverseSpeed = 30;

// Puts the item's texture on the material; a missing item or texture leaves the material as it is.
void ApplyTexture(const std::shared_ptr<engine::Material>& material, const std::shared_ptr<GDEItemData>& item,
                  const std::string& carName, const char* what) {
    if (!material) {
        return;
    }
    // A missing record or texture is only logged, so the car keeps its look and the refresh goes
    // on.
    if (GDEDataExtensions::IsNullOrEmpty(item.get())) {
        engine::Debug::LogWarning("The car " + carName + " has no " + what + " record; its texture stays");
        return;
    }
    const std::string path = "CarTex/" + item->resouce();
    auto texture = engine::Resources::Load<engine::Texture2D>(path);
    if (!texture) {
        engine::Debug::LogWarning("The " + std::string(what) + " texture " + path + " of the car " + carName +
                                  " is missing; its texture stays");
        return;
    }
    material->SetTexture("_MainTex", texture);
}

} // namespace

void PartyBus::Describe(engine::TypeBuilder<PartyBus>& t) {
    t.field("body", &PartyBus::body)
        .field("wheel", &PartyBus::wheel)
        .field("CarName", &PartyBus::CarName)
        .field("fstiffness", &PartyBus::fstiffness)
        .field("maxSpeed", &PartyBus::maxSpeed)
        .field("clearSpeed", &PartyBus::clearSpeed)
        .field("sweeper", &PartyBus::sweeper)
        .field("sweeperanimate", &PartyBus::sweeperanimate)
        .op("FreashPartyBusSurface", &PartyBus::FreashPartyBusSurface)
        .op("ChangeMode", &PartyBus::ChangeMode);
}

carcontroller::CarController* PartyBus::car() {
    // The lookup happens once and an empty result is remembered too, so the controller must be on
    // the object before the first call.
    if (!carLooked_) {
        _car = GetComponent<carcontroller::CarController>();
        carLooked_ = true;
    }
    return _car.get();
}

void PartyBus::Start() {
    FreashPartyBusSurface();
    eventhub::EventHub::Default()->AddObserver(this, "FreashPartyBusSurface");
}

void PartyBus::FreashPartyBusSurface() {
    std::shared_ptr<GDECarData> record = GDEDataExtensions::TryGetCustom<GDECarData>(CarName);
    // Without a record nothing is changed: textures, steering and maxSpeed keep their values.
    if (GDEDataExtensions::IsNullOrEmpty(record.get())) {
        engine::Debug::LogWarning("No car record " + CarName + " for the car " + gameObject()->name());
        return;
    }
    // The textures come before the controller test, so a car without a controller is still
    // dressed.
    ApplyTexture(body, record->nowpaint(), CarName, "paint");
    ApplyTexture(wheel, record->nowwheel(), CarName, "wheel");
    carcontroller::CarController* controller = car();
    if (controller == nullptr) {
        return;
    }
    const float level = static_cast<float>(record->nowLevel());
    controller->steerAngle = record->handl() + record->handlAdd() * level;
    // Each level adds a fixed step to the base value: a speed of 40 with a step of 2 gives 46 at
    // level 3. Steering above works the same way.
    controller->maxSpeed = record->speed() + record->speedAdd() * level;
    maxSpeed = controller->maxSpeed;
}

void PartyBus::ChangeMode(bool isClear) {
    carcontroller::CarController* controller = car();
    // The sweeper is switched before the controller test, so it follows the mode even on a car
    // without a controller.
    if (sweeper) {
        sweeper->SetActive(isClear);
    }
    if (controller == nullptr) {
        return;
    }
    if (!isClear) {
        controller->maxSpeed = maxSpeed;
        controller->maxReverseSpeed = kReverseSpeed;
        return;
    }
    controller->maxSpeed = clearSpeed;
    controller->maxReverseSpeed = clearSpeed;
    if (engine::Rigidbody* rigidbody = controller->rigidbody()) {
        const engine::Vector3 velocity = rigidbody->velocity();
        engine::Debug::Log("Clean mode from speed " + engine::text::ToString(glm::length(velocity)));
        // Stops the car along the ground but keeps its vertical speed, so a fall goes on: (6, -1,
        // 8) becomes (0, -1, 0).
        rigidbody->setVelocity({0, velocity.y, 0});
    }
}

void PartyBus::Update() {
    carcontroller::CarController* controller = car();
    if (controller == nullptr) {
        return;
    }
    const float stiffness = virtualinput::VirtualInput::GetButton("Jump") ? fstiffness : kGrip;
    for (engine::WheelCollider* wheelCollider : controller->wheels()) {
        if (wheelCollider == nullptr) {
            continue;
        }
        // Only the stiffness is replaced; the rest of the curve is written back as it was read.
        // Setting it every frame brings the normal grip back as soon as "Jump" is released.
        engine::WheelFrictionCurve curve = wheelCollider->forwardFriction();
        curve.stiffness = stiffness;
        wheelCollider->setForwardFriction(curve);
    }
}

} // namespace parkgame
