#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace parkgame {

// Every frame copies a target's position and rotation onto a transform, axis by axis scaled by a
// flag: 1 copies, 0 holds at 0, -1 mirrors.
class TransformTrack : public engine::Behaviour {
    ENGINE_COMPONENT(TransformTrack, engine::Behaviour)
public:
    engine::Vector3 tempValue{0, 0, 0};
    engine::Ref<engine::Transform> targetTrackPositionTransform;
    engine::Ref<engine::Transform> currentPositionTransform;
    engine::Vector3 targetPositionValue{0, 0, 0};
    engine::Vector3 trackPositionFlag{1, 1, 1};
    bool trackPositionUseLocalSpace = false;
    engine::Ref<engine::Transform> targetTrackRotationTransform;
    engine::Ref<engine::Transform> currentRotationTransform;
    engine::Vector3 targetRotaitionValue{0, 0, 0};
    engine::Vector3 trackRotationFlag{1, 1, 1};
    bool trackRotationUseLocalSpace = false;

    static void Describe(engine::TypeBuilder<TransformTrack>& t);

    void Reset() override;
    void Update() override;

private:
    void TrackPosition();
    void TrackRotation();
};

} // namespace parkgame
