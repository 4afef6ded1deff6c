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
bool Same(const ContactReports::Pair& a, const ContactReports::Pair& b) {
    return a.first == b.first && a.second == b.second;
}

// The one collider every point of the object names, or null when its points name a child each.
ColliderSlot* SoleCollider(const ObjectOwner& owner) {
    if (owner.collider != nullptr) {
        return owner.collider;
    }
    return owner.body->solids.size() == 1 ? owner.body->solids.front() : nullptr;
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

bool InScene(const Ref<Collider>& collider) {
    return collider && PhysicsScene::SlotOf(*collider) != nullptr;
}

} // namespace

void ContactReports::Gather(PhysicsScene& scene) {
    runs_.clear();
    runPoints_.clear();
    runImpulses_.clear();
    btDispatcher& dispatcher = *scene.world()->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const ObjectOwner& ownerA = PhysicsScene::OwnerOf(*manifold.getBody0());
        const ObjectOwner& ownerB = PhysicsScene::OwnerOf(*manifold.getBody1());
        ColliderSlot* soleA = SoleCollider(ownerA);
        ColliderSlot* soleB = SoleCollider(ownerB);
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
    // Sorting the runs keeps the points of a pair in the manifolds' order, as a stable sort would.
    runOrder_.clear();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        runOrder_.push_back({runs_[i].pair.first, runs_[i].pair.second, i});
    }
    std::sort(runOrder_.begin(), runOrder_.end(), [](const RunKey& a, const RunKey& b) {
        return a.first != b.first ? a.first < b.first : (a.second != b.second ? a.second < b.second : a.run < b.run);
    });
    next_.clear();
    nextContacts_.clear();
    // Room for every point first, so that the pairs' runs of points stay where they are. The room grows
    // to twice what it was, as a push would grow it: a count that creeps up frame by frame would
    // otherwise make new room in every one of those frames.
    if (nextContacts_.capacity() < runPoints_.size()) {
        nextContacts_.reserve(std::max(runPoints_.size(), 2 * nextContacts_.capacity()));
    }
    for (const RunKey& key : runOrder_) {
        const Run& run = runs_[key.run];
        std::size_t point = run.firstPoint;
        if (next_.empty() || !Same(next_.back(), run.pair)) {
            next_.push_back(run.pair);
            next_.back().contacts = {nextContacts_.data() + nextContacts_.size(), 0};
            next_.back().impulseOnA = run.pointCount > 0 ? runImpulses_[point] : Vector3(0);
            if (run.pointCount > 0) {
                nextContacts_.push_back(runPoints_[point++]);
            }
        }
        Pair& pair = next_.back();
        for (; point < run.firstPoint + run.pointCount; ++point) {
            nextContacts_.push_back(runPoints_[point]);
            pair.impulseOnA += runImpulses_[point];
        }
        pair.contacts =
            std::span<const ContactPoint>(pair.contacts.data(), nextContacts_.data() + nextContacts_.size());
    }
}

void ContactReports::AddTouch(ColliderSlot& a, ColliderSlot& b, const btManifoldPoint& point) {
    const bool flip = b.serial < a.serial;
    ColliderSlot& first = flip ? b : a;
    ColliderSlot& second = flip ? a : b;
    const bool trigger = a.trigger || b.trigger;
    if (runs_.empty() || runs_.back().pair.first != first.serial || runs_.back().pair.second != second.serial) {
        Run& run = runs_.emplace_back();
        run.firstPoint = runPoints_.size();
        Pair& pair = run.pair;
        pair.first = first.serial;
        pair.second = second.serial;
        pair.a = first.collider;
        pair.b = second.collider;
        pair.trigger = trigger;
        pair.relativeVelocity = VelocityOf(second) - VelocityOf(first);
    }
    if (trigger) {
        return;
    }
    Run& run = runs_.back();
    // Bullet's normal points from its second object towards its first.
    const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
    ContactPoint& contact = runPoints_.emplace_back();
    contact.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
    contact.normal = normal;
    contact.separation = point.getDistance();
    contact.thisCollider = run.pair.a;
    contact.otherCollider = run.pair.b;
    runImpulses_.push_back(normal * point.getAppliedImpulse());
    ++run.pointCount;
}

