/*
 * Finds where a ray first meets a single collider, by exact arithmetic on the collider's shape.
 * RayCollider carries the world ray into the shape's frame, picks the test for its kind and turns
 * the normal back. Rotation keeps lengths and scale is already part of the shape, so distances
 * need no conversion. Box, sphere and capsule are solved directly; for a mesh, Bullet's tree only
 * proposes triangles, and NearestTriangle tests them against the shape's own vertices.
 */
#include "engine/physics/backend/RayTests.h"

#include <cmath>
#include <limits>

#include "engine/physics/backend/Shapes.h"

namespace engine::physics {

namespace {

constexpr float kParallel = 1e-12f;

// Keeps the nearest front-facing hit among the triangles Bullet proposes. `best_` starts at the
// cast's length and shrinks with each hit, so a farther triangle met later is turned away. The
// mesh is held by reference and must outlive the callback.
class NearestTriangle : public btTriangleCallback {
public:
    NearestTriangle(Vector3 origin, Vector3 direction, const LocalShape& mesh, float maxDistance)
        : origin_(origin), direction_(direction), mesh_(mesh), best_(maxDistance) {}

    // Bullet's corner positions are ignored: the index alone leads to the corners in `mesh_`, and
    // from there to the texture coordinates. This needs the Bullet shape to be built from the same
    // triangle list in the same order, as MakeMesh does.
    void processTriangle(btVector3*, int, int triangleIndex) override { Test(triangleIndex); }

    std::optional<ShapeHit> hit;

private:
    void Test(int triangle) {
        const int* corners = &mesh_.triangles[3 * triangle];
        const Vector3 a = mesh_.vertices[corners[0]];
        const Vector3 b = mesh_.vertices[corners[1]];
        const Vector3 c = mesh_.vertices[corners[2]];
        const Vector3 edge1 = b - a;
        const Vector3 edge2 = c - a;
        const Vector3 facing = glm::cross(edge1, edge2);
        // Only the front of a triangle stops a ray.
        if (glm::dot(facing, direction_) >= 0) {
            return;
        }
        // Solves for the weights u and v of corners b and c and the distance t. For corners
        // (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25,0.25,2) along (0,0,-1), the determinant
        // is 1, u and v are 0.25 and t is 2, so the barycentric weights are 0.5, 0.25 and 0.25.
        const Vector3 p = glm::cross(direction_, edge2);
        const float determinant = glm::dot(edge1, p);
        if (std::fabs(determinant) < kParallel) {
            return;
        }
        const float inverse = 1 / determinant;
        const Vector3 s = origin_ - a;
        const float u = glm::dot(s, p) * inverse;
        const Vector3 q = glm::cross(s, edge1);
        const float v = glm::dot(direction_, q) * inverse;
        const float t = glm::dot(edge2, q) * inverse;
        if (u < 0 || v < 0 || u + v > 1 || t < 0 || t > best_) {
            return;
        }
        best_ = t;
        ShapeHit found;
        found.distance = t;
        // A triangle without area never gets here: its `facing` is zero and fails the front test
        // above.
        found.normal = glm::normalize(facing);
        found.triangleIndex = triangle;
        found.barycentric = {1 - u - v, u, v};
        if (!mesh_.uv.empty()) {
            found.textureCoord =
                mesh_.uv[corners[0]] * (1 - u - v) + mesh_.uv[corners[1]] * u + mesh_.uv[corners[2]] * v;
        }
        hit = found;
    }

