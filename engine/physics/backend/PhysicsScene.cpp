/*
 * Keeps a Bullet world in step with the engine's colliders, rigid bodies and transforms. Additions
 * and changes mark slots dirty, and Refresh rebuilds those, colliders before the bodies made of
 * them. A step takes in moved transforms, applies the moves and forces asked for, runs the wheels
 * and the simulation, writes the poses back and last makes the contact calls. The solid colliders
 * of a body share its one Bullet object; triggers, characters and colliders without a body have
 * their own. Each object's user pointer leads to its owner record, through which the filters and
 * contact reports find the slots.
 */
#include "engine/physics/backend/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/backend/Layers.h"
#include "engine/physics/backend/Shapes.h"
#include "engine/time/Time.h"

namespace engine::physics {

namespace {

constexpr float kFriction = 0.6f;
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Below these a collider's place on its body counts as unchanged.
constexpr float kRelativePositionTolerance = 1e-5f;
constexpr float kRelativeRotationTolerance = 1e-6f;
// A body's only solid this close to its frame collides as that shape itself.
constexpr float kSameFrame = 1e-6f;

// The scene is fetched inside the lambdas, so registering them does not create it; the first call
// of Get does.
const SystemRegistration stepSystem(Stage::FixedStep, 0, [] { PhysicsScene::Get().Step(Time::fixedDeltaTime()); });
const SystemRegistration resetSystem(Stage::Reset, 0, [] { PhysicsScene::Get().Reset(); });

// An owner has either `body`, for a rigid body's object, or `collider`, for a collider's own
// object. The result is null for a collider that belongs to no body.
BodySlot* BodyOf(const ObjectOwner& owner) {
    return owner.body != nullptr ? owner.body : owner.collider->body;
}
// Solids on child objects are filtered by the layer of the body's object, since they share its one
// Bullet object.
int LayerOf(const ObjectOwner& owner) {
    return owner.body != nullptr ? owner.body->rigidbody->gameObject()->layer()
                                 : owner.collider->collider->gameObject()->layer();
}
// A body's object is never a trigger, as CollectSolids leaves triggers out of it.
bool IsTrigger(const ObjectOwner& owner) {
    return owner.collider != nullptr && owner.collider->trigger;
}
bool IsCharacter(const ObjectOwner& owner) {
    return owner.collider != nullptr && owner.collider->character;
}
bool IsDynamic(const ObjectOwner& owner) {
    const BodySlot* body = BodyOf(owner);
    return body != nullptr && body->dynamic();
}
bool IsMovable(const ObjectOwner& owner) {
    return BodyOf(owner) != nullptr || IsCharacter(owner);
}

// For a trigger pair it is enough that one side can move, even a kinematic body. A character
// otherwise touches dynamic bodies alone, and two solids need a dynamic one between them. Two
// characters give false, because FindBody gives a character no body.
bool KindsCanTouch(const ObjectOwner& a, const ObjectOwner& b) {
    if (IsTrigger(a) || IsTrigger(b)) {
        return IsMovable(a) || IsMovable(b);
    }
    if (IsCharacter(a) || IsCharacter(b)) {
        return IsCharacter(a) ? IsDynamic(b) : IsDynamic(a);
    }
    return IsDynamic(a) || IsDynamic(b);
}

// Each object's kind is a bit of its broadphase group, and its mask holds the kinds it can touch (the
// rules of `KindsCanTouch`), so that the broadphase turns most pairs away (two kinematic bodies) on
// the proxies alone, without reaching for the objects behind them.
enum KindBit : int {
    kStaticSolid = 1 << 1,
    kKinematicBody = 1 << 2,
    kDynamicBody = 1 << 3,
    kStaticTrigger = 1 << 4,
    kMovingTrigger = 1 << 5,
    kCharacterKind = 1 << 6,
};
constexpr int kEveryKind =
    kStaticSolid | kKinematicBody | kDynamicBody | kStaticTrigger | kMovingTrigger | kCharacterKind;

// Must agree with KindsCanTouch, and must stay symmetric: if one kind lists another, that one
// lists it back. The default covers dynamic bodies and moving triggers, which can touch every
// kind.
int TouchableKinds(int kind) {
    switch (kind) {
    case kStaticSolid:
        return kDynamicBody | kMovingTrigger;
    case kKinematicBody:
    case kCharacterKind:
        return kDynamicBody | kStaticTrigger | kMovingTrigger;
    case kStaticTrigger:
        return kKinematicBody | kDynamicBody | kMovingTrigger | kCharacterKind;
    default:
        return kEveryKind;
    }
}

// For colliders with an object of their own; the object of a rigid body gets its kind in
// RebuildBody.
int KindOf(const ColliderSlot& slot) {
    const bool moving = slot.body != nullptr || slot.character;
    if (slot.trigger) {
        return moving ? kMovingTrigger : kStaticTrigger;
    }
    return slot.character ? kCharacterKind : kStaticSolid;
}

// Above its kind, an object's group holds a tag of the body it belongs to (0 for none), so that the
// filter tells the objects of different bodies apart without reaching for them.
constexpr int kBodyTagShift = 8;
// The 24 bits above the kind hold tags up to 16777215. Serials further apart than that can share a
// tag, so equal tags mean only that the body may be the same.
constexpr std::uint64_t kBodyTags = (1u << (32 - kBodyTagShift)) - 1;

int GroupOf(int kind, const BodySlot* body) {
    // The added 1 keeps 0 free for objects without a body. A dynamic body (kind 8) with serial 5
    // gets tag 6, and so the group 6 * 256 + 8 = 1544.
    const std::uint32_t tag = body != nullptr ? static_cast<std::uint32_t>(body->serial % kBodyTags) + 1 : 0;
    return static_cast<int>(static_cast<std::uint32_t>(kind) | tag << kBodyTagShift);
}
std::uint32_t BodyTag(const btBroadphaseProxy& proxy) {
    // Shifted as unsigned, so that a tag using the top bit does not bring sign bits down with it.
    return static_cast<std::uint32_t>(proxy.m_collisionFilterGroup) >> kBodyTagShift;
}

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // One direction is enough, because the table of touchable kinds is symmetric.
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) {
            return false;
        }
        // The kinds can touch (the masks say so); what is left is one body and the layers.
        const bool maybeOneBody = BodyTag(*proxy0) != 0 && BodyTag(*proxy0) == BodyTag(*proxy1);
        if (!maybeOneBody && layers_.EveryLayerCollides()) {
            return true;
        }
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return PhysicsScene::CanTouch(PhysicsScene::OwnerOf(*a), PhysicsScene::OwnerOf(*b));
    }

