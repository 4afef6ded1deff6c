#include "engine/physics/backend/ContactReports.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/backend/PhysicsScene.h"

namespace engine::physics {

namespace {

// Shapes this close count as touching, so that resting contacts do not flicker.
constexpr float kContactOffset = 0.01f;

bool Before(const ContactReports::Pair& a, const ContactReports::Pair& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}
// The same two colliders, for pairs and for the keys of runs alike.
template <class A, class B> bool Same(const A& a, const B& b) {
    return a.first == b.first && a.second == b.second;
}

Vector3 VelocityOf(const ColliderSlot& slot) {
    if (slot.body != nullptr) {
        return slot.body->velocityBefore;
    }
    if (slot.character) {
        return static_cast<const CharacterController*>(slot.collider)->velocity();
    }
    return {0, 0, 0};
}

// The behaviours that hear about a collider: those of its object and of its body's object whose types
// answer the call (`answers`, one of the type's hooks); the others would run the empty default.
template <class Call> void ForEachReceiver(Collider& collider, bool FrameHooks::*answers, Call call) {
    GameObject* own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    GameObject* bodyObject = body != nullptr ? body->gameObject() : nullptr;
    for (GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        // Disabled behaviours hear it too, so that a trigger can switch one on.
        const auto& components = object->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->destroyed() || !(component->GetType().hooks().*answers)) {
                continue;
            }
            auto* behaviour = static_cast<Behaviour*>(component);
            World::Get().CallGuarded(behaviour, [&] { call(*behaviour); });
        }
    }
}

// Adds what the components of one object answer to `hearing`.
void AddAnswers(FrameHooks& hearing, GameObject& object) {
    for (const auto& component : object.components()) {
        const FrameHooks& hooks = component->GetType().hooks();
        hearing.triggerCalls = hearing.triggerCalls || hooks.triggerCalls;
        hearing.collisionCalls = hearing.collisionCalls || hooks.collisionCalls;
    }
}

// Whether any component of the collider's object or of its body's object answers the call: mostly
// none does, and then neither object needs a walk. The answer is kept until a component comes or goes
// or the collider joins another body.
bool MayHear(ColliderSlot& slot, bool FrameHooks::*answers) {
    const std::uint64_t changes = World::Get().componentChanges();
    if (slot.hearingCheckedAt == changes) {
        return slot.hearing.*answers;
    }
    slot.hearing = {};
    GameObject* own = slot.collider->gameObject();
    AddAnswers(slot.hearing, *own);
    if (slot.body != nullptr && slot.body->rigidbody->gameObject() != own) {
        AddAnswers(slot.hearing, *slot.body->rigidbody->gameObject());
    }
    slot.hearingCheckedAt = changes;
    return slot.hearing.*answers;
}
bool MayHear(const Collider& collider, bool FrameHooks::*answers) {
    ColliderSlot* slot = PhysicsScene::SlotOf(collider);
    return slot == nullptr || MayHear(*slot, answers);
}

bool FrameHooks::*CallsOf(bool trigger) {
    return trigger ? &FrameHooks::triggerCalls : &FrameHooks::collisionCalls;
}

void SendTrigger(ContactReports::Phase phase, Collider& receiver, Collider& other) {
    ForEachReceiver(receiver, &FrameHooks::triggerCalls, [&](Behaviour& behaviour) {
        switch (phase) {
        case ContactReports::Phase::Enter:
            behaviour.OnTriggerEnter(&other);
            break;
        case ContactReports::Phase::Stay:
            behaviour.OnTriggerStay(&other);
            break;
        case ContactReports::Phase::Exit:
            behaviour.OnTriggerExit(&other);
            break;
        }
    });
}

void SendCollision(ContactReports::Phase phase, Collider& receiver, const Collision& collision) {
    ForEachReceiver(receiver, &FrameHooks::collisionCalls, [&](Behaviour& behaviour) {
        switch (phase) {
        case ContactReports::Phase::Enter:
            behaviour.OnCollisionEnter(collision);
            break;
        case ContactReports::Phase::Stay:
            behaviour.OnCollisionStay(collision);
            break;
        case ContactReports::Phase::Exit:
            behaviour.OnCollisionExit(collision);
            break;
        }
    });
}

// The calls of a trigger pair, to a's side, then to b's while both are still there.
void SendTriggers(ContactReports::Phase phase, const Ref<Collider>& a, const Ref<Collider>& b) {
    Collider* first = a.get();
    Collider* second = b.get();
    if (MayHear(*first, &FrameHooks::triggerCalls)) {
        SendTrigger(phase, *first, *second);
        first = a.get();
        second = b.get();
        if (first == nullptr || second == nullptr) {
            return;
        }
    }
    if (MayHear(*second, &FrameHooks::triggerCalls)) {
        SendTrigger(phase, *second, *first);
    }
}

} // namespace

