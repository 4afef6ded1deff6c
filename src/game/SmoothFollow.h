#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "src/game/SmoothFollowData.h"
#include "src/game/SmoothFollowUpdateType.h"

namespace parkgame {

// The play camera's rig: it orbits behind its target with damped yaw and height, takes its distances
// from named presets, and keeps its inner camera ("AnchorPoint") in front of walls.
class SmoothFollow : public engine::Behaviour {
    ENGINE_COMPONENT(SmoothFollow, engine::Behaviour)
public:
    std::string cameraName = "Camera1";
    SmoothFollowUpdateType updateType = SmoothFollowUpdateType::Update;
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    float distanceScale = 1;
    float angleOffset = 0;
    engine::Vector3 positionOffset{0, 0, 0};
    engine::Vector3 rotationOffset{0, 0, 0};
    bool isDetectWall = false;
    engine::LayerMask cullLayer;
    // The inner camera's current pull towards the target, out of a wall.
    engine::Vector3 crossWallOffset{0, 0, 0};
    std::vector<SmoothFollowData> cameraList;
    engine::Ref<engine::Transform> AnchorPoint;
    // The preset waiting for a faded change.
    std::optional<SmoothFollowData> sfdsave;

    static void Describe(engine::TypeBuilder<SmoothFollow>& t);

    void ChangeCameraByName(const std::string& getCameraName);
    void ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime, float keeptime);
    void FadeChange();
    const SmoothFollowData* ReturnCamera(const std::string& name) const;
    void FreashCameraData(const std::string& name, const SmoothFollowData& newData);
    void UpdateCamera();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Apply(const SmoothFollowData& data);
    void FollowInnerCamera(float deltaTime);
    void DetectWall();
};

} // namespace parkgame
