/*
 * Moves a character's upright capsule by sweeping it through the scene. Move takes the capsule's
 * centre, has a Mover push it out of overlaps and slide it along what it meets, and then puts the
 * Bullet object at the result. Each hit of the slide is classed as ground, ceiling or side, and a
 * low side hit may be climbed as a step. Both query callbacks leave it to Blocks to decide what is
 * an obstacle.
 */
#include "engine/physics/backend/CharacterMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/backend/Layers.h"
#include "engine/physics/backend/PhysicsScene.h"
#include "engine/physics/backend/Shapes.h"

namespace engine::physics {

namespace {

// The clearance kept from surfaces, so that the next sweep does not start in contact.
constexpr float kGap = 0.001f;
// Each pass deals with one surface; motion still left after the last pass is dropped.
constexpr int kSlides = 4;
constexpr int kPushes = 4;

// On a miss the distance stays 0 rather than the swept length, so test `hit` first.
struct Sweep {
    bool hit = false;
    float distance = 0;
    Vector3 normal{0, 1, 0};
    Vector3 point{0, 0, 0};
};

// Whether something blocks the controller: solid, on a layer that collides with it, not itself.
bool Blocks(const ColliderSlot& self, const ObjectOwner& owner, int child) {
    const ColliderSlot* other = PhysicsScene::ColliderAt(owner, child);
    if (other == nullptr || other == &self || other->trigger || other->shape.kind == ShapeKind::Wheel) {
        return false;
    }
    return Layers::Get().Collide(self.collider->gameObject()->layer(), other->collider->gameObject()->layer());
}

// Keeps the nearest hit that blocks. Other hits leave the closest fraction as it was, so a trigger
// in front does not hide the wall behind it.
class NearestBlock : public btCollisionWorld::ConvexResultCallback {
public:
    explicit NearestBlock(const ColliderSlot& self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // This replaces Bullet's own group test: only the capsule itself is left out here, and
        // layers are compared in Blocks.
        return object != self_.object.get();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const ObjectOwner& owner = PhysicsScene::OwnerOf(*result.m_hitCollisionObject);
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        // Only an object with a body is looked up by child; elsewhere the number can be a triangle
        // of a mesh, so 0 is passed.
        if (result.m_hitFraction >= m_closestHitFraction || !Blocks(self_, owner, owner.body ? child : 0)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        normal = FromBullet(result.m_hitNormalLocal);
        point = FromBullet(result.m_hitPointLocal);
        return m_closestHitFraction;
    }

    Vector3 normal{0, 1, 0};
    Vector3 point{0, 0, 0};

private:
    const ColliderSlot& self_;
};

// The deepest overlap of the capsule with something that blocks it.
class DeepestOverlap : public btCollisionWorld::ContactResultCallback {
public:
    explicit DeepestOverlap(const ColliderSlot& self) : self_(self) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int index0,
                             const btCollisionObjectWrapper* second, int, int index1) override {
        // The capsule can be either object of the pair, and the child index and the sign of the
        // push both depend on which.
        const bool selfFirst = first->getCollisionObject() == self_.object.get();
        const btCollisionObject* other = selfFirst ? second->getCollisionObject() : first->getCollisionObject();
        const ObjectOwner& owner = PhysicsScene::OwnerOf(*other);
        const float depth = -point.getDistance();
        if (depth <= depth_ || !Blocks(self_, owner, owner.body ? (selfFirst ? index1 : index0) : 0)) {
            return 0;
        }
        depth_ = depth;
        // Bullet's normal points from the second object towards the first.
        push = FromBullet(point.m_normalWorldOnB) * (selfFirst ? depth : -depth);
        return 0;
    }

    Vector3 push{0, 0, 0};

private:
    const ColliderSlot& self_;
    // Overlaps up to half the gap do not count, which leaves the push at zero and lets PushOut
    // stop.
    float depth_ = kGap / 2;
};

class Mover {
public:
    // The least upward part of a normal that still counts as ground: a limit of 45 degrees gives
    // about 0.7070. The small allowance keeps a slope of just the limit walkable.
    Mover(PhysicsScene& scene, ColliderSlot& slot, const CharacterController& controller)
        : scene_(scene), slot_(slot), controller_(controller),
          walkable_(std::cos(Math::Clamp(controller.slopeLimit(), 0.0f, 90.0f) * Math::Deg2Rad) - 1e-4f) {}

    Sweep Cast(Vector3 from, Vector3 to) const {
        Sweep sweep;
        const float length = glm::length(to - from);
        // So short a sweep has no useful direction and counts as a miss.
        if (length < 1e-7f) {
            return sweep;
        }
        NearestBlock nearest(slot_);
        const btQuaternion upright(0, 0, 0, 1);
        scene_.world()->convexSweepTest(static_cast<btConvexShape*>(slot_.bulletShape.get()),
                                        btTransform(upright, ToBullet(from)), btTransform(upright, ToBullet(to)),
                                        nearest);
        if (nearest.hasHit()) {
            // Bullet gives a fraction of the way: 0.25 of a 2 m sweep is 0.5 m.
            sweep = {true, nearest.m_closestHitFraction * length, nearest.normal, nearest.point};
        }
        return sweep;
    }