void ContactReports::Lists::clear() {
    pairs.clear();
    details.clear();
    contacts.clear();
    heardAt = {};
}

void ContactReports::Gather(PhysicsScene& scene) {
    runs_.clear();
    std::swap(runKeys_, previousRunKeys_);
    runKeys_.clear();
    runPoints_.clear();
    runImpulses_.clear();
    btDispatcher& dispatcher = *scene.world()->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const ObjectOwner& ownerA = PhysicsScene::OwnerOf(*manifold.getBody0());
        const ObjectOwner& ownerB = PhysicsScene::OwnerOf(*manifold.getBody1());
        ColliderSlot* soleA = ownerA.sole;
        ColliderSlot* soleB = ownerB.sole;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            ColliderSlot* a = soleA != nullptr ? soleA : PhysicsScene::ColliderAt(ownerA, point.m_index0);
            ColliderSlot* b = soleB != nullptr ? soleB : PhysicsScene::ColliderAt(ownerB, point.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            AddTouch(*a, *b, point);
            // The rest of the points name the same trigger pair, which has no points of its own.
            if (soleA != nullptr && soleB != nullptr && (a->trigger || b->trigger)) {
                break;
            }
        }
    }
    // The order is the step before's when the same runs came in the same order, as they mostly do.
    if (std::equal(runKeys_.begin(), runKeys_.end(), previousRunKeys_.begin(), previousRunKeys_.end(),
                   Same<RunKey, RunKey>)) {
        return;
    }
    // Sorting the runs keeps the points of a pair in the manifolds' order, as a stable sort would.
    runOrder_.assign(runKeys_.begin(), runKeys_.end());
    std::sort(runOrder_.begin(), runOrder_.end(), [](const RunKey& a, const RunKey& b) {
        return a.first != b.first ? a.first < b.first : (a.second != b.second ? a.second < b.second : a.run < b.run);
    });
}

void ContactReports::AddTouch(ColliderSlot& a, ColliderSlot& b, const btManifoldPoint& point) {
    const bool flip = b.serial < a.serial;
    ColliderSlot& first = flip ? b : a;
    ColliderSlot& second = flip ? a : b;
    if (runKeys_.empty() || runKeys_.back().first != first.serial || runKeys_.back().second != second.serial) {
        runKeys_.push_back({first.serial, second.serial, static_cast<std::uint32_t>(runs_.size())});
        runs_.push_back({&first, &second, static_cast<std::uint32_t>(runPoints_.size()), 0});
    }
    if (a.trigger || b.trigger) {
        return;
    }
    Run& run = runs_.back();
    // Bullet's normal points from its second object towards its first.
    const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
    ContactPoint& contact = runPoints_.emplace_back();
    contact.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
    contact.normal = normal;
    contact.separation = point.getDistance();
    contact.thisCollider = first.handle;
    contact.otherCollider = second.handle;
    runImpulses_.push_back(normal * point.getAppliedImpulse());
    ++run.pointCount;
}

void ContactReports::CollectPairs() {
    gathered_.clear();
    std::vector<Pair>& pairs = gathered_.pairs;
    for (const RunKey& key : runOrder_) {
        const Run& run = runs_[key.run];
        if (pairs.empty() || !Same(pairs.back(), key)) {
            Pair& pair = pairs.emplace_back();
            pair.first = key.first;
            pair.second = key.second;
            pair.a = run.first->handle;
            pair.b = run.second->handle;
            pair.trigger = run.first->trigger || run.second->trigger;
            pair.heard = MayHear(*run.first, CallsOf(pair.trigger)) || MayHear(*run.second, CallsOf(pair.trigger));
            if (!pair.trigger) {
                pair.details = static_cast<std::uint32_t>(gathered_.details.size());
                Details& details = gathered_.details.emplace_back();
                details.firstContact = static_cast<std::uint32_t>(gathered_.contacts.size());
                details.relativeVelocity = VelocityOf(*run.second) - VelocityOf(*run.first);
            }
        }
        AddPoints(run);
    }
}

void ContactReports::AddPoints(const Run& run) {
    const Pair& pair = gathered_.pairs.back();
    if (pair.details == Pair::kNoDetails) {
        return;
    }
    Details& details = gathered_.details[pair.details];
    for (std::uint32_t point = run.firstPoint; point < run.firstPoint + run.pointCount; ++point) {
        gathered_.contacts.push_back(runPoints_[point]);
        details.impulseOnA += runImpulses_[point];
        ++details.contactCount;
    }
}

