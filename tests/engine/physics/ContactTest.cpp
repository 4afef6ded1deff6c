#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::ContactRecorder;
using Calls = std::vector<std::string>;
using ContactTest = physics_test::PhysicsFixture;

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

TEST_F(ContactTest, KinematicAndStaticCollidersRaiseNoContacts) {
    auto* wall = Box("Wall", {0, 0, 0})->AddComponent<ContactRecorder>();
    engine::GameObject* mover = Box("Mover", {0.5f, 0, 0});
    Body(mover)->setIsKinematic(true);
    Frames(5);
    EXPECT_TRUE(wall->calls.empty());
}

} // namespace
