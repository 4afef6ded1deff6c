/*
 * Places a camera rig behind its target and eases an inner camera inside it. Presets from
 * cameraList are copied into the live fields by Apply, directly or in the middle of a fade, and
 * UpdateCamera works from those fields alone. Each update first eases the inner camera, then moves
 * and turns the rig, then looks for walls, so a wall found now takes effect in the next update.
 */
#include "src/game/SmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Rotation.h"
#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "src/shell/FadeEffect.h"

namespace parkgame {

namespace {
constexpr const char* kUnknownPreset = "没有这个名字的摄像头.";
constexpr float kInnerCameraRate = 10;
} // namespace

void SmoothFollow::Describe(engine::TypeBuilder<SmoothFollow>& t) {
    t.field("cameraName", &SmoothFollow::cameraName)
        .field("updateType", &SmoothFollow::updateType)
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("distanceScale", &SmoothFollow::distanceScale)
        .field("angleOffset", &SmoothFollow::angleOffset)
        .field("positionOffset", &SmoothFollow::positionOffset)
        .field("rotationOffset", &SmoothFollow::rotationOffset)
        .field("isDetectWall", &SmoothFollow::isDetectWall)
        .field("cullLayer", &SmoothFollow::cullLayer)
        .field("cameraList", &SmoothFollow::cameraList)
        .field("AnchorPoint", &SmoothFollow::AnchorPoint)
        .op("ChangeCameraByName", &SmoothFollow::ChangeCameraByName)
        .op("FadeChange", &SmoothFollow::FadeChange)
        .op("UpdateCamera", &SmoothFollow::UpdateCamera);
}

// Returns the first match, or null. The pointer leads into cameraList, so it must not be kept
// across changes to that list.
const SmoothFollowData* SmoothFollow::ReturnCamera(const std::string& name) const {
    for (const SmoothFollowData& data : cameraList) {
        if (data.name == name) {
            return &data;
        }
    }
    return nullptr;
}

// Overwrites every preset of that name, including the name itself. The live fields keep their
// values until a preset is applied again.
void SmoothFollow::FreashCameraData(const std::string& name, const SmoothFollowData& newData) {
    for (SmoothFollowData& data : cameraList) {
        if (data.name == name) {
            data = newData;
        }
    }
}

void SmoothFollow::ChangeCameraByName(const std::string& getCameraName) {
    const SmoothFollowData* data = ReturnCamera(getCameraName);
    if (data == nullptr) {
        engine::Debug::Log(kUnknownPreset, this);
        return;
    }
    Apply(*data);
}

void SmoothFollow::ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime, float keeptime) {
    const SmoothFollowData* data = ReturnCamera(getCameraName);
    // Keeps a copy, because the preset is applied later and the list may change during the fade.
    // An unknown name empties sfdsave; the fade still runs, and FadeChange then logs and leaves
    // the camera as it was.
    sfdsave = data != nullptr ? std::optional<SmoothFollowData>(*data) : std::nullopt;
    FadeEffect::DoFade(ftime, gameObject(), "FadeChange", keeptime);
}

void SmoothFollow::FadeChange() {
    if (!sfdsave) {
        engine::Debug::Log(kUnknownPreset, this);
        return;
    }
    Apply(*sfdsave);
}

void SmoothFollow::Apply(const SmoothFollowData& data) {
    cameraName = data.name;
    distance = data.distance;
    height = data.height;
    rotationDamping = data.rotationDamping;
    heightDamping = data.heightDamping;
    distanceScale = data.distanceScale;
    angleOffset = data.angleOffset;
    positionOffset = data.positionOffset;
    rotationOffset = data.rotationOffset;
    isDetectWall = data.isDetectWall;
    cullLayer = data.cullLayer;
    // The old offset was measured against the previous positionOffset and would misplace the inner
    // camera under the new one.
    crossWallOffset = engine::Vectors::zero();
}

// The three callbacks share one test on updateType, so just one of them moves the camera.
void SmoothFollow::Update() {
    if (updateType == SmoothFollowUpdateType::Update) {
        UpdateCamera();
    }
}

void SmoothFollow::LateUpdate() {
    if (updateType == SmoothFollowUpdateType::LateUpdate) {
        UpdateCamera();
    }
}

void SmoothFollow::FixedUpdate() {
    if (updateType == SmoothFollowUpdateType::FixedUpdate) {
        UpdateCamera();
    }
}

void SmoothFollow::UpdateCamera() {
    if (!target) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    FollowInnerCamera(dt);
    engine::Transform* rig = transform();
    const float wantedYaw = target->eulerAngles().y + angleOffset;
    const float wantedHeight = target->position().y + height * distanceScale;
    // The damping is a rate: 3 with a dt of 0.02 closes 6% of the gap in this update, and 0 leaves
    // the yaw unchanged. LerpAngle takes the short way round, so 350 to 10 degrees passes through
    // 0.
    const float yaw = engine::Math::LerpAngle(rig->eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float currentHeight = engine::Math::Lerp(rig->position().y, wantedHeight, heightDamping * dt);
    // Steps back from the target along the damped yaw, so distance 10 at scale 1 lies 10 units
    // behind in the horizontal plane. The height is then replaced by its own damped value.
    engine::Vector3 place = target->position() - engine::Rotation::Euler(0, yaw, 0) * engine::Vectors::forward() *
                                                     (distance * distanceScale);
    place.y = currentHeight;
    rig->setPosition(place);
    // Must follow the move, since the direction depends on the new position.
    rig->LookAt(target.get());
    if (isDetectWall) {
        DetectWall();
    }
}

// The call that looks up "AnchorPoint" moves nothing; easing begins with the next one. While the
// child is not found, the search repeats on each call.
void SmoothFollow::FollowInnerCamera(float deltaTime) {
    if (!AnchorPoint) {
        AnchorPoint = transform()->Find("AnchorPoint");
        return;
    }
    // A dt of 0.02 gives 0.2, so the inner camera covers a fifth of the remaining way.
    const float rate = deltaTime * kInnerCameraRate;
    AnchorPoint->setLocalPosition(
        engine::Vectors::Lerp(AnchorPoint->localPosition(), positionOffset + crossWallOffset, rate));
    AnchorPoint->setLocalRotation(
        engine::Rotation::Lerp(AnchorPoint->localRotation(), engine::Rotation::Euler(rotationOffset), rate));
}

// Needs the rig already placed for this update, because the wall hit is converted into the rig's
// local space.
void SmoothFollow::DetectWall() {
    engine::Transform* rig = transform();
    // The line ends where the inner camera sits in the rig, not at the world point positionOffset.
    const engine::Vector3 innerCamera = rig->TransformPoint(positionOffset);
    engine::RaycastHit hit;
    // The line runs to the unshifted place, not to where the inner camera is now; otherwise a
    // camera pulled in front of the wall would no longer see it and would swing back.
    if (engine::Physics::Linecast(target->position(), innerCamera, hit, cullLayer)) {
        // The offset makes positionOffset + crossWallOffset equal the local hit point: a hit at
        // (0, 1, 4) with positionOffset (0, 1, 0) gives (0, 0, 4).
        crossWallOffset = rig->InverseTransformPoint(hit.point) - positionOffset;
    } else {
        crossWallOffset = engine::Vectors::zero();
    }
}

} // namespace parkgame
