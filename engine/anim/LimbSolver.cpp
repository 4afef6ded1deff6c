/*
 * Bends limbs of three bones so that the end reaches a goal, using the triangle formed by the two
 * bone lengths and the distance to the goal. Bind looks the bones up by name. Each Solve then
 * gathers a limb's unsolved local rotations, reuses or recomputes the bent pose, and writes the
 * result to the transforms. What each bone remembers between calls lets the next solve tell its
 * own output from a pose set elsewhere, so bends do not pile up and a goal with no weight gives
 * the old pose back.
 */
#include "engine/anim/LimbSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Rotation.h"

namespace engine {

namespace {

// Lengths up to this count as zero, since normalising or dividing by them would give meaningless
// directions.
constexpr float kTiny = 1e-6f;
constexpr std::size_t kCacheLine = 64;

struct UsualNames {
    const char* upper;
    const char* lower;
    const char* end;
};

// Indexed by the value of AvatarIKGoal, so the rows must keep the enum's order: LeftFoot is 0 and
// RightHand is 3.
constexpr UsualNames kUsual[] = {
    {"LeftUpLeg", "LeftLeg", "LeftFoot"},
    {"RightUpLeg", "RightLeg", "RightFoot"},
    {"LeftArm", "LeftForeArm", "LeftHand"},
    {"RightArm", "RightForeArm", "RightHand"},
};

// Searches depth first and leaves out the root itself; of several transforms with the same name,
// the first one met wins.
Transform* FindBelow(Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->name() == name) {
            return child;
        }
        if (Transform* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The part of `v` square to the unit `axis`.
Vector3 Across(Vector3 v, Vector3 axis) {
    return v - axis * glm::dot(v, axis);
}

// Any direction square to the unit `axis`.
Vector3 AnyAcross(Vector3 axis) {
    // An axis close to the y direction would leave almost nothing after the projection, so x takes
    // over there.
    Vector3 other = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return glm::normalize(Across(other, axis));
}

// The world turn that points `from` (from the pivot) along `to`; none for a zero direction.
Quaternion Turn(Vector3 from, Vector3 to) {
    if (glm::length(from) < kTiny || glm::length(to) < kTiny) {
        return Rotation::identity();
    }
    return Rotation::FromToRotation(from, to);
}

// The bone's pose relative to its parent with the given rotation: translation times rotation times scale.
Matrix4x4 LocalMatrix(const Transform& bone, const Quaternion& rotation) {
    Matrix4x4 local = glm::mat4_cast(rotation);
    const Vector3 scale = bone.localScale();
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = Vector4(bone.localPosition(), 1);
    return local;
}

// Carries a world matrix and rotation from `top` down through the transforms between it and `bone`.
void Descend(const Transform* top, const Transform& bone, Matrix4x4& matrix, Quaternion& rotation) {
    // The recursion climbs to `top` first and multiplies on the way back, so parents come before
    // children. The bone's own pose is left to the caller, and a direct child of `top` changes
    // nothing.
    const Transform* parent = bone.parent();
    if (parent == top || parent == nullptr) {
        return;
    }
    Descend(top, *parent, matrix, rotation);
    matrix = matrix * LocalMatrix(*parent, parent->localRotation());
    rotation = rotation * parent->localRotation();
}

} // namespace

void LimbSolver::Bind(Transform& root, const std::vector<AnimatorLimb>& limbs) {
    limbs_.clear();
    for (const AnimatorLimb& entry : limbs) {
        const UsualNames& usual = kUsual[static_cast<int>(entry.goal)];
        const std::string names[] = {entry.upper.empty() ? usual.upper : entry.upper,
                                     entry.lower.empty() ? usual.lower : entry.lower,
                                     entry.end.empty() ? usual.end : entry.end};
        Limb limb;
        limb.goal = entry.goal;
        bool complete = true;
        for (int i = 0; i < 3; ++i) {
            Transform* bone = FindBelow(root, names[i]);
            complete = complete && bone != nullptr;
            limb.bones[static_cast<std::size_t>(i)].transform = bone;
        }
        if (complete) {
            limbs_.push_back(limb);
        }
    }
}

void LimbSolver::Prefetch() const {
    for (const Limb& limb : limbs_) {
        for (const Bone& bone : limb.bones) {
            if (const Transform* transform = bone.transform.get()) {
                const char* start = reinterpret_cast<const char*>(transform);
                for (std::size_t offset = 0; offset < sizeof(Transform); offset += kCacheLine) {
                    __builtin_prefetch(start + offset);
                }
                // The object may start in the middle of a cache line, so steps of 64 can miss its
                // last one: 100 bytes starting at byte 60 are touched at 60 and 124, while the end
                // lies at 159.
                __builtin_prefetch(start + sizeof(Transform) - 1);
            }
        }
    }
}

void LimbSolver::Solve(const std::array<LimbTarget, 4>& targets) {
    for (Limb& limb : limbs_) {
        Bones bones{};
        Pose pose{};
        bool complete = true;
        for (std::size_t i = 0; i < bones.size(); ++i) {
            bones[i] = limb.bones[i].transform.get();
            complete = complete && bones[i] != nullptr;
            if (bones[i] != nullptr) {
                pose[i] = Unsolved(limb.bones[i], *bones[i]);
            }
        }
        const LimbTarget& target = targets[static_cast<std::size_t>(limb.goal)];
        if (complete && (target.positionWeight > 0 || target.rotationWeight > 0)) {
            SolveRemembered(limb, bones, pose, target);
        }
        // This runs without a goal too: the pose is then still the unsolved one, and writing it
        // takes back the last bend.
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (bones[i] != nullptr) {
                Place(limb.bones[i], *bones[i], pose[i]);
            }
        }
    }
}

void LimbSolver::SolveRemembered(Limb& limb, const Bones& bones, Pose& pose, const LimbTarget& target) {
    const Transform* base = bones[0]->parent();
    Start start{base != nullptr ? base->localToWorldMatrix() : Matrix4x4(1), pose, {}, {}, target};
    for (std::size_t i = 0; i < bones.size(); ++i) {
        start.positions[i] = bones[i]->localPosition();
        start.scales[i] = bones[i]->localScale();
    }
    // The same start gives the same pose; bones between the limb's own are not compared, so such limbs always
    // solve.
    const bool adjacent = bones[1]->parent() == bones[0] && bones[2]->parent() == bones[1];
    if (limb.remembered && start == limb.last) {
        pose = limb.solvedPose;
        return;
    }
    SolveLimb(bones, pose, target, start.base);
    limb.last = start;
    limb.solvedPose = pose;
    limb.remembered = adjacent;
}

// Without the remembered rotation, each solve would start from the previous result and a partial
// weight would creep further towards the goal on every call.
Quaternion LimbSolver::Unsolved(Bone& bone, const Transform& transform) {
    // A bone posed by someone else since the last solve keeps that pose as its unsolved one.
    if (!bone.touched || transform.localRotation() != bone.solved) {
        bone.unsolved = transform.localRotation();
    }
    return bone.unsolved;
}

void LimbSolver::Place(Bone& bone, Transform& transform, Quaternion rotation) {
    // A bone that holds the pose already is not written again: a still target changes nothing.
    const Quaternion now = transform.localRotation();
    const bool ours = bone.touched && now == bone.solved;
    // Someone else posed the bone and the solve wants no change, so it is no longer counted as
    // bent by the solver.
    if (!ours && rotation == now) {
        bone.touched = false;
        return;
    }
    // Compared with what was asked for, not with what is there, because the transform may keep a
    // slightly different rotation than it was given.
    if (ours && rotation == bone.asked) {
        return;
    }
    transform.setLocalRotation(rotation);
    bone.asked = rotation;
    bone.solved = transform.localRotation();
    bone.touched = true;
}

// Works on world poses and turns the result back into local rotations in `pose`; the transforms
// are only read.
void LimbSolver::SolveLimb(const Bones& bones, Pose& pose, const LimbTarget& target, const Matrix4x4& baseMatrix) {
    const Transform& upper = *bones[0];
    const Transform& lower = *bones[1];
    const Transform& end = *bones[2];
    // The limb's world poses, worked out once down from its parent: reading each bone's own would rebuild
    // the hierarchy above it on every read.
    const Transform* base = upper.parent();
    const Quaternion baseRotation = base != nullptr ? base->rotation() : Rotation::identity();
    const Matrix4x4 upperMatrix = baseMatrix * LocalMatrix(upper, pose[0]);
    const Quaternion upperRotation = baseRotation * pose[0];
    Matrix4x4 lowerMatrix = upperMatrix;
    Quaternion lowerParent = upperRotation;
    Descend(&upper, lower, lowerMatrix, lowerParent);
    lowerMatrix = lowerMatrix * LocalMatrix(lower, pose[1]);
    const Quaternion lowerRotation = lowerParent * pose[1];
    Matrix4x4 endMatrix = lowerMatrix;
    Quaternion endParent = lowerRotation;
    Descend(&lower, end, endMatrix, endParent);
    // Bones between the limb's own keep their turns relative to the bone above them.
    const Quaternion aboveLower = glm::conjugate(upperRotation) * lowerParent;
    const Quaternion aboveEnd = glm::conjugate(lowerRotation) * endParent;
    const Vector3 a = Vector3(upperMatrix[3]);
    const Vector3 b = Vector3(lowerMatrix[3]);
    const Vector3 c = Vector3(endMatrix * Vector4(end.localPosition(), 1));
    Quaternion lowerSolved = lowerRotation;
    Quaternion endRotation = endParent * pose[2];
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    // The weight slides the goal from where the end is now: at 0.25, a target 4 units away asks
    // for a move of 1.
    const Vector3 goal = c + (target.position - c) * std::clamp(target.positionWeight, 0.0f, 1.0f);
    const Vector3 toGoal = goal - a;
    if (target.positionWeight > 0 && glm::length(toGoal) > kTiny && upperLength > kTiny && lowerLength > kTiny) {
        const Vector3 axis = glm::normalize(toGoal);
        // A goal out of reach is pulled in to the stretched limb: bones of 3 and 4 with a goal at
        // 10 give 7.
        const float reach = std::min(glm::length(toGoal), upperLength + lowerLength);
        // The middle joint keeps the side it already bends to; a straight limb has none, so any
        // direction across the axis serves.
        Vector3 bend = Across(b - a, axis);
        bend = glm::length(bend) > kTiny ? glm::normalize(bend) : AnyAcross(axis);
        const Vector3 hinted = Across(target.hintPosition - a, axis);
        if (target.hintWeight > 0 && glm::length(hinted) > kTiny) {
            // A hint opposite to the present bend cancels it at weight 0.5, leaving no direction
            // to normalise; the hint then decides alone.
            const Vector3 mixed = bend + (glm::normalize(hinted) - bend) * std::min(target.hintWeight, 1.0f);
            bend = glm::length(mixed) > kTiny ? glm::normalize(mixed) : glm::normalize(hinted);
        }
        // The law of cosines gives how far along the axis the middle joint lies. Bones of 3 and 4
        // with a reach of 5 give (9 - 16 + 25) / 10 = 1.8, and 2.4 outwards. A goal too near to
        // fold onto is clamped: bones of 3 and 1 with a reach of 1 give 4.5, cut to 3.
        const float along =
            std::clamp((upperLength * upperLength - lowerLength * lowerLength + reach * reach) / (2 * reach),
                       -upperLength, upperLength);
        const float out = std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
        const Vector3 knee = a + axis * along + bend * out;
        const Quaternion upperTurn = Turn(b - a, knee - a);
        const Quaternion upperSolved = upperTurn * upperRotation;
        // Where the end went with the upper bone, worked out rather than read back through the hierarchy.
        const Vector3 carried = a + upperTurn * (c - a);
        // The right factor acts first: the lower bone follows the upper one's turn, then swings
        // about the middle joint towards the goal.
        const Quaternion lowerTurn = Turn(carried - knee, a + axis * reach - knee) * upperTurn;
        lowerSolved = lowerTurn * lowerRotation;
        endRotation = lowerTurn * endRotation;
        // The conjugate of a unit quaternion is its inverse, so this takes the parent's rotation
        // out of the world one.
        pose[0] = glm::conjugate(baseRotation) * upperSolved;
        pose[1] = glm::conjugate(upperSolved * aboveLower) * lowerSolved;
    }
    const float turn = std::clamp(target.rotationWeight, 0.0f, 1.0f);
    if (turn > 0) {
        // Blends from the rotation the end has after the bend, then makes it relative to its
        // solved parent. At weight 0 the end keeps its local rotation and simply follows the limb.
        pose[2] = glm::conjugate(lowerSolved * aboveEnd) * Rotation::Slerp(endRotation, target.rotation, turn);
    }
}

} // namespace engine