private:
    // Asked for every pair the broadphase meets: the look-up of the layers is made once.
    Layers& layers_ = Layers::Get();
};

// Drops the pairs that may no longer touch.
class Refiltering : public btOverlapCallback {
public:
    // Returning true makes Bullet remove the pair from its cache.
    bool processOverlap(btBroadphasePair& pair) override {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        return !PhysicsScene::CanTouch(PhysicsScene::OwnerOf(*a), PhysicsScene::OwnerOf(*b));
    }
};

bool NearlySame(Vector3 a, Vector3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(kRelativePositionTolerance)));
}
bool NearlySame(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, hence the inner absolute value. The dot
    // product is the cosine of half the angle between them, so a tolerance of 1e-6 lets about
    // 0.0028 radians pass.
    return std::fabs(std::fabs(glm::dot(a, b)) - 1) <= kRelativeRotationTolerance;
}
// An axis with a zero scale gives 0 instead of an infinite or undefined value.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

// Asks the component for its transform only when the world's count of component changes has moved
// on, since this runs for each body and many colliders at every sync.
template <class Owner> const Transform& TransformOf(KeptTransform& kept, const Owner& component) {
    const std::uint64_t changes = World::Get().componentChanges();
    if (kept.checkedAt != changes) {
        kept.transform = component.transform();
        kept.checkedAt = changes;
    }
    return *kept.transform;
}
const Transform& TransformOf(BodySlot& body) {
    return TransformOf(body.transform, *body.rigidbody);
}
const Transform& TransformOf(ColliderSlot& slot) {
    return TransformOf(slot.transform, *slot.collider);
}

// A collider on its body's own object shares the body's report of a broken pose.
bool& PoseReported(ColliderSlot& slot) {
    return slot.onBodyObject ? slot.body->reportedPose : slot.reportedPose;
}

// The chain above the collider, up to and including its body's transform. A collider on C, under
// B, under the body A, gives {B, A}; without a body the list ends in null, which marks the root:
// {B, A, null}.
std::vector<const Transform*> Parents(const ColliderSlot& slot) {
    std::vector<const Transform*> parents;
    const Transform* end = slot.body != nullptr ? slot.body->rigidbody->transform() : nullptr;
    for (const Transform* each = slot.collider->transform(); each != nullptr && each != end;) {
        each = each->parent();
        parents.push_back(each);
    }
    return parents;
}

bool SameParents(ColliderSlot& slot) {
    // None: it sits on its body's own object, whose body stays its own wherever the object goes.
    if (slot.parents.empty()) {
        return true;
    }
    // A null can only be the last entry, so the walk never goes on from one.
    const Transform* each = &TransformOf(slot);
    for (const Transform* expected : slot.parents) {
        each = each->parent();
        if (each != expected) {
            return false;
        }
    }
    return true;
}

} // namespace

PhysicsScene& PhysicsScene::Get() {
    static PhysicsScene scene;
    return scene;
}

PhysicsScene::PhysicsScene() = default;

PhysicsScene::~PhysicsScene() {
    Teardown();
}

