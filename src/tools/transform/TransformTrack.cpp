/*
 * Drives one transform's position and one transform's rotation from targets, as two independent
 * channels. Each frame Update runs position first and then rotation; a channel reads its target,
 * multiplies by its flag, stores the result for display and writes it to the driven transform.
 * Both channels share tempValue, so after a frame that runs both it holds the rotation's unscaled
 * angles.
 */
#include "src/tools/transform/TransformTrack.h"

#include "engine/core/Rotation.h"
#include "src/tools/editor/ReadOnlyAttribute.h"

namespace parkgame {

namespace {

// The values of the last frame, shown for reading.
const ReadOnlyField tempValueShown("TransformTrack", "tempValue");
// These two are computed anew on each tracked frame, so a value typed into them wouldn't last.
const ReadOnlyField positionShown("TransformTrack", "targetPositionValue");
const ReadOnlyField rotationShown("TransformTrack", "targetRotaitionValue");

} // namespace

void TransformTrack::Describe(engine::TypeBuilder<TransformTrack>& t) {
    t.field("tempValue", &TransformTrack::tempValue)
        .field("targetTrackPositionTransform", &TransformTrack::targetTrackPositionTransform)
        .field("currentPositionTransform", &TransformTrack::currentPositionTransform)
        .field("targetPositionValue", &TransformTrack::targetPositionValue)
        .field("trackPositionFlag", &TransformTrack::trackPositionFlag)
        .field("trackPositionUseLocalSpace", &TransformTrack::trackPositionUseLocalSpace)
        .field("targetTrackRotationTransform", &TransformTrack::targetTrackRotationTransform)
        .field("currentRotationTransform", &TransformTrack::currentRotationTransform)
        .field("targetRotaitionValue", &TransformTrack::targetRotaitionValue)
        .field("trackRotationFlag", &TransformTrack::trackRotationFlag)
        .field("trackRotationUseLocalSpace", &TransformTrack::trackRotationUseLocalSpace);
}

// The object itself is the default for both driven transforms. The targets are left alone, and a
// channel without a target does nothing.
void TransformTrack::Reset() {
    currentPositionTransform = transform();
    currentRotationTransform = transform();
}

void TransformTrack::Update() {
    TrackPosition();
    TrackRotation();
}

void TransformTrack::TrackPosition() {
    // With either end missing, the driven transform and the displayed values stay as they were.
    if (!currentPositionTransform || !targetTrackPositionTransform) {
        return;
    }
    // One switch picks the space for both reading and writing. Local values are copied as numbers,
    // so under different parents the two transforms can sit at different world places.
    const bool local = trackPositionUseLocalSpace;
    tempValue = local ? targetTrackPositionTransform->localPosition() : targetTrackPositionTransform->position();
    // For example, a target at (2, 3, 4) with the flag (1, 0, -1) gives (2, 0, -4).
    targetPositionValue = tempValue * trackPositionFlag;
    local ? currentPositionTransform->setLocalPosition(targetPositionValue)
          : currentPositionTransform->setPosition(targetPositionValue);
}

void TransformTrack::TrackRotation() {
    if (!currentRotationTransform || !targetTrackRotationTransform) {
        return;
    }
    const bool local = trackRotationUseLocalSpace;
    tempValue = local ? targetTrackRotationTransform->localEulerAngles() : targetTrackRotationTransform->eulerAngles();
    // The flag scales Euler angles in degrees, not the quaternion, so the product must be turned
    // back into a rotation before it's written.
    targetRotaitionValue = tempValue * trackRotationFlag;
    const engine::Quaternion rotation = engine::Rotation::Euler(targetRotaitionValue);
    local ? currentRotationTransform->setLocalRotation(rotation) : currentRotationTransform->setRotation(rotation);
}

} // namespace parkgame
