/*
 * These tests pin down which trigger calls are made, to whom, and in what order, as colliders
 * enter, stay in and leave a trigger box. A ContactRecorder on an object collects its enter and
 * exit calls as text and counts the stays, and the tests compare those lists whole, so an extra or
 * missing call fails too. Movers are kinematic bodies placed through their transforms, with one
 * physics step for each frame. The later tests cover changes made while a pair is alive:
 * disabling, rejoining within a call, new listeners, new parents and a replaced transform.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::ContactRecorder;
using Calls = std::vector<std::string>;

class TriggerTest : public physics_test::PhysicsFixture {
protected:
    // The gate is a static trigger that spans -1 to 1 on each axis.
    engine::GameObject* Gate() {
        engine::GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
        gate->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        return gate;
    }
    // Moves the object by its transform from x = -4 to x = 4, one step a frame.
    void Sweep(engine::GameObject* object) {
        // Both ends count, which gives 41 positions 0.2 apart. A unit box overlaps the gate while
        // its x is between -1.5 and 1.5, so it spends many steps inside and cannot jump across.
        for (int i = 0; i <= 40; ++i) {
            object->transform()->setPosition({-4 + 0.2f * static_cast<float>(i), 0, 0});
            Frames(1);
        }
    }
};

TEST_F(TriggerTest, KinematicMoverEntersAndLeavesOnce) {
    ContactRecorder* gate = Gate()->AddComponent<ContactRecorder>();
    engine::GameObject* mover = Box("Mover", {-4, 0, 0});
    // Kinematic keeps gravity from pulling the mover off its path. It needs a body at all because
    // two static colliders raise no calls.
    Body(mover)->setIsKinematic(true);
    ContactRecorder* moved = mover->AddComponent<ContactRecorder>();

    Sweep(mover);

    // Both sides are told, each with the name of the other. Two entries in all show that staying
    // inside does not enter again.
    EXPECT_EQ(gate->calls, (Calls{"TriggerEnter Mover", "TriggerExit Mover"}));
    EXPECT_EQ(moved->calls, (Calls{"TriggerEnter Gate", "TriggerExit Gate"}));
    EXPECT_GT(gate->stays, 5);
}

TEST_F(TriggerTest, ChildCollidersAreReportedToTheBodysObject) {
    ContactRecorder* gate = Gate()->AddComponent<ContactRecorder>();
    engine::GameObject* car = engine::GameObject::Create("Car").get();
    car->transform()->setPosition({-4, 0, 0});
    Body(car)->setIsKinematic(true);
    ContactRecorder* carCalls = car->AddComponent<ContactRecorder>();
    // The parts are placed in world space before they get their parent, and they keep their
    // places: Front leads the car by 0.3 and Back trails it by 0.3.
    engine::GameObject* front = Box("Front", {-3.7f, 0, 0}, {0.5f, 0.5f, 0.5f});
    engine::GameObject* back = Box("Back", {-4.3f, 0, 0}, {0.5f, 0.5f, 0.5f});
    front->transform()->SetParent(car->transform());
    back->transform()->SetParent(car->transform());
    ContactRecorder* frontCalls = front->AddComponent<ContactRecorder>();

    Sweep(car);

    // The body's object hears of both child colliders, so it gets each call twice.
    EXPECT_EQ(carCalls->calls,
              (Calls{"TriggerEnter Gate", "TriggerEnter Gate", "TriggerExit Gate", "TriggerExit Gate"}));
    // A child hears only about its own collider, not about its sibling's.
    EXPECT_EQ(frontCalls->calls, (Calls{"TriggerEnter Gate", "TriggerExit Gate"}));
    // The gate is given the collider that touched it, so the names are those of the parts and not
    // Car. Front is first in and first out because it leads.
    EXPECT_EQ(gate->calls, (Calls{"TriggerEnter Front", "TriggerEnter Back", "TriggerExit Front", "TriggerExit Back"}));
}

TEST_F(TriggerTest, ColliderThatStopsInsideLeavesAtOnce) {
    ContactRecorder* gate = Gate()->AddComponent<ContactRecorder>();
    engine::GameObject* mover = Box("Mover", {0, 0, 0});
    Body(mover)->setIsKinematic(true);
    Frames(2);
    ASSERT_EQ(gate->calls, (Calls{"TriggerEnter Mover"}));

    mover->GetComponent<engine::BoxCollider>()->setEnabled(false);
    // No frame has run since the collider was disabled, so the exit must have been made inside
    // setEnabled.
    EXPECT_EQ(gate->calls, (Calls{"TriggerEnter Mover", "TriggerExit Mover"}));
    mover->GetComponent<engine::BoxCollider>()->setEnabled(true);
    Frames(2);
    // Deactivating the whole object ends the pair as disabling the collider did. The enter before
    // it shows that enabling the collider started a new pair.
    mover->SetActive(false);
    Frames(2);
    EXPECT_EQ(gate->calls,
              (Calls{"TriggerEnter Mover", "TriggerExit Mover", "TriggerEnter Mover", "TriggerExit Mover"}));
}

TEST_F(TriggerTest, StaticCollidersRaiseNothingAndDisabledBehavioursHear) {
    ContactRecorder* gate = Gate()->AddComponent<ContactRecorder>();
    // Wall overlaps the gate from the start, but neither has a body, so the gate's list names only
    // the ball.
    Box("Wall", {0, 0, 0});
    engine::GameObject* ball = engine::GameObject::Create("Ball").get();
    ball->AddComponent<engine::SphereCollider>();
    Body(ball)->setIsKinematic(true);
    auto* ballCalls = ball->AddComponent<ContactRecorder>();
    // Trigger calls reach a behaviour even while it is disabled.
    ballCalls->setEnabled(false);

    Frames(3);

    EXPECT_EQ(gate->calls, (Calls{"TriggerEnter Ball"}));
    EXPECT_EQ(ballCalls->calls, (Calls{"TriggerEnter Gate"}));
}

// Switches the collider that enters off and on again inside its enter call.
class Rejoiner : public engine::Behaviour {
    ENGINE_COMPONENT(Rejoiner, engine::Behaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override {
        // The flag limits the switch to the first call. Enabling the collider again leads to
        // another enter, which would otherwise switch it once more.
        if (!done) {
            done = true;
            other->setEnabled(false);
            other->setEnabled(true);
        }
    }
    bool done = false;
};

TEST_F(TriggerTest, AColliderThatRejoinsDuringACallStartsItsPairsAfresh) {
    // First and Second fill the same space, so the mover enters both at once. First changes the
    // collider in its handler while the call to Second is still due.
    engine::GameObject* first = Box("First", {0, 0, 0}, {2, 2, 2});
    first->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    first->AddComponent<Rejoiner>();
    engine::GameObject* second = Box("Second", {0, 0, 0}, {2, 2, 2});
    second->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    ContactRecorder* calls = second->AddComponent<ContactRecorder>();
    engine::GameObject* mover = Box("Mover", {0, 0, 0});
    Body(mover)->setIsKinematic(true);

    Frames(3);

    // The second gate's call due for the old registration is made, and the new one enters again; the
    // old pair owes no exit.
    EXPECT_EQ(calls->calls, (Calls{"TriggerEnter Mover", "TriggerEnter Mover"}));
}

// Pairs met while no one listens still owe their calls to whoever listens by the time they are due: a
// behaviour added to a gate, or a body that a collider has just been moved under.
TEST_F(TriggerTest, ExitsReachListenersThatCameAfterThePairBegan) {
    engine::GameObject* gate = Gate();
    engine::GameObject* mover = Box("Mover", {0, 0, 0});
    Body(mover)->setIsKinematic(true);
    // A second pair, far from the first: Part sits in Quiet as a child of Carrier. Holder waits at
    // x = 40 with a body and a recorder, but with no collider of its own.
    Box("Quiet", {20, 0, 0}, {2, 2, 2})->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    engine::GameObject* carrier = engine::GameObject::Create("Carrier").get();
    carrier->transform()->setPosition({20, 0, 0});
    Body(carrier)->setIsKinematic(true);
    engine::GameObject* part = Box("Part", {20, 0, 0}, {0.5f, 0.5f, 0.5f});
    part->transform()->SetParent(carrier->transform());
    engine::GameObject* holder = engine::GameObject::Create("Holder").get();
    holder->transform()->setPosition({40, 0, 0});
    Body(holder)->setIsKinematic(true);
    ContactRecorder* holderCalls = holder->AddComponent<ContactRecorder>();
    // Both pairs begin here, with no recorder on either side of them.
    Frames(2);

    // The recorder is added after the enter was due, so its list can hold the exit alone.
    ContactRecorder* gateCalls = gate->AddComponent<ContactRecorder>();
    mover->transform()->setPosition({-10, 0, 0});
    Frames(1);
    // Part changes its body first and leaves Quiet afterwards. The exit goes to Holder, which is
    // the body above Part when the call is made, although the pair began under Carrier.
    part->transform()->SetParent(holder->transform());
    part->transform()->setPosition({40, 0, 0});
    Frames(1);

    EXPECT_EQ(gateCalls->calls, (Calls{"TriggerExit Mover"}));
    EXPECT_EQ(holderCalls->calls, (Calls{"TriggerExit Quiet"}));
}

// A body whose object takes a transform of another kind moves with the new one.
TEST_F(TriggerTest, ABodyFollowsATransformOfAnotherKind) {
    ContactRecorder* gate = Gate()->AddComponent<ContactRecorder>();
    engine::GameObject* mover = Box("Mover", {-4, 0, 0});
    Body(mover)->setIsKinematic(true);
    Frames(1);

    // The mover stood at x = -4, clear of the gate, so the enter can only come from a position set
    // on the new transform.
    engine::RectTransform::Require(*mover)->setPosition({0, 0, 0});
    Frames(2);

    EXPECT_EQ(gate->calls, (Calls{"TriggerEnter Mover"}));
}

} // namespace
