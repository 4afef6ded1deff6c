#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/backend/Bullet.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/backend/Convert.h"
#include "engine/physics/backend/Pose.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::physics {

struct BodySlot;
struct ColliderSlot;

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Wheel, Character };

// A collider's shape with the object's scale applied, in the collider's own frame.
struct LocalShape {
    ShapeKind kind = ShapeKind::Box;
    // The collider's centre, scaled.
    Vector3 offset{0, 0, 0};
    Vector3 halfExtents{0, 0, 0};
    float radius = 0;
    // Capsules: half the distance between the centres of the end balls, along `axis` (0 x, 1 y, 2 z).
    float halfSegment = 0;
    int axis = 1;
    // Meshes: scaled corners, three corner indices per triangle, texture coordinates (or none).
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    // Solid kinds hold the scene back; wheels and empty meshes do not.
    bool empty = false;
};

// The triangles a Bullet mesh shape reads; they live as long as the shape.
struct MeshBuffers {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A shape taken out of use, kept until no compound can hold it any more.
struct RetiredShape {
    std::unique_ptr<MeshBuffers> buffers;
    std::shared_ptr<btCollisionShape> shape;
};

// The transform of a slot's object, kept so that a step reaches it without going through the component
// and its object; it holds while the world's count of component changes is `checkedAt` (another kind
// of transform replacing it counts as one).
struct KeptTransform {
    const Transform* transform = nullptr;
    std::uint64_t checkedAt = ~std::uint64_t{0};
};

// What a Bullet collision object stands for: a body with its solid colliders, or one collider of its
// own (a static collider, a trigger, a character controller).
struct ObjectOwner {
    BodySlot* body = nullptr;
    ColliderSlot* collider = nullptr;
    // The one collider every contact point of the object names: its own collider, or a body's only
    // solid; null when the points of a body name a child each.
    ColliderSlot* sole = nullptr;
};

// What a contact report reads of a slot comes first, to share a cache line.
struct ColliderSlot {
    Collider* collider = nullptr;
    // Registration order; it orders every report, so that runs repeat.
    std::uint64_t serial = 0;
    BodySlot* body = nullptr;
    bool trigger = false;
    bool character = false;
    bool dirty = true;
    // It sits on its body's own object, so it stands where the body stands.
    bool onBodyObject = false;
    // Whether a component of its object or of its body's object answers trigger or collision calls, as
    // of the world's count of component changes being `hearingCheckedAt`.
    FrameHooks hearing;
    ObjectOwner owner;
    Ref<Collider> handle;
    std::uint64_t hearingCheckedAt = ~std::uint64_t{0};
    KeptTransform transform;

    LocalShape shape;
    // The collider transform's pose as the scene last took it.
    Pose pose;
    // A pose that was no number has been reported.
    bool reportedPose = false;
    // The rigid pose of the collider's transform in its body's frame.
    Vector3 relativePosition{0, 0, 0};
    Quaternion relativeRotation{1, 0, 0, 0};
    // Index in the body's compound shape, or -1.
    int childIndex = -1;
    // The collider's parents up to its body's transform (or the root), to notice a new parent.
    std::vector<const Transform*> parents;

    std::unique_ptr<MeshBuffers> meshBuffers;
    // Boxes, spheres and capsules of one size share theirs; a mesh has its own.
    std::shared_ptr<btCollisionShape> bulletShape;
    // Static colliders, triggers and character controllers are objects of their own.
    std::unique_ptr<btCollisionObject> object;
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    bool dirty = true;
    bool kinematic = false;
    ObjectOwner owner;
    KeptTransform transform;

    // The solid colliders in compound order, and every collider attached, in registration order.
    std::vector<ColliderSlot*> solids;
    std::vector<ColliderSlot*> colliders;

    Pose pose;
    bool reportedPose = false;
    // In the object's frame.
    Vector3 centerOfMass{0, 0, 0};
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> emptyShape;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;

    // Forces and accelerations for the next step.
    Vector3 force{0, 0, 0};
    Vector3 acceleration{0, 0, 0};
    Vector3 torque{0, 0, 0};
    Vector3 angularAcceleration{0, 0, 0};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    // A kinematic body moved by MovePosition or MoveRotation this step.
    bool moved = false;
    // The velocity as the step began, for the contact reports.
    Vector3 velocityBefore{0, 0, 0};

    bool dynamic() const { return !kinematic; }
    // The Bullet frame of the body: its centre of mass, turned as the object.
    btTransform CenterOfMassTransform() const {
        return ToBullet(pose.position + pose.rotation * (pose.scale * centerOfMass), pose.rotation);
    }
};

} // namespace engine::physics
