#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::ContactRecorder;
using Calls = std::vector<std::string>;
using ContactTest = physics_test::PhysicsFixture;

// Destroys a collider from inside its own contact call, then reads the collision it was handed again.
class Remover : public engine::Behaviour {
    ENGINE_COMPONENT(Remover, engine::Behaviour)
public:
    engine::Ref<engine::Collider> victim;
    std::string touchedAfter;
    int contactsBefore = -1;
    int contactsAfter = -1;
    // Where the first point of the collision is, across the two crates.
    float pointAfter = 100;

    void OnCollisionStay(const engine::Collision& collision) override {
        if (!victim) {
            return;
        }
        contactsBefore = collision.contactCount();
        engine::Object::DestroyImmediate(victim.get());
        victim.reset();
        touchedAfter = collision.collider() != nullptr ? collision.collider()->gameObject()->name() : "null";
        contactsAfter = collision.contactCount();
        if (contactsAfter > 0) {
            pointAfter = collision.contacts().front().point.x;
        }
    }
};

// Inherits every call it hears from its base.
class InheritedRecorder : public ContactRecorder {
    ENGINE_COMPONENT(InheritedRecorder, ContactRecorder)
};

// Hears one trigger call, privately.
class ExitOnly : public engine::Behaviour {
    ENGINE_COMPONENT(ExitOnly, engine::Behaviour)
    void OnTriggerExit(engine::Collider*) override {}
};

// The contact reports call only the behaviour types that answer a call: inherited and private answers
// count, a type answering none is passed over.
TEST(ContactHooksTest, TypesAnswerTheCallsTheyOrTheirBasesOverride) {
    struct Case {
        const engine::TypeInfo& type;
        bool triggerCalls;
        bool collisionCalls;
    };
    const Case cases[] = {{ContactRecorder::StaticType(), true, true},
                          {InheritedRecorder::StaticType(), true, true},
                          {Remover::StaticType(), false, true},
                          {ExitOnly::StaticType(), true, false},
                          {engine::Behaviour::StaticType(), false, false},
                          {engine::BoxCollider::StaticType(), false, false}};
    for (const Case& each : cases) {
        EXPECT_EQ(each.type.hooks().triggerCalls, each.triggerCalls) << each.type.name();
        EXPECT_EQ(each.type.hooks().collisionCalls, each.collisionCalls) << each.type.name();
    }
}

TEST_F(ContactTest, LandingEntersOnceWithItsPointsAndLeavingExits) {
    auto* ground = Ground()->AddComponent<ContactRecorder>();
    engine::GameObject* box = Box("Crate", {0, 2, 0});
    Body(box, 1);
    auto* crate = box->AddComponent<ContactRecorder>();

    Frames(100);

    ASSERT_EQ(crate->calls, (Calls{"CollisionEnter Ground"}));
    EXPECT_EQ(ground->calls, (Calls{"CollisionEnter Crate"}));
    EXPECT_GT(crate->stays, 10);
    const engine::Collision& landing = crate->collisions.front();
    ASSERT_GT(landing.contactCount(), 0);
    for (const engine::ContactPoint& contact : landing.contacts()) {
        EXPECT_NEAR(contact.normal.y, 1, 1e-3f);
        EXPECT_NEAR(contact.point.y, 0, 0.1f);
        EXPECT_EQ(contact.otherCollider.get(), ground->GetComponent<engine::Collider>());
    }
    // The ground comes up to meet the falling crate at about the speed of a 1.5 m fall.
    EXPECT_NEAR(landing.relativeVelocity().y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
    EXPECT_GT(landing.impulse().y, 0);
    EXPECT_NEAR(ground->collisions.front().contacts().front().normal.y, -1, 1e-3f);

    box->transform()->setPosition({0, 5, 0});
    Frames(2);
    EXPECT_EQ(crate->calls, (Calls{"CollisionEnter Ground", "CollisionExit Ground"}));
    EXPECT_EQ(ground->calls, (Calls{"CollisionEnter Crate", "CollisionExit Crate"}));
}

// Two bodies of two colliders each: the calls name the colliders that touch, not just the bodies.
TEST_F(ContactTest, CallsNameTheTouchingChildColliders) {
    Ground();
    auto twoBoxes = [this](const std::string& name, engine::Vector3 position) {
        engine::GameObject* root = engine::GameObject::Create(name).get();
        root->transform()->setPosition(position);
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* part =
                Box(name + (side < 0 ? "Left" : "Right"), position + engine::Vector3(side, 0, 0));
            part->transform()->SetParent(root->transform());
        }
        Body(root, 1);
        return root->AddComponent<ContactRecorder>();
    };
    ContactRecorder* low = twoBoxes("Low", {0, 0.5f, 0});
    ContactRecorder* high = twoBoxes("High", {2.2f, 2, 0});

    Frames(60);

    auto touched = [](const ContactRecorder* recorder, const std::string& name) {
        return std::count(recorder->calls.begin(), recorder->calls.end(), "CollisionEnter " + name);
    };
    EXPECT_EQ(touched(high, "LowRight"), 1);
    EXPECT_EQ(touched(high, "LowLeft"), 0);
    EXPECT_EQ(touched(low, "HighLeft"), 1);
    EXPECT_EQ(touched(low, "HighRight"), 0);
}

// The exit calls of a collider destroyed inside a contact call come at once, and the collision the outer
// call is handing round stays as it was.
TEST_F(ContactTest, ACollisionStaysWholeWhileItsCallDestroysAnotherCollider) {
    auto* ground = Ground()->AddComponent<ContactRecorder>();
    engine::GameObject* crate = Box("Crate", {0, 0.5f, 0});
    Body(crate, 1);
    engine::GameObject* other = Box("Other", {3, 0.5f, 0});
    Body(other, 1);
    Frames(10);
    auto* remover = crate->AddComponent<Remover>();
    remover->victim = other->GetComponent<engine::Collider>();

    Frames(2);

    EXPECT_FALSE(remover->victim);
    EXPECT_EQ(remover->touchedAfter, "Ground");
    EXPECT_GT(remover->contactsBefore, 0);
    EXPECT_EQ(remover->contactsAfter, remover->contactsBefore);
    EXPECT_NEAR(remover->pointAfter, 0, 0.6f) << "a point under the crate, not under the other one";
    EXPECT_EQ(std::count(ground->calls.begin(), ground->calls.end(), "CollisionExit Other"), 1);
}

TEST_F(ContactTest, KinematicAndStaticCollidersRaiseNoContacts) {
    auto* wall = Box("Wall", {0, 0, 0})->AddComponent<ContactRecorder>();
    engine::GameObject* mover = Box("Mover", {0.5f, 0, 0});
    Body(mover)->setIsKinematic(true);
    Frames(5);
    EXPECT_TRUE(wall->calls.empty());
}

} // namespace
