/*
 * Turns colliders into the shapes the physics works with, and answers questions about their place,
 * bounds and volume. BuildShape reads a collider into a LocalShape with the scale already
 * multiplied in, then makes the Bullet shape from that; solids of equal size share one through a
 * table of weak references, while each mesh gets its own with its own buffers. The remaining
 * functions combine the LocalShape with the slot's pose, so they rely on BuildShape having run for
 * the current scale.
 */
#include "engine/physics/backend/Shapes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics {

namespace {

// Bullet needs some thickness to every shape.
constexpr float kThinnest = 1e-4f;

float Largest(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The capsule's radius follows the larger scale across its axis, since its cross-section must stay
// round.
float LargestOther(Vector3 scale, int axis) {
    float largest = 0;
    for (int i = 0; i < 3; ++i) {
        largest = i == axis ? largest : std::max(largest, std::fabs(scale[i]));
    }
    return largest;
}

// `height` counts the end balls, so the radius is taken off each half. With radius 0.5, height 2,
// axis 1 and scale (1,3,2), the radius becomes 0.5 * 2 = 1 and the half segment 2 * 3 / 2 - 1 = 2,
// for a full height of 6. A height below twice the radius leaves a segment of 0, which is a ball.
void SetCapsule(LocalShape& shape, float radius, float height, int axis, Vector3 scale) {
    shape.kind = ShapeKind::Capsule;
    shape.axis = std::clamp(axis, 0, 2);
    shape.radius = std::max(kThinnest, radius * LargestOther(scale, shape.axis));
    shape.halfSegment = std::max(0.0f, height * std::fabs(scale[shape.axis]) / 2 - shape.radius);
}

// How far each local axis reaches along each world axis.
glm::mat3 AbsoluteTurn(Quaternion rotation) {
    glm::mat3 turn = glm::mat3_cast(rotation);
    for (int column = 0; column < 3; ++column) {
        turn[column] = glm::abs(turn[column]);
    }
    return turn;
}

LocalShape ReadShape(const Collider& collider, Vector3 scale) {
    LocalShape shape;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        shape.kind = ShapeKind::Box;
        // The offset keeps the sign of a mirroring scale, which moves the centre across; the
        // extents drop it, as a size cannot be negative.
        shape.offset = box->center() * scale;
        shape.halfExtents = glm::max(glm::abs(box->size() * scale) * 0.5f, Vector3(kThinnest));
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        shape.kind = ShapeKind::Sphere;
        shape.offset = sphere->center() * scale;
        shape.radius = std::max(kThinnest, sphere->radius() * Largest(scale));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        shape.offset = capsule->center() * scale;
        SetCapsule(shape, capsule->radius(), capsule->height(), capsule->direction(), scale);
    } else if (const auto* character = dynamic_cast<const CharacterController*>(&collider)) {
        shape.offset = character->center() * scale;
        SetCapsule(shape, character->radius(), character->height(), 1, scale);
        // Must follow SetCapsule, which sets the kind to Capsule. The Character kind is what keeps
        // the shape upright in ShapeCenter and ShapeRotation.
        shape.kind = ShapeKind::Character;
    } else if (const auto* wheel = dynamic_cast<const WheelCollider*>(&collider)) {
        shape.kind = ShapeKind::Wheel;
        shape.offset = wheel->center() * scale;
        shape.radius = wheel->radius();
        // Marked empty so that BuildShape makes no Bullet shape and RayCollider passes the wheel
        // by.
        shape.empty = true;
    } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
        shape.kind = ShapeKind::Mesh;
        if (const Mesh* mesh = meshCollider->sharedMesh().get()) {
            for (Vector3 vertex : mesh->vertices()) {
                shape.vertices.push_back(vertex * scale);
            }
            shape.triangles = mesh->triangles();
            shape.uv = mesh->uv();
        }
        shape.empty = shape.triangles.empty();
    }
    return shape;
}