void ContactReports::Update(PhysicsScene& scene) {
    Gather(scene);
    exits_.clear();
    enters_.clear();
    stays_.clear();
    auto before = pairs_.begin();
    for (Pair& pair : next_) {
        for (; before != pairs_.end() && Before(*before, pair); ++before) {
            if (before->announced) {
                exits_.push_back({Phase::Exit, *before});
            }
        }
        const bool stayed = before != pairs_.end() && Same(*before, pair) && before->announced;
        if (before != pairs_.end() && Same(*before, pair)) {
            ++before;
        }
        pair.announced = stayed;
        (stayed ? stays_ : enters_).push_back({stayed ? Phase::Stay : Phase::Enter, pair});
    }
    for (; before != pairs_.end(); ++before) {
        if (before->announced) {
            exits_.push_back({Phase::Exit, *before});
        }
    }
    // The exit calls still read the points of the step before, which stay until the next gathering.
    std::swap(pairs_, next_);
    std::swap(contacts_, nextContacts_);
    Deliver(exits_);
    Deliver(enters_);
    Deliver(stays_);
}

void ContactReports::Clear() {
    pairs_.clear();
    contacts_.clear();
    next_.clear();
    nextContacts_.clear();
}

std::vector<ContactReports::Report> ContactReports::Forget(const ColliderSlot& slot) {
    std::vector<Report> exits;
    auto involved = [&slot](const Pair& pair) { return pair.first == slot.serial || pair.second == slot.serial; };
    for (const Pair& pair : pairs_) {
        if (involved(pair) && pair.announced) {
            exits.push_back({Phase::Exit, pair});
        }
    }
    std::erase_if(pairs_, involved);
    return exits;
}

void ContactReports::Announce(const Pair& pair) {
    auto found = std::lower_bound(pairs_.begin(), pairs_.end(), pair, Before);
    if (found != pairs_.end() && Same(*found, pair)) {
        found->announced = true;
    }
}

void ContactReports::Deliver(const std::vector<Report>& reports) {
    for (const Report& report : reports) {
        const Pair& pair = report.pair;
        if (!pair.a || !pair.b) {
            continue;
        }
        // A pair whose collider left during an earlier call has had its exit call, or never began.
        if (report.phase != Phase::Exit && (!InScene(pair.a) || !InScene(pair.b))) {
            continue;
        }
        if (report.phase == Phase::Enter) {
            Announce(pair);
        }
        Send(report);
    }
}

void ContactReports::Send(const Report& report) {
    const Pair& pair = report.pair;
    if (pair.trigger) {
        SendTrigger(report.phase, *pair.a, *pair.b);
        if (pair.a && pair.b) {
            SendTrigger(report.phase, *pair.b, *pair.a);
        }
        return;
    }
    // A call that removes a collider makes its exit calls while the outer call still hands its
    // collision round: those get a collision of their own.
    Collision own(nullptr, Vector3(0), Vector3(0), {});
    Collision& collision = sending_ > 0 ? own : collision_;
    ++sending_;
    Fill(collision, pair, false);
    SendCollision(report.phase, *pair.a, collision);
    if (pair.a && pair.b) {
        Fill(collision, pair, true);
        SendCollision(report.phase, *pair.b, collision);
    }
    --sending_;
}

void ContactReports::Fill(Collision& collision, const Pair& pair, bool fromB) {
    const float sign = fromB ? -1.0f : 1.0f;
    collision.other_ = fromB ? pair.a : pair.b;
    collision.relativeVelocity_ = pair.relativeVelocity * sign;
    collision.impulse_ = pair.impulseOnA * sign;
    collision.contacts_.assign(pair.contacts.begin(), pair.contacts.end());
    if (!fromB) {
        return;
    }
    for (ContactPoint& contact : collision.contacts_) {
        contact.normal = -contact.normal;
        std::swap(contact.thisCollider, contact.otherCollider);
    }
}

} // namespace engine::physics
