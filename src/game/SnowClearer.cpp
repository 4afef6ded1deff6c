/*
 * Runs the car's cleaner from two per-frame jobs: the spray is moved to its place by the car, and
 * a timer decides when the next piece of cleared strip is laid. Each timer step brings the two
 * edge points to the ground, adds a mark that is passed the last one's index, and then starts or
 * stops the particles. ToggleClearer ends or restarts that strip. The trigger handler works apart
 * from the timer and remembers the mission of the touched piece.
 */
#include "src/game/SnowClearer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "src/game/CarParkGameRule.h"
#include "src/game/ClearMission.h"
#include "src/game/SetGroundPosition.h"
#include "src/game/SweeperAnimatCtrl.h"
#include "src/game/TwoPointSkidmark.h"

namespace parkgame {

void SnowClearer::Describe(engine::TypeBuilder<SnowClearer>& t) {
    t.field("gameRule", &SnowClearer::gameRule)
        .field("userCar", &SnowClearer::userCar)
        .field("targetRigidbody", &SnowClearer::targetRigidbody)
        .field("minSpeed", &SnowClearer::minSpeed)
        .field("skidMarkInterval", &SnowClearer::skidMarkInterval)
        .field("skidMarkIntervalLeft", &SnowClearer::skidMarkIntervalLeft)
        .field("snowRoadLeftPoint", &SnowClearer::snowRoadLeftPoint)
        .field("snowRoadRightPoint", &SnowClearer::snowRoadRightPoint)
        .field("roadCenterRoot", &SnowClearer::roadCenterRoot)
        .field("roadCenter", &SnowClearer::roadCenter)
        .field("roadStrength", &SnowClearer::roadStrength)
        .field("snowRoadSkidmarksPrefab", &SnowClearer::snowRoadSkidmarksPrefab)
        .field("detectDistance", &SnowClearer::detectDistance)
        .field("groundLayer", &SnowClearer::groundLayer)
        .field("snowRoadWidth", &SnowClearer::snowRoadWidth)
        .field("snowRoadforwardDistance", &SnowClearer::snowRoadforwardDistance)
        .field("particlesRoot", &SnowClearer::particlesRoot)
        .field("particles", &SnowClearer::particles)
        .field("snowParticleLocalOffset", &SnowClearer::snowParticleLocalOffset)
        .field("snowParticlePrefab", &SnowClearer::snowParticlePrefab)
        .field("sweeperParticlesLocalPositionY", &SnowClearer::sweeperParticlesLocalPositionY)
        .field("sweeperAnimatCtrl", &SnowClearer::sweeperAnimatCtrl)
        .field("inOpen", &SnowClearer::inOpen)
        .op("ToggleClearer", &SnowClearer::ToggleClearer)
        .op("GetParticles", &SnowClearer::GetParticles)
        .op("ConfigureSweeperParticlesLocalPosition", &SnowClearer::ConfigureSweeperParticlesLocalPosition);
}

void SnowClearer::Awake() {
    PlaceStripPoints();
    UpdateSpray();
}

// The centre is moved first because both edge points are measured from it: with a width of 3 they
// stand 1.5 to either side.
void SnowClearer::PlaceStripPoints() {
    if (!roadCenterRoot || !roadCenter) {
        return;
    }
    roadCenter->setPosition(roadCenterRoot->position() + roadCenterRoot->forward() * snowRoadforwardDistance);
    const engine::Vector3 half = roadCenter->right() * (snowRoadWidth / 2);
    if (snowRoadRightPoint) {
        snowRoadRightPoint->setPosition(roadCenter->position() + half);
    }
    if (snowRoadLeftPoint) {
        snowRoadLeftPoint->setPosition(roadCenter->position() - half);
    }
}

void SnowClearer::Update() {
    UpdateSpray();
    CleanerStep(engine::Time::deltaTime());
}

void SnowClearer::UpdateSpray() {
    if (!snowParticlePrefab) {
        return;
    }
    if (!snowParticle) {
        engine::Ref<engine::GameObject> spray = Instantiate(snowParticlePrefab);
        snowParticle = spray ? spray->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!snowParticle) {
            return;
        }
    }
    engine::Transform* spray = snowParticle->transform();
    const engine::Vector3 flat(snowParticleLocalOffset.x, 0, snowParticleLocalOffset.z);
    snowParticleTargetPosition = transform()->position() + transform()->TransformDirection(flat);
    // Overwrites the height that came from the car's position and tilt, so the spray stays at the
    // level it already has.
    snowParticleTargetPosition.y = spray->position().y;
    spray->setPosition(snowParticleTargetPosition);
}