// Takes the world down before the parts it was built from, since it and the dispatcher hold plain
// pointers to them. The slots, which own the objects and shapes the world pointed to, go after
// that.
void PhysicsScene::Teardown() {
    contacts_.Clear();
    // The world lets go of its objects before they go.
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
    colliders_.clear();
    bodies_.clear();
    retired_.clear();
    retiredCompounds_.clear();
}

// Null once RemoveCollider has run, which is how the contact reports tell that a collider has
// left.
ColliderSlot* PhysicsScene::SlotOf(const Collider& collider) {
    return collider.slot_;
}
BodySlot* PhysicsScene::SlotOf(const Rigidbody& rigidbody) {
    return rigidbody.slot_;
}

// Objects of one body never touch, such as a trigger and the solids beside it. Two colliders
// without a body are not taken for the same one, hence the null check.
bool PhysicsScene::CanTouch(const ObjectOwner& a, const ObjectOwner& b) {
    const BodySlot* bodyA = BodyOf(a);
    if (bodyA != nullptr && bodyA == BodyOf(b)) {
        return false;
    }
    // The kinds first: they turn away most pairs (two kinematic bodies) without a look at the layers.
    return KindsCanTouch(a, b) && Layers::Get().Collide(LayerOf(a), LayerOf(b));
}

ColliderSlot* PhysicsScene::ColliderAt(const ObjectOwner& owner, int childIndex) {
    if (owner.collider != nullptr) {
        return owner.collider;
    }
    const auto& solids = owner.body->solids;
    if (solids.empty()) {
        return nullptr;
    }
    // Bullet reports the child shape that was hit, and children are added in the order of
    // `solids`. With three solids, index 1 gives the second; an index out of range, such as -1,
    // falls back to the first.
    return childIndex >= 0 && childIndex < static_cast<int>(solids.size()) ? solids[childIndex] : solids.front();
}

// Runs when the first collider or body is added, so a scene without either never makes a Bullet
// world.
void PhysicsScene::EnsureWorld() {
    if (world_) {
        return;
    }
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects are few to move; the scene updates their boxes itself when they do.
    world_->setForceUpdateAllAabbs(false);
    // Gravity may have been set while there was no world, when it is only remembered.
    world_->setGravity(ToBullet(gravity_));
}

void PhysicsScene::Reset() {
    Teardown();
    gravity_ = {0, -9.81f, 0};
    queriesHitTriggers = true;
    // Serials order the contact calls, so colliders registered in the same order after a reset get
    // the same order of calls.
    nextSerial_ = 1;
    dirty_ = false;
    boundsStale_ = false;
    Layers::Get().Reset();
}

void PhysicsScene::setGravity(Vector3 gravity) {
    gravity_ = gravity;
    if (!world_) {
        return;
    }
    world_->setGravity(ToBullet(gravity));
    for (const auto& body : bodies_) {
        if (body->body && body->dynamic()) {
            body->body->activate(true);
        }
    }
}

// Bullet asks the filter when two boxes begin to overlap, so pairs already in its cache must be
// tested again after the rules change.
void PhysicsScene::Refilter() {
    if (!world_) {
        return;
    }
    Refiltering refiltering;
    broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&refiltering, dispatcher_.get());
}

// Finds the nearest rigid body on the collider's own object or above it. One without a slot is
// passed over and the search goes on upwards, which RemoveBody relies on.
BodySlot* PhysicsScene::FindBody(const Collider& collider) const {
    if (dynamic_cast<const CharacterController*>(&collider) != nullptr) {
        return nullptr;
    }
    for (const Transform* transform = collider.transform(); transform != nullptr; transform = transform->parent()) {
        const auto* rigidbody = transform->gameObject()->GetComponent<Rigidbody>();
        if (rigidbody != nullptr && rigidbody->slot_ != nullptr) {
            return rigidbody->slot_;
        }
    }
    return nullptr;
}

// Moves a collider from one body to another; null means none. Both bodies are marked for
// rebuilding, because their solids, inertia and perhaps centre of mass change. The collider is
// too, because its body decides whether it needs an object of its own.
void PhysicsScene::Attach(ColliderSlot& slot, BodySlot* body) {
    if (slot.body == body) {
        return;
    }
    if (slot.body != nullptr) {
        std::erase(slot.body->colliders, &slot);
        slot.body->dirty = true;
    }
    slot.body = body;
    // Outdates the contact reports' stamp, since the objects that hear about this collider may now
    // be others.
    ++attachments_;
    // A value the count of changes does not reach in practice, so MayHear looks at the components
    // of the new body.
    slot.hearingCheckedAt = ~std::uint64_t{0};
    slot.onBodyObject = body != nullptr && body->rigidbody->gameObject() == slot.collider->gameObject();
    if (body != nullptr) {
        // Kept in the order of serials, so that the solids come in the same order however the
        // colliders were attached. With 2, 5 and 9 attached, 7 goes in before 9.
        auto place =
            std::upper_bound(body->colliders.begin(), body->colliders.end(), slot.serial,
                             [](std::uint64_t serial, const ColliderSlot* each) { return serial < each->serial; });
        body->colliders.insert(place, &slot);
        body->dirty = true;
    }
    slot.dirty = true;
    dirty_ = true;
}

