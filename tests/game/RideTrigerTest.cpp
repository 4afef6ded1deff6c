/*
 * Drives ride triggers, the player avatar and the IK control with simulated keys, axes and direct
 * handler calls. The fixture prepares a kart with a ride trigger, an avatar and a listener on the
 * event hub, so a ride shows both as a recorded notification and as the vehicle's isCanUse flag.
 * Key presses are followed by a wait, because a ride makes further keys ineffective until its fade
 * is over. The avatar and IK tests share the set-up but do not look at the notifications.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "packages/carcontroller/CarController.h"
#include "packages/eventhub/EventHub.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/AnimatorIKControl.h"
#include "src/game/Helicopter.h"
#include "src/game/Player.h"
#include "src/game/RideTriger.h"
#include "src/game/VehicleController.h"
#include "tests/game/GameDataFixture.h"

namespace game_test {

// Records the ride notifications and the trigger each carries.
class RideListener : public engine::Behaviour {
    ENGINE_COMPONENT(RideListener, engine::Behaviour)
public:
    std::vector<std::string> names;
    std::vector<engine::Ref<engine::Object>> triggers;

    // Fills both lists together, so triggers[i] belongs to names[i]. The trigger is read under the
    // key "RideCar" for both notifications, so an UnRideCar notification has to carry that key as
    // well.
    void Heard(const eventhub::Notification& notification) {
        names.push_back(notification.name);
        triggers.push_back(notification.Get("RideCar").As<engine::Ref<engine::Object>>());
    }
    void RideCar(const eventhub::Notification& notification) { Heard(notification); }
    void UnRideCar(const eventhub::Notification& notification) { Heard(notification); }
    // The names given here match the ones SetUp passes to AddObserver; rename a handler in both
    // places or the hub's name no longer fits one.
    static void Describe(engine::TypeBuilder<RideListener>& t) {
        t.op("RideCar", &RideListener::RideCar).op("UnRideCar", &RideListener::UnRideCar);
    }
};

} // namespace game_test

namespace {

using engine::KeyCode;
using engine::Vector3;
using game_test::RideListener;
using parkgame::Player;
using parkgame::RideTriger;
using virtualinput::VirtualInput;

// Each test starts with nobody inside the trigger, nothing ridden and an empty listener. The
// trigger's car is a kart with a VehicleController, which some tests replace.
class RideTrigerTest : public parkgame::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        UseShippedData();
        listener = engine::GameObject::Create("Listener")->AddComponent<RideListener>();
        // Registered before a test can press a key, so no ride goes unrecorded.
        eventhub::EventHub::Default()->AddObserver(listener, "RideCar");
        eventhub::EventHub::Default()->AddObserver(listener, "UnRideCar");
        avatar = engine::GameObject::Create("Avatar").get();
        avatar->AddComponent<engine::CharacterController>();
        avatar->AddComponent<Player>();
        trigger = engine::GameObject::Create("RidePoint")->AddComponent<RideTriger>();
        kart = engine::GameObject::Create("Kart").get();
        // No ground is created here, so with gravity the kart would fall for as long as a test
        // runs.
        kart->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        vehicle = kart->AddComponent<parkgame::VehicleController>();
        trigger->car = kart;
    }
    // Holds the key for one frame, then runs 90 more so that the fade of a ride is over before the
    // next press. A much shorter wait would make the next key have no effect, as the test that
    // presses C after 10 frames shows.
    void Press(KeyCode key) {
        engine::Input::PressKey(key);
        Frames(1);
        engine::Input::ReleaseKey(key);
        Frames(90);
    }

    // None of these pointers owns its object: the references from Create are dropped, and the
    // engine keeps the objects alive.
    RideListener* listener = nullptr;
    engine::GameObject* avatar = nullptr;
    engine::GameObject* kart = nullptr;
    RideTriger* trigger = nullptr;
    parkgame::VehicleController* vehicle = nullptr;
};

// Goes through the states in order: outside, inside, riding and out again. V acts only with the
// avatar inside and no ride under way, C only during a ride, so each key is also tried in a state
// where it must do nothing.
TEST_F(RideTrigerTest, KeysActOnlyWhereTheRideCanStartOrEnd) {
    auto* avatarCollider = avatar->GetComponent<engine::CharacterController>();
    Press(KeyCode::V);
    EXPECT_TRUE(listener->names.empty()) << "the avatar is not inside";
    Press(KeyCode::C);
    EXPECT_TRUE(listener->names.empty()) << "nothing is ridden";

    // Calling the handler directly lets the test decide when the avatar counts as inside, without
    // moving it.
    trigger->OnTriggerEnter(avatarCollider);
    EXPECT_TRUE(trigger->havePeople);
    Press(KeyCode::V);
    // This has to stop the test on failure, because triggers[0] is read next and would be out of
    // range if nothing had been heard.
    ASSERT_EQ(listener->names, std::vector<std::string>{"RideCar"}) << "one ride per press";
    EXPECT_EQ(listener->triggers[0].get(), trigger);
    EXPECT_TRUE(vehicle->isCanUse);

    Press(KeyCode::V);
    EXPECT_EQ(listener->names.size(), 1u) << "already ridden";
    Press(KeyCode::C);
    EXPECT_EQ(listener->names, (std::vector<std::string>{"RideCar", "UnRideCar"}));
    EXPECT_FALSE(vehicle->isCanUse);
    trigger->OnTriggerExit(avatarCollider);
    EXPECT_FALSE(trigger->havePeople);
}

// Counts the frames by hand, because Press would wait out the fade. C comes 10 frames after V is
// released, and the closing 120 frames show that it was dropped and not held back until the fade
// ended.
TEST_F(RideTrigerTest, SecondKeyDuringTheFadeIsIgnored) {
    trigger->OnTriggerEnter(avatar->GetComponent<engine::CharacterController>());
    engine::Input::PressKey(KeyCode::V);
    Frames(1);
    engine::Input::ReleaseKey(KeyCode::V);
    Frames(10);
    engine::Input::PressKey(KeyCode::C);
    Frames(1);
    engine::Input::ReleaseKey(KeyCode::C);
    Frames(120);
    EXPECT_EQ(listener->names, std::vector<std::string>{"RideCar"});
}

TEST_F(RideTrigerTest, ParkedCarLeavesThroughATriggerWithoutVehicle) {
    engine::GameObject* bay = engine::GameObject::Create("ExitBay").get();
    auto* exit = bay->AddComponent<RideTriger>();
    engine::GameObject* car = engine::GameObject::Create("Car").get();
    car->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    auto* controller = car->AddComponent<carcontroller::CarController>();
    auto* body = car->AddComponent<engine::BoxCollider>();
    // It is the car's own collider that enters, not the avatar's. This trigger has no car
    // assigned, so the controller it goes by must come from what entered.
    exit->OnTriggerEnter(body);
    Press(KeyCode::C);
    EXPECT_TRUE(listener->names.empty()) << "the car can still be driven";
    // While canDrive is true, C leaves the car alone; clearing it is what turns the same key press
    // into an exit.
    controller->canDrive = false;
    Press(KeyCode::C);
    EXPECT_EQ(listener->names, std::vector<std::string>{"UnRideCar"});
    EXPECT_EQ(listener->triggers[0].get(), exit);
    // Out of the car, C belongs to the vehicle the driver rides next, not to the bay.
    Press(KeyCode::C);
    EXPECT_EQ(listener->names, std::vector<std::string>{"UnRideCar"});
}

// Calls DoRide and DoUnRide directly, so neither a key nor the avatar's presence plays a part, and
// only the choice of vehicle type is tested.
TEST_F(RideTrigerTest, RideSwitchesAHelicopterAndLogsAnythingElse) {
    engine::GameObject* heli = engine::GameObject::Create("Heli").get();
    auto* helicopter = heli->AddComponent<parkgame::Helicopter>();
    trigger->car = heli;
    trigger->DoRide();
    EXPECT_TRUE(helicopter->isCanUse);
    trigger->DoUnRide();
    EXPECT_FALSE(helicopter->isCanUse);

    engine::LogCapture log;
    trigger->car = engine::GameObject::Create("Crate");
    trigger->DoRide();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Crate has no vehicle to ride"));
    // The helicopter's ride and exit gave two notifications, and the ride on the crate gives the
    // third despite the error.
    EXPECT_EQ(listener->names.size(), 3u) << "the notification still goes out";
}

TEST_F(RideTrigerTest, AvatarWalksTurnsAndFacesBackwards) {
    engine::GameObject* model = engine::GameObject::Create("Model").get();
    model->transform()->SetParent(avatar->transform());
    auto* player = avatar->GetComponent<Player>();
    player->body = model->transform();
    // A bodyYaw of -1 means the model's yaw is not checked for that case. Walking backwards
    // reverses the turn: with v = -1 and h = 1 the avatar turns to the negative side while the
    // model faces 180. Turning on the spot counts as walking.
    const struct {
        float v, h;
        float turnSign;
        float bodyYaw;
        Player::PlayerState state;
    } cases[] = {
        {1, 1, 1, 0, Player::PlayerState::walk},
        {-1, 1, -1, 180, Player::PlayerState::walk},
        {0, -1, -1, -1, Player::PlayerState::walk},
        {0, 0, 0, -1, Player::PlayerState::stand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + "," + std::to_string(c.h));
        VirtualInput::SetAxis("Vertical", c.v);
        VirtualInput::SetAxis("Horizontal", c.h);
        const float before = avatar->transform()->eulerAngles().y;
        Frames(60);
        // DeltaAngle takes the wrap at 360 into account, so going from 350 to 10 counts as 20 and
        // not as -340.
        const float turned = engine::Math::DeltaAngle(before, avatar->transform()->eulerAngles().y);
        // Only the direction matters, so the angle is reduced to 1, -1 or 0, and anything within 1
        // degree counts as no turn.
        EXPECT_EQ(turned > 1 ? 1.0f : (turned < -1 ? -1.0f : 0.0f), c.turnSign);
        if (c.bodyYaw >= 0) {
            EXPECT_NEAR(std::abs(engine::Math::DeltaAngle(model->transform()->localEulerAngles().y, c.bodyYaw)), 0, 1);
        }
        EXPECT_EQ(player->state, c.state);
    }
}

// The ledge's top is at y = 5 and the lower ground's at y = 0. The avatar's centre rests about 1
// above whatever it stands on, hence the expected heights of 6 and 1.
TEST_F(RideTrigerTest, AvatarStandingLongThenWalkingOffALedgeLandsBelow) {
    engine::GameObject* ledge = engine::GameObject::Create("Ledge").get();
    ledge->transform()->setPosition({0, 4.5f, 0});
    ledge->AddComponent<engine::BoxCollider>()->setSize({4, 1, 4});
    engine::GameObject* below = engine::GameObject::Create("Below").get();
    below->transform()->setPosition({0, -0.5f, 0});
    below->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
    avatar->transform()->setPosition({0, 6.1f, 0});
    // Thirty seconds of standing let the downward speed build up, which is the condition the fall
    // is tested under.
    Frames(30 * 60);
    EXPECT_NEAR(avatar->transform()->position().y, 6, 0.2f) << "still on the ledge";
    // At 60 frames a second, a speed of 500 is over 8 units a frame, more than the 5-unit drop and
    // the 1-unit slab together, so the landing shows that the move is stopped by what lies in its
    // path.
    EXPECT_LT(avatar->GetComponent<Player>()->moveDirection.y, -500) << "the fall speed grew while it stood";
    VirtualInput::SetAxis("Vertical", 1);
    // The ledge reaches to z = 2, so this walk has to carry the avatar past that edge; the 30
    // frames after it are for the fall.
    Frames(60);
    VirtualInput::SetAxis("Vertical", 0);
    Frames(30);
    EXPECT_GT(avatar->transform()->position().z, 2) << "off the ledge";
    EXPECT_NEAR(avatar->transform()->position().y, 1, 0.2f) << "on the ground below, not through it";
}

TEST_F(RideTrigerTest, IKWeightsAreActiveTimesTarget) {
    engine::GameObject* rig = engine::GameObject::Create("Rig").get();
    auto* animator = rig->AddComponent<engine::Animator>();
    auto* control = rig->AddComponent<parkgame::AnimatorIKControl>();
    control->animator = animator;
    engine::Transform* bag = engine::GameObject::Create("Bag")->transform();
    bag->setPosition({1, 2, 3});
    const struct {
        bool active;
        bool target;
        float weight;
    } cases[] = {{true, true, 0.7f}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    // The same goal and hint are rebuilt for each pair of switches, and only active with a target
    // may give 0.7. As the first case sets the weights, the later ones also show that they are
    // brought back to 0.
    for (const auto& c : cases) {
        parkgame::IKConfigure goal;
        goal.ikActive = c.active;
        goal.targetIk = engine::AvatarIKGoal::LeftHand;
        goal.weight = 0.7f;
        goal.targetTransform = c.target ? bag : nullptr;
        parkgame::IKHintConfigure hint;
        hint.ikActive = c.active;
        hint.targetIkHint = engine::AvatarIKHint::LeftElbow;
        hint.weight = 0.7f;
        hint.targetTransform = c.target ? bag : nullptr;
        control->iKConfigures = {goal};
        control->iKHintConfigures = {hint};
        // Called directly, so the result does not depend on an animation update.
        control->OnAnimatorIK(0);
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), c.weight);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(engine::AvatarIKGoal::LeftHand), c.weight);
        EXPECT_FLOAT_EQ(animator->GetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow), c.weight);
    }
    // The last case has no target, so this position is left over from a case that had the bag:
    // losing the target drops the weight but keeps the position.
    EXPECT_EQ(animator->GetIKHintPosition(engine::AvatarIKHint::LeftElbow), Vector3(1, 2, 3));
}

} // namespace