void ContactReports::Update(PhysicsScene& scene) {
    Gather(scene);
    CollectPairs();
    gathered_.heardAt = StampOf(scene);
    exits_.clear();
    enters_.clear();
    stays_.clear();
    const std::vector<Pair>& before = current_.pairs;
    std::uint32_t old = 0;
    auto owesExit = [&] {
        if (before[old].announced) {
            exits_.push_back(old);
        }
    };
    for (std::uint32_t index = 0; index < gathered_.pairs.size(); ++index) {
        Pair& pair = gathered_.pairs[index];
        for (; old < before.size() && Before(before[old], pair); ++old) {
            owesExit();
        }
        const bool same = old < before.size() && Same(before[old], pair);
        pair.announced = same && before[old].announced;
        old += same ? 1 : 0;
        (pair.announced ? stays_ : enters_).push_back(index);
    }
    for (; old < before.size(); ++old) {
        owesExit();
    }
    // The exit calls read the lists of the step before, which stay until the next gathering.
    std::swap(current_, gathered_);
    DeliverEach(Phase::Exit, gathered_, exits_, scene);
    DeliverEach(Phase::Enter, current_, enters_, scene);
    DeliverEach(Phase::Stay, current_, stays_, scene);
}

void ContactReports::Clear() {
    current_.clear();
    gathered_.clear();
}

std::vector<ContactReports::Report> ContactReports::Forget(const ColliderSlot& slot) {
    std::vector<Report> exits;
    for (Pair& pair : current_.pairs) {
        if (pair.forgotten || (pair.first != slot.serial && pair.second != slot.serial)) {
            continue;
        }
        if (pair.announced) {
            exits.push_back({Phase::Exit, pair});
        }
        pair.announced = false;
        pair.forgotten = true;
    }
    return exits;
}

bool ContactReports::Deliverable(Phase phase, const Pair& pair) {
    const Collider* a = pair.a.get();
    const Collider* b = pair.b.get();
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // A pair whose collider left during an earlier call has had its exit call, or never began.
    return phase == Phase::Exit || (PhysicsScene::SlotOf(*a) != nullptr && PhysicsScene::SlotOf(*b) != nullptr);
}

void ContactReports::Deliver(const std::vector<Report>& reports) {
    for (const Report& report : reports) {
        if (Deliverable(report.phase, report.pair)) {
            Send(report.phase, report.pair, current_);
        }
    }
}

ContactReports::HearingStamp ContactReports::StampOf(const PhysicsScene& scene) {
    return {World::Get().componentChanges(), scene.attachments()};
}

void ContactReports::DeliverEach(Phase phase, Lists& lists, const std::vector<std::uint32_t>& places,
                                 const PhysicsScene& scene) {
    // A call that resets the scene empties the lists: the calls still due end with it.
    for (std::size_t i = 0; i < places.size() && places[i] < lists.pairs.size(); ++i) {
        Pair& pair = lists.pairs[places[i]];
        // No one on either side answers its calls, as when it was gathered; an enter call is still noted.
        if (phase != Phase::Enter && !pair.heard && lists.heardAt == StampOf(scene)) {
            continue;
        }
        if (!Deliverable(phase, pair)) {
            continue;
        }
        if (phase == Phase::Enter && !pair.forgotten) {
            pair.announced = true;
        }
        Send(phase, pair, lists);
    }
}

void ContactReports::Send(Phase phase, const Pair& pair, const Lists& lists) {
    if (pair.trigger) {
        SendTriggers(phase, pair.a, pair.b);
        return;
    }
    // A call that removes a collider makes its exit calls while the outer call still hands its
    // collision round: those get a collision of their own.
    Collision own(nullptr, Vector3(0), Vector3(0), {});
    Collision& collision = sending_ > 0 ? own : collision_;
    ++sending_;
    if (MayHear(*pair.a, &FrameHooks::collisionCalls)) {
        Fill(collision, pair, lists, false);
        SendCollision(phase, *pair.a, collision);
    }
    if (pair.a && pair.b && MayHear(*pair.b, &FrameHooks::collisionCalls)) {
        Fill(collision, pair, lists, true);
        SendCollision(phase, *pair.b, collision);
    }
    --sending_;
}

void ContactReports::Fill(Collision& collision, const Pair& pair, const Lists& lists, bool fromB) {
    const float sign = fromB ? -1.0f : 1.0f;
    const Details& details = lists.details[pair.details];
    const auto contacts = lists.contacts.begin() + details.firstContact;
    collision.other_ = fromB ? pair.a : pair.b;
    collision.relativeVelocity_ = details.relativeVelocity * sign;
    collision.impulse_ = details.impulseOnA * sign;
    collision.contacts_.assign(contacts, contacts + details.contactCount);
    if (!fromB) {
        return;
    }
    for (ContactPoint& contact : collision.contacts_) {
        contact.normal = -contact.normal;
        std::swap(contact.thisCollider, contact.otherCollider);
    }
}

} // namespace engine::physics