    // Leaves the deepest overlap first, then tests again, since that push can lead into something
    // else. An overlap of 0.02 moves the centre by 0.021, gap included.
    Vector3 PushOut(Vector3 center) const {
        for (int i = 0; i < kPushes; ++i) {
            // contactTest takes the object where it stands, so it is put at each centre tried.
            slot_.object->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBullet(center)));
            DeepestOverlap deepest(slot_);
            scene_.world()->contactTest(slot_.object.get(), deepest);
            if (deepest.push == Vector3(0)) {
                break;
            }
            center += deepest.push + glm::normalize(deepest.push) * kGap;
        }
        return center;
    }

    CollisionFlags Classify(const Sweep& sweep, Vector3 center) const {
        const float half = slot_.shape.halfSegment;
        // Ground must touch the lower round end: with the centre at height 1 and a half segment of
        // 0.5, only points below 0.5 qualify. A slope too steep to walk on counts as a side even
        // there.
        if (sweep.point.y < center.y - half && sweep.normal.y >= walkable_) {
            return CollisionFlags::Below;
        }
        if (sweep.point.y > center.y + half && sweep.normal.y < 0) {
            return CollisionFlags::Above;
        }
        return CollisionFlags::Sides;
    }

    // Climbs onto what was hit low at the side: up, across, and down onto walkable ground.
    bool Step(Vector3& center, Vector3 motion, const Sweep& wall) const {
        const float step = controller_.stepOffset();
        const float bottom = center.y - slot_.shape.halfSegment - slot_.shape.radius;
        const Vector3 across{motion.x, 0, motion.z};
        // Refuses a hit higher above the capsule's bottom than the step offset, and motion with no
        // sideways part. On every refusal the centre stays as it was, so the caller can slide
        // instead.
        if (step <= 0 || wall.point.y - bottom > step || glm::length(across) < 1e-6f) {
            return false;
        }
        const Sweep up = Cast(center, center + Vector3(0, step, 0));
        // A low ceiling shortens the climb instead of ending it.
        const Vector3 raised = center + Vector3(0, up.hit ? std::max(0.0f, up.distance - kGap) : step, 0);
        const Sweep ahead = Cast(raised, raised + across);
        const float forward = ahead.hit ? std::max(0.0f, ahead.distance - kGap) : glm::length(across);
        if (forward < 1e-4f) {
            return false;
        }
        const Vector3 over = raised + glm::normalize(across) * forward;
        // Back down by the height really climbed plus two gaps: enough to find ground at the old
        // level, not enough to drop off a ledge.
        const float drop = raised.y - center.y + kGap * 2;
        const Sweep down = Cast(over, over - Vector3(0, drop, 0));
        if (!down.hit || down.normal.y < walkable_) {
            return false;
        }
        center = over - Vector3(0, std::max(0.0f, down.distance - kGap), 0);
        return true;
    }

    CharacterMotion::Result Move(Vector3 center, Vector3 motion) const {
        CharacterMotion::Result result;
        center = PushOut(center);
        Vector3 remaining = motion;
        for (int i = 0; i < kSlides && glm::length(remaining) > 1e-7f; ++i) {
            const Sweep sweep = Cast(center, center + remaining);
            if (!sweep.hit) {
                center += remaining;
                break;
            }
            const float length = glm::length(remaining);
            // Stops one gap short: a hit at 0.401 on a 1 m move travels 0.4 and leaves 0.6 for the
            // next pass. A hit nearer than the gap travels nothing.
            const float travel = std::max(0.0f, sweep.distance - kGap);
            center += remaining * (travel / length);
            remaining *= 1 - travel / length;
            CollisionFlags side = Classify(sweep, center);
            // A step that succeeds counts as standing on ground and ends the move, giving up any
            // motion left.
            if (side == CollisionFlags::Sides && Step(center, remaining, sweep)) {
                result.flags = result.flags | CollisionFlags::Below;
                break;
            }
            result.flags = result.flags | side;
            // Ground takes the fall; what is left of the walk goes on along the ground.
            if (side == CollisionFlags::Below) {
                // Done before the projection below, which would otherwise turn the fall into a
                // slide down the slope.
                remaining.y = std::max(remaining.y, 0.0f);
            }
            // Takes away the part that runs into the surface: (1, 0, 1) against a normal of (-1,
            // 0, 0) leaves (0, 0, 1).
            remaining -= sweep.normal * glm::dot(remaining, sweep.normal);
            // A wall is slid along, never climbed.
            if (side == CollisionFlags::Sides && motion.y <= 0) {
                // The normal of a steep slope points partly up, so the projection can give a level
                // walk an upward part.
                remaining.y = std::min(remaining.y, 0.0f);
            }
        }
        result.center = center;
        return result;
    }

private:
    PhysicsScene& scene_;
    ColliderSlot& slot_;
    const CharacterController& controller_;
    float walkable_;
};

} // namespace

CharacterMotion::Result CharacterMotion::Move(PhysicsScene& scene, ColliderSlot& slot, Vector3 motion) {
    // The slot must belong to a CharacterController, as the cast does not check it.
    const auto& controller = static_cast<const CharacterController&>(*slot.collider);
    scene.EnsureBounds();
    Mover mover(scene, slot, controller);
    Result result = mover.Move(ShapeCenter(slot), motion);
    // PushOut leaves the object at the last centre it tried, so it has to be set to the final one.
    slot.object->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBullet(result.center)));
    scene.BoundsMoved();
    return result;
}

} // namespace engine::physics