    Vector3 origin_;
    Vector3 direction_;
    const LocalShape& mesh_;
    float best_;
};

Vector3 AxisVector(int axis) {
    Vector3 unit{0, 0, 0};
    unit[axis] = 1;
    return unit;
}

// Squared distance from a point to the segment centred on the origin along `axis`, which must have
// unit length. For (3,5,0), the y axis and a half segment of 1, `along` is clamped from 5 to 1,
// the offset is (3,4,0) and the result 25.
float SegmentDistanceSquared(Vector3 point, Vector3 axis, float halfSegment) {
    const float along = std::clamp(glm::dot(point, axis), -halfSegment, halfSegment);
    const Vector3 offset = point - axis * along;
    return glm::dot(offset, offset);
}

} // namespace

// Cuts the ray by the pair of planes on each axis. It is inside the box from the last entry to the
// first exit, and misses if the exit comes first. From (-3,0,0) along x with half extents of 1, it
// enters at 2, leaves at 4, and the normal is (-1,0,0).
std::optional<ShapeHit> RayBox(Vector3 origin, Vector3 direction, Vector3 halfExtents, float maxDistance) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector3 normal{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // A ray along the planes never crosses them, so this axis either rules out a hit or has no
        // say; dividing would give infinities or no number at all.
        if (std::fabs(direction[i]) < kParallel) {
            if (std::fabs(origin[i]) > halfExtents[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / direction[i];
        float far = (halfExtents[i] - origin[i]) / direction[i];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            normal = AxisVector(i) * (direction[i] > 0 ? -1.0f : 1.0f);
        }
        leave = std::min(leave, far);
    }
    // Starting inside (the ray enters behind its origin) is no hit.
    if (enter > leave || enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{enter, normal};
}

// `along` is negative while the ray approaches the centre. From (0,0,-5) along z with radius 1,
// `along` is -5, `outside` 24 and the discriminant 1, so the distance is 5 - 1 = 4. An origin
// outside the ball keeps the result from being negative.
std::optional<ShapeHit> RaySphere(Vector3 origin, Vector3 direction, float radius, float maxDistance) {
    const float along = glm::dot(origin, direction);
    const float outside = glm::dot(origin, origin) - radius * radius;
    if (outside < 0 || along > 0) {
        return std::nullopt;
    }
    const float discriminant = along * along - outside;
    if (discriminant < 0) {
        return std::nullopt;
    }
    const float distance = -along - std::sqrt(discriminant);
    if (distance > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{distance, glm::normalize(origin + direction * distance)};
}

std::optional<ShapeHit> RayCapsule(Vector3 origin, Vector3 direction, float radius, float halfSegment, int axis,
                                   float maxDistance) {
    const Vector3 unit = AxisVector(axis);
    if (SegmentDistanceSquared(origin, unit, halfSegment) < radius * radius) {
        return std::nullopt;
    }
    std::optional<ShapeHit> best;
    // The side: a cylinder about the axis, between the centres of the end balls.
    const Vector3 flatDirection = direction - unit * glm::dot(direction, unit);
    const Vector3 flatOrigin = origin - unit * glm::dot(origin, unit);
    const float a = glm::dot(flatDirection, flatDirection);
    // A ray along the capsule's axis has no flat part and would divide by zero; only the end balls
    // can stop it.
    if (a > kParallel) {
        const float b = glm::dot(flatOrigin, flatDirection);
        const float c = glm::dot(flatOrigin, flatOrigin) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0) {
            const float distance = (-b - std::sqrt(discriminant)) / a;
            const Vector3 point = origin + direction * distance;
            if (distance >= 0 && distance <= maxDistance && std::fabs(glm::dot(point, unit)) <= halfSegment) {
                best = ShapeHit{distance, glm::normalize(flatOrigin + flatDirection * distance)};
            }
        }
    }
    // Whole balls are tested, although half of each lies within the cylinder. That does no harm: a
    // ray reaching a buried half has already met the side or the other ball, and the nearest hit
    // wins.
    for (float end : {-halfSegment, halfSegment}) {
        const Vector3 center = unit * end;
        auto ball = RaySphere(origin - center, direction, radius, best ? best->distance : maxDistance);
        if (ball && (!best || ball->distance < best->distance)) {
            best = ball;
        }
    }
    return best;
}

std::optional<ShapeHit> RayMesh(Vector3 origin, Vector3 direction, const LocalShape& mesh, btBvhTriangleMeshShape& bvh,
                                float maxDistance) {
    NearestTriangle nearest(origin, direction, mesh, maxDistance);
    bvh.performRaycast(&nearest, ToBullet(origin), ToBullet(origin + direction * maxDistance));
    return nearest.hit;
}

std::optional<ShapeHit> RayCollider(const ColliderSlot& slot, Vector3 origin, Vector3 direction, float maxDistance) {
    const LocalShape& shape = slot.shape;
    if (shape.empty || !slot.bulletShape) {
        return std::nullopt;
    }
    const Quaternion rotation = ShapeRotation(slot);
    const Quaternion inverse = glm::inverse(rotation);
    // Mesh vertices are measured from the transform's position, while the other kinds are tested
    // about their own centre.
    const Vector3 center = shape.kind == ShapeKind::Mesh ? slot.pose.position : ShapeCenter(slot);
    const Vector3 localOrigin = inverse * (origin - center);
    const Vector3 localDirection = inverse * direction;
    std::optional<ShapeHit> hit;
    switch (shape.kind) {
    case ShapeKind::Box:
        hit = RayBox(localOrigin, localDirection, shape.halfExtents, maxDistance);
        break;
    case ShapeKind::Sphere:
        hit = RaySphere(localOrigin, localDirection, shape.radius, maxDistance);
        break;
    case ShapeKind::Capsule:
    case ShapeKind::Character:
        hit = RayCapsule(localOrigin, localDirection, shape.radius, shape.halfSegment, shape.axis, maxDistance);
        break;
    case ShapeKind::Mesh:
        // The cast relies on BuildShape, which gives a slot of this kind a btBvhTriangleMeshShape.
        hit = RayMesh(localOrigin, localDirection, shape, static_cast<btBvhTriangleMeshShape&>(*slot.bulletShape),
                      maxDistance);
        break;
    case ShapeKind::Wheel:
        break;
    }
    if (hit) {
        hit->normal = rotation * hit->normal;
    }
    return hit;
}

} // namespace engine::physics
