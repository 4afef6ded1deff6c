#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/backend/Bullet.h"

#include "engine/physics/backend/ContactReports.h"
#include "engine/physics/backend/Slots.h"
#include "engine/physics/backend/SteppedWorld.h"
#include "engine/physics/backend/WheelPhysics.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::physics {

// The one physics scene: the Bullet world, a slot for every body and collider that takes part, and
// the step that moves them.
//
// Components register when they are enabled and leave when they are disabled. Changes are gathered in
// dirty flags and made by `Refresh` before a step or a query uses the scene. Every list is kept in
// registration order, so that the same calls give the same results.
class PhysicsScene {
public:
    static PhysicsScene& Get();

    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    // Delivers the exit calls of what the collider was touching.
    void RemoveCollider(Collider& collider);
    // The collider's shape, or the body's mass, kinematic flag, gravity or centre of mass changed.
    void ShapeChanged(Collider& collider);
    void BodyChanged(Rigidbody& rigidbody);

    // One step of the simulation; the frame runs it in each fixed step.
    void Step(float deltaTime);
    // Takes in transforms that game code moved.
    void SyncTransforms();
    // Makes the scene match the components' settings.
    void Refresh();
    void Reset();
    // Brings the broadphase boxes up to date for a query. Moves outside the step only mark them stale,
    // so that a step without queries computes each box once, in Bullet's own pass.
    void EnsureBounds();
    void BoundsMoved() { boundsStale_ = true; }

    static ColliderSlot* SlotOf(const Collider& collider);
    static BodySlot* SlotOf(const Rigidbody& rigidbody);
    static const ObjectOwner& OwnerOf(const btCollisionObject& object) {
        return *static_cast<const ObjectOwner*>(object.getUserPointer());
    }
    // Whether two objects of the scene can touch: a body never touches its own colliders; their layers
    // must collide; a trigger needs a body or a character on one side; solid shapes need a body that
    // is not kinematic on one side.
    static bool CanTouch(const ObjectOwner& a, const ObjectOwner& b);
    // The collider a contact point names: the object's own collider, or a child of a body's compound.
    static ColliderSlot* ColliderAt(const ObjectOwner& owner, int childIndex);

    btDiscreteDynamicsWorld* world() { return world_.get(); }
    // Counts the colliders that joined or left a body.
    std::uint64_t attachments() const { return attachments_; }
    const std::vector<std::unique_ptr<BodySlot>>& bodies() const { return bodies_; }
    const std::vector<std::unique_ptr<ColliderSlot>>& colliders() const { return colliders_; }

    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 gravity);
    bool queriesHitTriggers = true;
    // After the layer collision matrix changed: drops pairs that may no longer touch.
    void Refilter();

    // Where a collider's own object belongs, from the slot's pose.
    void PlaceObject(ColliderSlot& slot);
    btTransform ChildTransform(const BodySlot& body, const ColliderSlot& collider) const;

private:
    PhysicsScene();
    ~PhysicsScene();

    void EnsureWorld();
    void Teardown();
    BodySlot* FindBody(const Collider& collider) const;
    void Attach(ColliderSlot& slot, BodySlot* body);
    // Finds the collider's body again when its object has a new parent.
    void FollowParents(ColliderSlot& slot);
    void RebuildCollider(ColliderSlot& slot);
    void RebuildBody(BodySlot& body);
    // The body's solid colliders, in the order of its compound shape.
    void CollectSolids(BodySlot& body);
    // The shape the body collides with: the compound of its solids, or an empty shape.
    btCollisionShape* BuildCompound(BodySlot& body);
    // A kinematic body whose one solid sits on its own object, in its frame, needs no compound: a
    // compound of one child costs Bullet a level of work in every pair.
    bool CollidesAsItsSolid(const BodySlot& body) const;
    void MakeOwnObject(ColliderSlot& slot);
    void RemoveOwnObject(ColliderSlot& slot);
    void UpdateRelativePose(ColliderSlot& slot);
    Vector3 AutomaticCenterOfMass(const BodySlot& body) const;
    void SetMassAndFlags(BodySlot& body);
    void MoveBody(BodySlot& body);
    bool SyncBody(BodySlot& body);
    bool SyncCollider(ColliderSlot& slot);
    void ApplyMoves();
    void ApplyForces(float deltaTime);
    void WriteToTransforms();
    void Retire(ColliderSlot& slot);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SteppedWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    // Shapes a compound may still hold until its body is rebuilt.
    std::vector<RetiredShape> retired_;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds_;
    ContactReports contacts_;
    WheelPhysics wheels_;
    Vector3 gravity_{0, -9.81f, 0};
    std::uint64_t nextSerial_ = 1;
    std::uint64_t attachments_ = 0;
    bool dirty_ = false;
    bool boundsStale_ = false;
};

} // namespace engine::physics