// The search for a body runs only when the chain of parents has changed. The chain is stored again
// even if the body found is the same, or each sync would search anew.
void PhysicsScene::FollowParents(ColliderSlot& slot) {
    if (!SameParents(slot)) {
        Attach(slot, FindBody(*slot.collider));
        slot.parents = Parents(slot);
    }
}

void PhysicsScene::AddCollider(Collider& collider) {
    EnsureWorld();
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->serial = nextSerial_++;
    slot->character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    slot->owner.collider = slot.get();
    // The object stands for one collider, so the contact reports need no child index to find it.
    slot->owner.sole = slot.get();
    slot->handle = &collider;
    collider.slot_ = slot.get();
    ColliderSlot& added = *slot;
    colliders_.push_back(std::move(slot));
    Attach(added, FindBody(collider));
    added.parents = Parents(added);
    // Attach returns early when there is no body to join, so the marks are set here too.
    added.dirty = true;
    dirty_ = true;
}

// The pairs are ended while the slot still exists, and the Bullet object leaves the world before
// its shape is given up. The exit calls come last, because they run game code, which must find the
// collider already gone.
void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (slot == nullptr) {
        return;
    }
    std::vector<ContactReports::Report> exits = contacts_.Forget(*slot);
    RemoveOwnObject(*slot);
    Attach(*slot, nullptr);
    // The body's compound may still point to the shape, so it is kept until Refresh has rebuilt
    // the body.
    Retire(*slot);
    collider.slot_ = nullptr;
    std::erase_if(colliders_, [slot](const auto& each) { return each.get() == slot; });
    contacts_.Deliver(exits);
}

void PhysicsScene::ShapeChanged(Collider& collider) {
    if (collider.slot_ != nullptr) {
        collider.slot_->dirty = true;
        dirty_ = true;
    }
}

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
    EnsureWorld();
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rigidbody;
    slot->serial = nextSerial_++;
    slot->owner.body = slot.get();
    rigidbody.slot_ = slot.get();
    bodies_.push_back(std::move(slot));
    // Colliders below that belonged to a body further up, or to none, may now belong to this one.
    // Those with another body in between keep it, since FindBody takes the nearest.
    for (Collider* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider>()) {
        if (ColliderSlot* each = collider->slot_) {
            Attach(*each, FindBody(*collider));
            each->parents = Parents(*each);
        }
    }
    dirty_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
    BodySlot* slot = rigidbody.slot_;
    if (slot == nullptr) {
        return;
    }
    if (slot->body) {
        // Saved so that the rigid body starts with these velocities if it is added again.
        rigidbody.velocity_ = FromBullet(slot->body->getLinearVelocity());
        rigidbody.angularVelocity_ = FromBullet(slot->body->getAngularVelocity());
        if (slot->inWorld) {
            world_->removeRigidBody(slot->body.get());
        }
    }
    // Cleared before the loop, so that FindBody no longer finds this body and goes on to one above
    // it.
    rigidbody.slot_ = nullptr;
    // A copy, because Attach erases from the slot's own list during the loop.
    std::vector<ColliderSlot*> attached = slot->colliders;
    for (ColliderSlot* collider : attached) {
        Attach(*collider, FindBody(*collider->collider));
        collider->parents = Parents(*collider);
    }
    retiredCompounds_.push_back(std::move(slot->compound));
    std::erase_if(bodies_, [slot](const auto& each) { return each.get() == slot; });
}

void PhysicsScene::BodyChanged(Rigidbody& rigidbody) {
    if (rigidbody.slot_ != nullptr) {
        rigidbody.slot_->dirty = true;
        dirty_ = true;
    }
}

// Puts the old shape aside until Refresh ends, as a compound or a Bullet object may still point to
// it. A mesh shape reads its buffers, so both are kept together.
void PhysicsScene::Retire(ColliderSlot& slot) {
    if (slot.bulletShape || slot.meshBuffers) {
        retired_.push_back(RetiredShape{std::move(slot.meshBuffers), std::move(slot.bulletShape)});
    }
}

void PhysicsScene::Refresh() {
    if (!dirty_) {
        return;
    }
    // Adding objects below can make Bullet ask the pair filter, so the layer settings are read
    // beforehand.
    Layers::Get().EnsureLoaded();
    // Colliders come first: rebuilding one marks its body dirty, and the body then takes the new
    // shape into its compound.
    for (const auto& slot : colliders_) {
        if (slot->dirty) {
            RebuildCollider(*slot);
        }
    }
    for (const auto& body : bodies_) {
        if (body->dirty) {
            RebuildBody(*body);
        }
    }
    // Nothing uses the old shapes any more. The compounds go first, as they point to the single
    // shapes.
    retiredCompounds_.clear();
    retired_.clear();
    dirty_ = false;
}