// The timer restarts from the full interval and drops the overshoot: at 0.2 s and frames of 0.03 s
// a mark comes on the seventh frame, after 0.21 s.
void SnowClearer::CleanerStep(float deltaTime) {
    if (!inOpen || !snowRoadSkidmarksPrefab) {
        return;
    }
    skidMarkIntervalLeft -= deltaTime;
    if (skidMarkIntervalLeft > 0) {
        return;
    }
    if (!snowRoadSkidmarks) {
        engine::Ref<engine::GameObject> strip = Instantiate(snowRoadSkidmarksPrefab);
        snowRoadSkidmarks = strip ? strip->GetComponent<carcontroller::Skidmarks>() : nullptr;
        if (snowRoadSkidmarks && snowRoadLeftPoint && snowRoadRightPoint) {
            snowRoadSkidmarks->markWidth =
                engine::Vectors::Distance(snowRoadLeftPoint->position(), snowRoadRightPoint->position());
        }
    }
    AddSkidMark();
    // Marks are laid at any speed while the cleaner is open; the speed test decides only about the
    // particles here.
    playParticlesFlag = CanClear();
    SetParticlesPlaying(playParticlesFlag);
    skidMarkIntervalLeft = skidMarkInterval;
}

bool SnowClearer::CanClear() const {
    if (!userCar || !userCar->canDrive || !inOpen || !targetRigidbody) {
        return false;
    }
    // Measured along this object's own forward axis, so reversing at 3 gives -3 and fails the 0.2
    // minimum, and sliding sideways adds nothing.
    const engine::Vector3 local = transform()->InverseTransformDirection(targetRigidbody->velocity());
    return local.z >= minSpeed;
}

void SnowClearer::AddSkidMark() {
    if (!snowRoadSkidmarks || !snowRoadLeftPoint || !snowRoadRightPoint) {
        return;
    }
    const engine::Vector3 left = GetGroundPosition(snowRoadLeftPoint->position());
    const engine::Vector3 right = GetGroundPosition(snowRoadRightPoint->position());
    // The qualified name is needed because this method hides the free function of the same name.
    // The returned index goes into the next call, which links successive marks.
    lastSkidmark =
        parkgame::AddSkidMark(*snowRoadSkidmarks, left, right, engine::Vectors::up(), roadStrength, lastSkidmark);
}

engine::Vector3 SnowClearer::GetGroundPosition(engine::Vector3 targetPosition) const {
    return SetGroundPosition::GetGroundPosition(targetPosition, detectDistance, groundLayer);
}

// Skips systems already in the wanted state, since the timer step repeats the same request at each
// mark.
void SnowClearer::SetParticlesPlaying(bool playing) {
    for (const engine::Ref<engine::ParticleSystem>& system : particles) {
        if (!system || system->isPlaying() == playing) {
            continue;
        }
        if (playing) {
            system->Play();
        } else {
            system->Stop();
        }
    }
}

// Particles are stopped either way: on closing because CleanerStep returns early from then on, on
// opening so that the next step decides afresh.
void SnowClearer::ToggleClearer(bool flag) {
    inOpen = flag;
    playParticlesFlag = false;
    SetParticlesPlaying(false);
    if (flag) {
        // Makes the next step lay a mark at once.
        skidMarkIntervalLeft = 0;
        return;
    }
    if (snowRoadSkidmarks) {
        // Ends the strip at the car's present place. The index is reset only afterwards, so that
        // this last mark still follows the strip and the next opening doesn't.
        AddSkidMark();
    }
    lastSkidmark = -1;
}

void SnowClearer::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Garbage")) {
        return;
    }
    engine::Transform* parent = other->transform()->parent();
    if (parent == nullptr) {
        return;
    }
    // The component is looked up again only when the parent changes or no mission is held. A
    // parent without one leaves the mission null, and then no hint is shown.
    if (!currentMission || currentMission->transform() != parent) {
        currentMission = parent->GetComponent<ClearMission>();
    }
    if (currentMission && !inOpen && gameRule) {
        gameRule->ShowTip2_2();
    }
}

void SnowClearer::GetParticles() {
    particles.clear();
    if (!particlesRoot) {
        return;
    }
    for (engine::ParticleSystem* system : particlesRoot->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles.emplace_back(system);
    }
}

// Works on the brush controller's `pars`, not on `particles`, so that list must be filled first.
// Only the height changes.
void SnowClearer::ConfigureSweeperParticlesLocalPosition() {
    if (!sweeperAnimatCtrl) {
        return;
    }
    for (const engine::Ref<engine::ParticleSystem>& system : sweeperAnimatCtrl->pars) {
        if (!system) {
            continue;
        }
        engine::Vector3 place = system->transform()->localPosition();
        place.y = sweeperParticlesLocalPositionY;
        system->transform()->setLocalPosition(place);
    }
}

} // namespace parkgame