// Solids of the same kind and size share one Bullet shape, as the many alike objects of a scene
// (traffic, pedestrians) mostly are: the pair tests and the bounds then read one shape, not one each.
// A shape lasts while a slot or a retired list holds it.
class SharedShapes {
public:
    // Looks up a live shape of exactly these sizes, or calls `make` and remembers the result. The
    // offset is left out of the key because it is no part of the Bullet shape, so colliders with
    // different centres still share. A shape got from here must not be altered through one holder,
    // as the others would change with it.
    template <class Make> std::shared_ptr<btCollisionShape> Get(const LocalShape& shape, Make make) {
        const Key key{shape.kind, shape.axis, shape.halfExtents, shape.radius, shape.halfSegment};
        std::weak_ptr<btCollisionShape>& held = shapes_[key];
        if (std::shared_ptr<btCollisionShape> shared = held.lock()) {
            return shared;
        }
        std::shared_ptr<btCollisionShape> made = make();
        // Stored before Prune, which would otherwise find this new entry expired and erase it,
        // leaving `held` dangling.
        held = made;
        Prune();
        return made;
    }

private:
    struct Key {
        ShapeKind kind;
        int axis;
        Vector3 halfExtents;
        float radius;
        float halfSegment;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            const std::hash<float> hash;
            std::size_t value = static_cast<std::size_t>(key.kind) * 31 + static_cast<std::size_t>(key.axis);
            for (float each : {key.halfExtents.x, key.halfExtents.y, key.halfExtents.z, key.radius, key.halfSegment}) {
                // Multiplying before each mix makes order count, so boxes of 1 by 2 by 3 and 3 by
                // 2 by 1 hash apart. Only fields that equality compares may go in, or equal keys
                // could miss each other.
                value = value * 1000003 ^ hash(each);
            }
            return value;
        }
    };

    // Forgets the shapes no one holds any more, whenever the table has doubled since the last time.
    void Prune() {
        if (shapes_.size() < pruneAt_) {
            return;
        }
        std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
        // If 10 shapes are still held, the next sweep waits for 36 entries, so its cost is spread
        // over many insertions.
        pruneAt_ = 2 * shapes_.size() + 16;
    }

    std::unordered_map<Key, std::weak_ptr<btCollisionShape>, KeyHash> shapes_;
    std::size_t pruneAt_ = 16;
};

SharedShapes& Shared() {
    static SharedShapes shapes;
    return shapes;
}

// Bullet's capsule height is the distance between the ball centres, without the balls, hence twice
// the half segment.
std::unique_ptr<btCollisionShape> MakeCapsule(const LocalShape& shape) {
    const float height = 2 * shape.halfSegment;
    if (shape.halfSegment <= 0) {
        return std::make_unique<btSphereShape>(shape.radius);
    }
    switch (shape.axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(shape.radius, height);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(shape.radius, height);
    default:
        return std::make_unique<btCapsuleShape>(shape.radius, height);
    }
}

// Bullet's vertex array keeps pointers and copies nothing, so the slot must hold the buffers as
// long as the shape. The cast and stride need Vector3 to begin with three numbers of btScalar's
// type. Moving `buffers` into the slot moves only the owning pointer; the addresses Bullet holds
// stay good.
void MakeMesh(ColliderSlot& slot) {
    auto buffers = std::make_unique<MeshBuffers>();
    buffers->vertices = slot.shape.vertices;
    buffers->triangles = slot.shape.triangles;
    buffers->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(buffers->triangles.size() / 3), buffers->triangles.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(buffers->vertices.size()), reinterpret_cast<btScalar*>(buffers->vertices.data()),
        static_cast<int>(sizeof(Vector3)));
    // The shape is replaced before the buffers, so the slot never holds a shape whose buffers are
    // already gone.
    slot.bulletShape = std::make_unique<btBvhTriangleMeshShape>(buffers->array.get(), true);
    slot.meshBuffers = std::move(buffers);
}

} // namespace