void PhysicsScene::RebuildCollider(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    slot.pose = TakePose(*collider.transform(), slot.pose, PoseReported(slot));
    slot.trigger = collider.isTrigger() && collider.canBeTrigger();
    Retire(slot);
    BuildShape(slot, slot.pose.scale);
    slot.dirty = false;
    if (slot.shape.kind == ShapeKind::Wheel && slot.body == nullptr) {
        Debug::LogWarning("The wheel " + collider.gameObject()->name() + " has no rigid body above it and does nothing",
                          &collider);
    }
    if (slot.body != nullptr) {
        slot.body->dirty = true;
    }
    // A plain solid on a body has no object here, as it becomes a child of the body's compound. A
    // collider for which no shape was built has none either.
    const bool ownObject = slot.bulletShape && (slot.body == nullptr || slot.trigger || slot.character);
    RemoveOwnObject(slot);
    if (ownObject) {
        MakeOwnObject(slot);
    }
}

void PhysicsScene::MakeOwnObject(ColliderSlot& slot) {
    slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.bulletShape.get());
    object.setUserPointer(&slot.owner);
    object.setFriction(kFriction);
    int flags = 0;
    if (slot.trigger) {
        // Contacts are still found and can be reported, but push nothing.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    const bool moving = slot.body != nullptr || slot.character;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    if (moving) {
        // Its pose is set from outside, so it must not be put to sleep as if it were resting.
        object.setActivationState(DISABLE_DEACTIVATION);
    }
    object.setWorldTransform(ToBullet(ShapeCenter(slot), ShapeRotation(slot)));
    const int kind = KindOf(slot);
    world_->addCollisionObject(&object, GroupOf(kind, slot.body), TouchableKinds(kind));
}

