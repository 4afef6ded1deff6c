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

Vector3 VelocityOf(const ColliderSlot& slot) {
    if (slot.body != nullptr) {
        return slot.body->velocityBefore;
    }
    if (slot.character) {
        return static_cast<const CharacterController*>(slot.collider)->velocity();
    }
    return {0, 0, 0};
}

// One touching point of a manifold, as a pair of one point.
ContactReports::Pair Touch(ColliderSlot& a, ColliderSlot& b, const btManifoldPoint& point) {
    ContactReports::Pair pair;
    const bool flip = b.serial < a.serial;
    ColliderSlot& first = flip ? b : a;
    ColliderSlot& second = flip ? a : b;
    pair.first = first.serial;
    pair.second = second.serial;
    pair.a = first.collider;
    pair.b = second.collider;
    pair.trigger = a.trigger || b.trigger;
    pair.relativeVelocity = VelocityOf(second) - VelocityOf(first);
    if (pair.trigger) {
        return pair;
    }
    // Bullet's normal points from its second object towards its first.
    const Vector3 normal = FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
    ContactPoint contact;
    contact.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
    contact.normal = normal;
    contact.separation = point.getDistance();
    contact.thisCollider = pair.a;
    contact.otherCollider = pair.b;
    pair.contacts.push_back(contact);
    pair.impulseOnA = normal * point.getAppliedImpulse();
    return pair;
}

// The behaviours that hear about a collider: those of its object and of its body's object.
template <class Call> void ForEachReceiver(Collider& collider, Call call) {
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
            if (component->destroyed() || !component->GetType().IsA(Behaviour::StaticType())) {
                continue;
            }
            auto* behaviour = static_cast<Behaviour*>(component);
            World::Get().CallGuarded(behaviour, [&] { call(*behaviour); });
        }
    }
}

void SendTrigger(ContactReports::Phase phase, Collider& receiver, Collider& other) {
    ForEachReceiver(receiver, [&](Behaviour& behaviour) {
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
    ForEachReceiver(receiver, [&](Behaviour& behaviour) {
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

// The pair as b sees it.
Collision SeenFromB(const ContactReports::Pair& pair) {
    std::vector<ContactPoint> contacts = pair.contacts;
    for (ContactPoint& contact : contacts) {
        contact.normal = -contact.normal;
        std::swap(contact.thisCollider, contact.otherCollider);
    }
    return Collision(pair.a, -pair.relativeVelocity, -pair.impulseOnA, std::move(contacts));
}

bool InScene(const Ref<Collider>& collider) {
    return collider && PhysicsScene::SlotOf(*collider) != nullptr;
}

} // namespace

std::vector<ContactReports::Pair> ContactReports::Gather(PhysicsScene& scene) const {
    std::vector<Pair> touches;
    btDispatcher& dispatcher = *scene.world()->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const ObjectOwner& ownerA = PhysicsScene::OwnerOf(*manifold.getBody0());
        const ObjectOwner& ownerB = PhysicsScene::OwnerOf(*manifold.getBody1());
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            ColliderSlot* a = PhysicsScene::ColliderAt(ownerA, point.m_index0);
            ColliderSlot* b = PhysicsScene::ColliderAt(ownerB, point.m_index1);
            if (a != nullptr && b != nullptr && a != b) {
                touches.push_back(Touch(*a, *b, point));
            }
        }
    }
    std::stable_sort(touches.begin(), touches.end(), Before);
    std::vector<Pair> pairs;
    for (Pair& touch : touches) {
        if (pairs.empty() || !Same(pairs.back(), touch)) {
            pairs.push_back(std::move(touch));
            continue;
        }
        Pair& pair = pairs.back();
        pair.contacts.insert(pair.contacts.end(), touch.contacts.begin(), touch.contacts.end());
        pair.impulseOnA += touch.impulseOnA;
    }
    return pairs;
}

void ContactReports::Update(PhysicsScene& scene) {
    std::vector<Pair> current = Gather(scene);
    std::vector<Report> exits;
    std::vector<Report> enters;
    std::vector<Report> stays;
    auto before = pairs_.begin();
    for (Pair& pair : current) {
        for (; before != pairs_.end() && Before(*before, pair); ++before) {
            if (before->announced) {
                exits.push_back({Phase::Exit, *before});
            }
        }
        const bool stayed = before != pairs_.end() && Same(*before, pair) && before->announced;
        if (before != pairs_.end() && Same(*before, pair)) {
            ++before;
        }
        pair.announced = stayed;
        (stayed ? stays : enters).push_back({stayed ? Phase::Stay : Phase::Enter, pair});
    }
    for (; before != pairs_.end(); ++before) {
        if (before->announced) {
            exits.push_back({Phase::Exit, *before});
        }
    }
    pairs_ = std::move(current);
    Deliver(exits);
    Deliver(enters);
    Deliver(stays);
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

void ContactReports::Send(const Report& report) const {
    const Pair& pair = report.pair;
    if (pair.trigger) {
        SendTrigger(report.phase, *pair.a, *pair.b);
        if (pair.a && pair.b) {
            SendTrigger(report.phase, *pair.b, *pair.a);
        }
        return;
    }
    SendCollision(report.phase, *pair.a, Collision(pair.b, pair.relativeVelocity, pair.impulseOnA, pair.contacts));
    if (pair.a && pair.b) {
        SendCollision(report.phase, *pair.b, SeenFromB(pair));
    }
}

} // namespace engine::physics