void BuildShape(ColliderSlot& slot, Vector3 scale) {
    slot.shape = ReadShape(*slot.collider, scale);
    const LocalShape& shape = slot.shape;
    // A wheel, or a mesh collider without triangles, gets no Bullet shape.
    if (shape.empty) {
        return;
    }
    switch (shape.kind) {
    case ShapeKind::Box:
        slot.bulletShape =
            Shared().Get(shape, [&shape] { return std::make_shared<btBoxShape>(ToBullet(shape.halfExtents)); });
        break;
    case ShapeKind::Sphere:
        slot.bulletShape = Shared().Get(shape, [&shape] { return std::make_shared<btSphereShape>(shape.radius); });
        break;
    case ShapeKind::Capsule:
    case ShapeKind::Character:
        slot.bulletShape =
            Shared().Get(shape, [&shape] { return std::shared_ptr<btCollisionShape>(MakeCapsule(shape)); });
        break;
    case ShapeKind::Mesh:
        MakeMesh(slot);
        break;
    case ShapeKind::Wheel:
        break;
    }
}

Vector3 ShapeCenter(const ColliderSlot& slot) {
    if (slot.shape.kind == ShapeKind::Character) {
        // A character ignores the turn of its transform, so its offset is not turned either.
        return slot.pose.position + slot.shape.offset;
    }
    return slot.pose.position + slot.pose.rotation * slot.shape.offset;
}

Quaternion ShapeRotation(const ColliderSlot& slot) {
    return slot.shape.kind == ShapeKind::Character ? Quaternion(1, 0, 0, 0) : slot.pose.rotation;
}

// The smallest upright box around the turned shape, except for a mesh, where the box of its
// vertices is turned and boxed again, which can come out larger. A mesh has all its vertices read
// on each call.
Bounds WorldBounds(const ColliderSlot& slot) {
    const LocalShape& shape = slot.shape;
    const glm::mat3 turn = AbsoluteTurn(ShapeRotation(slot));
    Vector3 center = ShapeCenter(slot);
    Vector3 extents{0, 0, 0};
    switch (shape.kind) {
    case ShapeKind::Box:
        // A half extent of (1,1,1) turned 45 degrees about z reaches 1.41 along x and y and still
        // 1 along z. The absolute values stop opposite parts from cancelling.
        extents = turn * shape.halfExtents;
        break;
    case ShapeKind::Sphere:
    case ShapeKind::Wheel:
        extents = Vector3(shape.radius);
        break;
    case ShapeKind::Capsule:
    case ShapeKind::Character: {
        Vector3 segment{0, 0, 0};
        segment[shape.axis] = shape.halfSegment;
        // Only the segment turns; the balls reach equally far every way. A half segment of 2 along
        // y with radius 1, turned 90 degrees about z, gives (3,1,1).
        extents = turn * segment + Vector3(shape.radius);
        break;
    }
    case ShapeKind::Mesh: {
        if (shape.vertices.empty()) {
            return Bounds(center, Vector3(0));
        }
        Vector3 low = shape.vertices.front();
        Vector3 high = low;
        for (Vector3 vertex : shape.vertices) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
        center = slot.pose.position + slot.pose.rotation * ((low + high) * 0.5f);
        extents = turn * ((high - low) * 0.5f);
        break;
    }
    }
    // Bounds takes the full size, hence the doubling.
    return Bounds(center, extents * 2.0f);
}

float Volume(const LocalShape& shape) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return 8 * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
    case ShapeKind::Sphere:
        return 4.0f / 3.0f * Math::PI * shape.radius * shape.radius * shape.radius;
    case ShapeKind::Capsule:
        // A cylinder between the ball centres plus one whole ball: radius 1 and half segment 2
        // give pi * (4 + 1.33), about 16.8.
        return Math::PI * shape.radius * shape.radius * (2 * shape.halfSegment + 4.0f / 3.0f * shape.radius);
    default:
        // Characters, meshes and wheels count as no volume, so a caller must not divide by the
        // result unchecked.
        return 0;
    }
}

} // namespace engine::physics