void PhysicsScene::RemoveOwnObject(ColliderSlot& slot) {
    if (slot.object) {
        world_->removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
}

void PhysicsScene::PlaceObject(ColliderSlot& slot) {
    if (!slot.object) {
        return;
    }
    slot.object->setWorldTransform(ToBullet(ShapeCenter(slot), ShapeRotation(slot)));
    // A static object's box is brought up to date at once; the others wait for the next update of
    // all boxes.
    if (slot.object->isStaticObject()) {
        world_->updateSingleAabb(slot.object.get());
    }
}

// The collider's place in the body's frame, with rotation taken out but not scale, so lengths stay
// in world units. For an unrotated body at (10, 0, 0), a collider at (12, 1, 0) gets (2, 1, 0).
void PhysicsScene::UpdateRelativePose(ColliderSlot& slot) {
    const Pose& body = slot.body->pose;
    const Quaternion inverse = glm::inverse(body.rotation);
    slot.relativePosition = inverse * (slot.pose.position - body.position);
    slot.relativeRotation = glm::normalize(inverse * slot.pose.rotation);
}

// Bullet puts a body's origin at its centre of mass, so the children are placed from there. With a
// scale of 2, a centre of mass at y 0.5 and a solid 2 above the body's origin, the child sits at 2
// - 2 * 0.5 = 1.
btTransform PhysicsScene::ChildTransform(const BodySlot& body, const ColliderSlot& collider) const {
    Vector3 position = collider.relativePosition + collider.relativeRotation * collider.shape.offset -
                       body.pose.scale * body.centerOfMass;
    return ToBullet(position, collider.relativeRotation);
}

// The mean of the solids' centres weighted by volume, with the scale divided out because its users
// multiply it back in. Volumes 1 at x 0 and 3 at x 4 give 12 / 4 = 3, and 1.5 at a scale of 2.
// Without any volume it is the body's origin.
Vector3 PhysicsScene::AutomaticCenterOfMass(const BodySlot& body) const {
    float volume = 0;
    Vector3 weighted{0, 0, 0};
    for (const ColliderSlot* solid : body.solids) {
        float each = Volume(solid->shape);
        volume += each;
        weighted += each * (solid->relativePosition + solid->relativeRotation * solid->shape.offset);
    }
    return volume > 0 ? SafeDivide(weighted / volume, body.pose.scale) : Vector3(0, 0, 0);
}

void PhysicsScene::CollectSolids(BodySlot& body) {
    body.solids.clear();
    for (ColliderSlot* collider : body.colliders) {
        // Done for triggers too, as SyncCollider compares later places with this one.
        UpdateRelativePose(*collider);
        collider->childIndex = -1;
        if (!collider->bulletShape || collider->trigger || collider->character) {
            continue;
        }
        if (collider->shape.kind == ShapeKind::Mesh && !body.kinematic) {
            Debug::LogError("A mesh collider on a body that is not kinematic does not collide: " +
                                collider->collider->gameObject()->name(),
                            collider->collider);
            continue;
        }
        // The same number is the place in `solids` and the child's place in the compound, so the
        // two must be filled in the same order. The -1 set above means no place in either.
        collider->childIndex = static_cast<int>(body.solids.size());
        body.solids.push_back(collider);
    }
    body.owner.sole = body.solids.size() == 1 ? body.solids.front() : nullptr;
}

btCollisionShape* PhysicsScene::BuildCompound(BodySlot& body) {
    if (body.compound) {
        // The Bullet body still points to the old compound until RebuildBody gives it the new
        // shape.
        retiredCompounds_.push_back(std::move(body.compound));
    }
    // Built even when another shape is returned, since the inertia and later moves of a child go
    // through the compound.
    body.compound = std::make_unique<btCompoundShape>();
    for (const ColliderSlot* solid : body.solids) {
        body.compound->addChildShape(ChildTransform(body, *solid), solid->bulletShape.get());
    }
    if (!body.emptyShape) {
        body.emptyShape = std::make_unique<btEmptyShape>();
    }
    if (body.solids.empty()) {
        return body.emptyShape.get();
    }
    if (CollidesAsItsSolid(body)) {
        return body.solids.front()->bulletShape.get();
    }
    return body.compound.get();
}

// The lone solid must be on the body's own object, where it cannot move relative to the body, so
// the answer holds until the next rebuild. An offset solid can qualify as well: an automatic
// centre of mass puts the body's frame at its centre.
bool PhysicsScene::CollidesAsItsSolid(const BodySlot& body) const {
    if (!body.kinematic || body.solids.size() != 1) {
        return false;
    }
    const ColliderSlot& solid = *body.solids.front();
    if (solid.collider->gameObject() != body.rigidbody->gameObject()) {
        return false;
    }
    const btTransform child = ChildTransform(body, solid);
    // A w of 1 or -1 means no rotation.
    return child.getOrigin().length2() < kSameFrame * kSameFrame &&
           std::fabs(child.getRotation().getW()) > 1 - kSameFrame;
}

void PhysicsScene::RebuildBody(BodySlot& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    body.pose = TakePose(*rigidbody.transform(), body.pose, body.reportedPose);
    body.kinematic = rigidbody.isKinematic();
    // The order matters: the centre of mass is worked out from the solids, and the compound places
    // its children relative to that centre.
    CollectSolids(body);
    body.centerOfMass = rigidbody.automaticCenterOfMass() ? AutomaticCenterOfMass(body) : rigidbody.centerOfMass_;
    btCollisionShape* shape = BuildCompound(body);
    // Taken out and added again below, because the world reads the group, the mask and the
    // kinematic flag as a body is added.
    if (body.body && body.inWorld) {
        world_->removeRigidBody(body.body.get());
    }
    // The Bullet body is made once and kept through later rebuilds, so a dynamic one keeps its
    // velocity. The stored velocities are used only here.
    if (!body.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, shape);
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserPointer(&body.owner);
        body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
        body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    }
    body.body->setCollisionShape(shape);
    SetMassAndFlags(body);
    const btTransform frame = body.CenterOfMassTransform();
    body.body->setWorldTransform(frame);
    body.body->setInterpolationWorldTransform(frame);
    // Needs both the new mass and the new rotation, so it follows the two.
    body.body->updateInertiaTensor();
    const int kind = body.kinematic ? kKinematicBody : kDynamicBody;
    // The gravity flag must be set by now, since Bullet gives the world's gravity to a dynamic
    // body without it on adding.
    world_->addRigidBody(body.body.get(), GroupOf(kind, &body), TouchableKinds(kind));
    body.inWorld = true;
    body.dirty = false;
    for (ColliderSlot* collider : body.colliders) {
        PlaceObject(*collider);
    }
}

void PhysicsScene::SetMassAndFlags(BodySlot& body) {
    btRigidBody& bullet = *body.body;
    const Rigidbody& rigidbody = *body.rigidbody;
    int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic) {
        bullet.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats a mass of zero as infinite, so no contact pushes the body.
        bullet.setMassProps(0, btVector3(0, 0, 0));
        bullet.setLinearVelocity(btVector3(0, 0, 0));
        bullet.setAngularVelocity(btVector3(0, 0, 0));
        bullet.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bullet.setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        // Without solids the body turns like a cube with sides of 1, whose inertia is a sixth of
        // its mass: 0.5 for a mass of 3.
        inertia *= rigidbody.mass() / 6;
        if (!body.solids.empty()) {
            body.compound->calculateLocalInertia(rigidbody.mass(), inertia);
        }
        bullet.setMassProps(rigidbody.mass(), inertia);
        // Forced, because the plain setter does not replace the state that keeps a kinematic body
        // awake, and a body that was kinematic would never sleep.
        bullet.forceActivationState(ACTIVE_TAG);
        bullet.setDeactivationTime(0);
    }
    const bool falls = rigidbody.useGravity() && !body.kinematic;
    int gravityFlags = bullet.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    bullet.setFlags(falls ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);
    bullet.setGravity(falls ? ToBullet(gravity_) : btVector3(0, 0, 0));
    // ApplyForces applies the drag itself, so Bullet's own damping would slow the body twice.
    bullet.setDamping(0, 0);
    bullet.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    bullet.setFriction(kFriction);
}

