#pragma once

#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "packages/carcontroller/CarController.h"
#include "packages/carcontroller/Skidmarks.h"

namespace parkgame {

class CarParkGameRule;
class ClearMission;
class SweeperAnimatCtrl;

// The player car's cleaner. While open it lays a cleared strip on the road behind the brush every
// `skidMarkInterval` seconds, and clears (the brush removes pieces, the particles play) while the car
// drives forward at `minSpeed` or more. Touching a piece with the cleaner closed shows the hint to
// open it.
class SnowClearer : public engine::Behaviour {
    ENGINE_COMPONENT(SnowClearer, engine::Behaviour)
public:
    // Set by the level rule when it places the car.
    engine::Ref<CarParkGameRule> gameRule;
    engine::Ref<carcontroller::CarController> userCar;
    engine::Ref<ClearMission> currentMission;
    engine::Ref<engine::Rigidbody> targetRigidbody;
    float minSpeed = 0.2f;
    float skidMarkInterval = 0.2f;
    float skidMarkIntervalLeft = 0.2f;
    engine::Ref<engine::Transform> snowRoadLeftPoint;
    engine::Ref<engine::Transform> snowRoadRightPoint;
    engine::Ref<engine::Transform> roadCenterRoot;
    engine::Ref<engine::Transform> roadCenter;
    float roadStrength = 0.9f;
    engine::Ref<carcontroller::Skidmarks> snowRoadSkidmarks;
    std::shared_ptr<engine::Template> snowRoadSkidmarksPrefab;
    int lastSkidmark = -1;
    float detectDistance = 20;
    engine::LayerMask groundLayer;
    float snowRoadWidth = 3;
    float snowRoadforwardDistance = 1;
    engine::Ref<engine::Transform> particlesRoot;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Vector3 snowParticleTargetPosition{0, 0, 0};
    engine::Vector3 snowParticleLocalOffset{0, 0, 0};
    engine::Ref<engine::ParticleSystem> snowParticle;
    std::shared_ptr<engine::Template> snowParticlePrefab;
    float sweeperParticlesLocalPositionY = 0;
    engine::Ref<SweeperAnimatCtrl> sweeperAnimatCtrl;
    bool playParticlesFlag = false;
    bool inOpen = true;

    static void Describe(engine::TypeBuilder<SnowClearer>& t);

    void ToggleClearer(bool flag);
    engine::Vector3 GetGroundPosition(engine::Vector3 targetPosition) const;
    // Whether the car clears now: it can be driven, the cleaner is open and it moves forward fast enough.
    bool CanClear() const;
    void AddSkidMark();
    // Design time: the particle systems under `particlesRoot`, and their local height.
    void GetParticles();
    void ConfigureSweeperParticlesLocalPosition();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void PlaceStripPoints();
    void UpdateSpray();
    void CleanerStep(float deltaTime);
    void SetParticlesPlaying(bool playing);
};

} // namespace parkgame