void PhysicsScene::MoveBody(BodySlot& body) {
    const btTransform frame = body.CenterOfMassTransform();
    body.body->setWorldTransform(frame);
    // A jump, never a velocity, also for a kinematic body.
    body.body->setInterpolationWorldTransform(frame);
    if (body.dynamic()) {
        body.body->activate(true);
    }
}

// Brings a changed transform into Bullet and tells whether there was one. A new scale needs new
// shapes, so the body and its colliders are only marked, and the second Refresh in SyncTransforms
// takes the new pose.
bool PhysicsScene::SyncBody(BodySlot& body) {
    Pose pose = TakePose(TransformOf(body), body.pose, body.reportedPose);
    if (pose == body.pose) {
        return false;
    }
    if (pose.scale != body.pose.scale) {
        body.dirty = true;
        for (ColliderSlot* collider : body.colliders) {
            collider->dirty = true;
        }
        dirty_ = true;
        return true;
    }
    body.pose = pose;
    MoveBody(body);
    return true;
}

bool PhysicsScene::SyncCollider(ColliderSlot& slot) {
    FollowParents(slot);
    // Left to Refresh, which rebuilds it with its current pose.
    if (slot.dirty) {
        return false;
    }
    // On its body's own object it takes the pose the body has just taken, and never moves on the body.
    if (slot.onBodyObject && !slot.body->dirty && !slot.body->reportedPose) {
        if (slot.pose == slot.body->pose) {
            return false;
        }
        slot.pose = slot.body->pose;
        PlaceObject(slot);
        return true;
    }
    Pose pose = TakePose(TransformOf(slot), slot.pose, PoseReported(slot));
    if (pose == slot.pose) {
        return false;
    }
    if (pose.scale != slot.pose.scale) {
        slot.dirty = true;
        dirty_ = true;
        return true;
    }
    slot.pose = pose;
    // For a dirty body the relative poses are worked out when it is rebuilt.
    if (BodySlot* body = slot.body; body != nullptr && !body->dirty) {
        const Vector3 oldPosition = slot.relativePosition;
        const Quaternion oldRotation = slot.relativeRotation;
        UpdateRelativePose(slot);
        // When the body moves, its colliders follow, and rounding changes their relative poses
        // slightly. Only a real move on the body should alter the compound and wake the body.
        const bool moved =
            !NearlySame(oldPosition, slot.relativePosition) || !NearlySame(oldRotation, slot.relativeRotation);
        if (!moved) {
            // The old place stays the reference, so that slow moves add up: two shifts of 6e-6
            // along one axis pass the tolerance of 1e-5 together, though neither does alone.
            slot.relativePosition = oldPosition;
            slot.relativeRotation = oldRotation;
        } else if (slot.childIndex >= 0) {
            body->compound->updateChildTransform(slot.childIndex, ChildTransform(*body, slot));
            body->body->activate(true);
        }
    }
    PlaceObject(slot);
    return true;
}

void PhysicsScene::SyncTransforms() {
    if (!world_) {
        return;
    }
    // First, so that each body has its Bullet object before SyncBody moves it.
    Refresh();
    bool moved = false;
    for (const auto& body : bodies_) {
        // The sync stands left of the `||`, so it runs even when something has already moved.
        moved = SyncBody(*body) || moved;
    }
    // After the bodies, since a collider's place is compared with the pose its body has just
    // taken.
    for (const auto& slot : colliders_) {
        moved = SyncCollider(*slot) || moved;
    }
    // Rebuilds what the sync marked: new scales, and colliders that changed bodies.
    Refresh();
    if (moved) {
        BoundsMoved();
    }
}

// Recomputes the boxes only if something moved since the last time, so several moves in a row cost
// one update.
void PhysicsScene::EnsureBounds() {
    if (!world_ || !boundsStale_) {
        return;
    }
    world_->updateAabbs();
    boundsStale_ = false;
}

void PhysicsScene::ApplyMoves() {
    for (const auto& body : bodies_) {
        if (!body->movePosition && !body->moveRotation) {
            continue;
        }
        // If only one of the two was asked for, the other stays as it is.
        body->pose.position = body->movePosition.value_or(body->pose.position);
        body->pose.rotation = body->moveRotation.value_or(body->pose.rotation);
        body->movePosition.reset();
        body->moveRotation.reset();
        BoundsMoved();
        // A dynamic body jumps. For a kinematic one the interpolation transform is left behind,
        // and Bullet takes the velocity from the difference: 0.1 in a step of 0.02 seconds makes 5
        // per second.
        if (body->dynamic()) {
            MoveBody(*body);
            continue;
        }
        // The body travels there during the step, with the velocity that takes.
        body->body->setWorldTransform(body->CenterOfMassTransform());
        // Tells WriteToTransforms that this kinematic body has a new pose to write out.
        body->moved = true;
    }
}

void PhysicsScene::ApplyForces(float deltaTime) {
    for (const auto& slot : bodies_) {
        BodySlot& body = *slot;
        btRigidBody& bullet = *body.body;
        const Rigidbody& rigidbody = *body.rigidbody;
        const bool pushed = body.force != Vector3(0) || body.acceleration != Vector3(0) || body.torque != Vector3(0) ||
                            body.angularAcceleration != Vector3(0);
        if (body.dynamic() && pushed) {
            btVector3 velocity = bullet.getLinearVelocity();
            // The force is divided by the mass and the acceleration is not: a force of 10 on a
            // mass of 2 with an acceleration of 1 adds (5 + 1) * 0.02 = 0.12 in a step of 0.02
            // seconds.
            velocity += ToBullet((body.force / rigidbody.mass() + body.acceleration) * deltaTime);
            btVector3 spin = bullet.getAngularVelocity();
            spin += (bullet.getInvInertiaTensorWorld() * ToBullet(body.torque) + ToBullet(body.angularAcceleration)) *
                    deltaTime;
            bullet.setLinearVelocity(velocity);
            bullet.setAngularVelocity(spin);
            bullet.activate(true);
        }
        // Forces count for one step, and those given to a kinematic body are dropped.
        body.force = body.acceleration = body.torque = body.angularAcceleration = Vector3(0);
        if (body.dynamic() && bullet.isActive()) {
            // Dividing slows the body without ever turning it round: a drag of 100 over 0.02
            // seconds leaves a third of the speed, where multiplying by 1 - 2 would reverse it.
            bullet.setLinearVelocity(bullet.getLinearVelocity() / (1 + rigidbody.drag() * deltaTime));
            bullet.setAngularVelocity(bullet.getAngularVelocity() / (1 + rigidbody.angularDrag() * deltaTime));
        }
        // Taken before the simulation changes it, so that contact reports give the speed at which
        // things met, not the one after the impact.
        body.velocityBefore = FromBullet(bullet.getLinearVelocity());
    }
}

void PhysicsScene::WriteToTransforms() {
    for (const auto& slot : bodies_) {
        BodySlot& body = *slot;
        Transform& transform = *body.rigidbody->transform();
        // Its transform still holds the pose it was given, so there is nothing to write.
        if (body.kinematic && !body.moved) {
            continue;
        }
        if (body.dynamic() && !body.body->isActive()) {
            continue;
        }
        if (body.dynamic()) {
            const btTransform& frame = body.body->getWorldTransform();
            body.pose.rotation = FromBullet(frame.getRotation());
            // Goes back from the centre of mass to the object's origin: a frame at y 5 with a
            // centre of mass at y 0.5, a scale of 2 and no rotation puts the object at 5 - 1 = 4.
            body.pose.position =
                FromBullet(frame.getOrigin()) - body.pose.rotation * (body.pose.scale * body.centerOfMass);
        }
        body.moved = false;
        transform.SetPositionAndRotation(body.pose.position, body.pose.rotation);
        // Read back, as passing through the parents can round the values; otherwise the next
        // SyncBody could take the difference for a move made by the game.
        body.pose = WorldPose(transform);
        // The colliders moved with the body, so their stored poses are renewed too, and those with
        // their own object are placed again.
        for (ColliderSlot* collider : body.colliders) {
            collider->pose = WorldPose(*collider->collider->transform());
            PlaceObject(*collider);
        }
    }
}

void PhysicsScene::Step(float deltaTime) {
    if (!world_) {
        return;
    }
    Layers::Get().EnsureLoaded();
    // First, so that the step starts from the transforms as the game left them, with every dirty
    // slot rebuilt.
    SyncTransforms();
    ApplyMoves();
    ApplyForces(deltaTime);
    wheels_.Step(*this, deltaTime);
    if (!boundsStale_) {
        world_->SkipCurrentBounds();
    }
    // With no substeps allowed, Bullet simulates the whole time as one step, instead of saving it
    // up and interpolating.
    world_->stepSimulation(deltaTime, 0, deltaTime);
    // The step moved its bodies after it computed their boxes.
    BoundsMoved();
    WriteToTransforms();
    // Last, so that the game code it calls sees the final transforms and can add or remove
    // colliders while no simulation is running.
    contacts_.Update(*this);
}

} // namespace engine::physics
