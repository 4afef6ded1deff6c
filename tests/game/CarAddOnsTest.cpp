/*
 * Tests for the components that sit on or around a player's car: the bus set-up, the extra brake,
 * the back light and the driving controls. The fixture builds a bus from engine objects, with a
 * body, a controller and four wheels, and writes game data for it to a temporary resource tree.
 * The tests then feed input through the virtual axes, the engine's acceleration or plain fields,
 * mostly step a frame, and read speeds, friction, colours or axes back. Component fields have to
 * be filled before the frame that is meant to use them, which is why the helpers set everything up
 * without stepping.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "packages/carcontroller/CarController.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/AccelerometerAxis.h"
#include "src/game/AdditionVehicleBrake.h"
#include "src/game/AxisForward.h"
#include "src/game/BackLight.h"
#include "src/game/PartyBus.h"
#include "src/game/ThrottleCtrl1.h"
#include "tests/game/GameDataFixture.h"

namespace {

using virtualinput::VirtualInput;

// The bus is at level 3, so its speed works out as 40 + 5 x 3 = 55 and its steering as 20 + 2 x 3
// = 26. Its paint names the "red" record below, while its wheel names a record that does not
// exist, so one data set covers both the found and the missing case.
constexpr const char* kData = R"({
  "bus": {"_gdeSchema": "Car", "speed": 40.0, "speedAdd": 5.0, "nowLevel": 3, "handl": 20.0, "handlAdd": 2.0,
          "nowpaint": "red", "nowwheel": "gone"},
  "red": {"_gdeSchema": "Item", "resouce": "red"}
})";

class CarAddOnsTest : public parkgame::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        WriteData(kData);
        // The paint record's resource is "red", and this picture is the texture the paint test
        // expects on the body. The folder is made first because copy_file does not create missing
        // parent folders.
        std::filesystem::create_directories(folder_ / "resources/CarTex");
        std::filesystem::copy_file(std::filesystem::path(PARK_SOURCE_DIR) / "data/resources/UI/white.png",
                                   folder_ / "resources/CarTex/red.png");
        car = engine::GameObject::Create("Bus").get();
        body = car->AddComponent<engine::Rigidbody>();
        // There is no ground under the car. With gravity on, the body would gain a falling speed
        // in every step and blur the exact velocities compared below.
        body->setUseGravity(false);
        controller = car->AddComponent<carcontroller::CarController>();
        // The loop runs over the addresses of the controller's four wheel fields, so each field
        // gets a collider on a child object of its own. The grip test later reaches the same
        // colliders through controller->wheels().
        for (auto* slot : {&controller->rearLeftWheel, &controller->rearRightWheel, &controller->frontLeftWheel,
                           &controller->frontRightWheel}) {
            engine::GameObject* wheel = engine::GameObject::Create("Wheel").get();
            wheel->transform()->SetParent(car->transform());
            *slot = wheel->AddComponent<engine::WheelCollider>();
        }
    }
    parkgame::PartyBus* AddPartyBus() {
        // CarName selects the "bus" record of kData. The fields are filled with no frame in
        // between, so a test has to step one itself before it looks at the values taken from the
        // record.
        auto* bus = car->AddComponent<parkgame::PartyBus>();
        bus->CarName = "bus";
        // Body and wheel get separate materials. With a shared one, a paint texture would also
        // show on the wheel and the missing wheel record could not be told apart.
        bus->body = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
        bus->wheel = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
        sweeper = engine::GameObject::Create("Sweeper").get();
        // Starts switched off so that the clean mode switching it on can be seen.
        sweeper->SetActive(false);
        bus->sweeper = sweeper;
        return bus;
    }

    engine::GameObject* car = nullptr;
    // Stays null unless the test calls AddPartyBus. The engine objects own what these four
    // pointers refer to.
    engine::GameObject* sweeper = nullptr;
    engine::Rigidbody* body = nullptr;
    carcontroller::CarController* controller = nullptr;
};

// Clean mode is entered and left again after the upgrade values are in place, so the last checks
// prove that the upgraded 55 comes back and not the record's plain 40.
TEST_F(CarAddOnsTest, UpgradedTopSpeedCleanModeAndBack) {
    // The capture has to exist before the bus is added and stepped, or the warning about the wheel
    // record would be missed.
    engine::LogCapture log;
    parkgame::PartyBus* bus = AddPartyBus();
    Frames(1);
    EXPECT_FLOAT_EQ(controller->maxSpeed, 55) << "40 + 5 x 3";
    EXPECT_FLOAT_EQ(bus->maxSpeed, 55);
    EXPECT_FLOAT_EQ(controller->steerAngle, 26);
    EXPECT_TRUE(bus->body->mainTexture()) << "the paint's texture";
    EXPECT_FALSE(bus->wheel->mainTexture()) << "a missing wheel record leaves the texture";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no wheel record"));

    // The body gets a speed on all three axes so that one comparison shows both halves of the
    // rule: x and z drop to 0 while y keeps its -2.
    body->setVelocity({3, -2, 4});
    bus->ChangeMode(true);
    EXPECT_TRUE(sweeper->activeSelf());
    EXPECT_FLOAT_EQ(controller->maxSpeed, 10);
    EXPECT_FLOAT_EQ(controller->maxReverseSpeed, 10);
    EXPECT_EQ(body->velocity(), engine::Vector3(0, -2, 0)) << "stops but keeps falling";

    bus->ChangeMode(false);
    EXPECT_FALSE(sweeper->activeSelf());
    EXPECT_FLOAT_EQ(controller->maxSpeed, 55);
    EXPECT_FLOAT_EQ(controller->maxReverseSpeed, 30);
}

// Each change of the button is followed by one frame, in which the bus puts the new stiffness on
// its wheels. The second half matters as much as the first: without the release check, grip that
// stuck at 3 would go unnoticed.
TEST_F(CarAddOnsTest, GripWhileJumpIsHeld) {
    AddPartyBus();
    VirtualInput::SetButtonDown("Jump");
    Frames(1);
    for (engine::WheelCollider* wheel : controller->wheels()) {
        EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 3);
    }
    VirtualInput::SetButtonUp("Jump");
    Frames(1);
    for (engine::WheelCollider* wheel : controller->wheels()) {
        EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 1.75f);
    }
}

// The brake takes a fixed amount of speed off per frame, against the direction of travel, when the
// hand brake is on or the throttle points against the motion.
TEST_F(CarAddOnsTest, ExtraBrake) {
    auto* brake = car->AddComponent<parkgame::AdditionVehicleBrake>();
    brake->vehicle = controller;
    // Kept off while the result is measured, so that its own driving and braking forces do not mix
    // with the extra brake's cut.
    controller->setEnabled(false);
    // A cut of 10 per second over a sixtieth of a second is about 0.167, so a car at 5 ends the
    // frame at about 4.833.
    const float cut = 10.0f / 60; // one frame's cut
    struct Case {
        const char* name;
        float forward;
        bool handBrake;
        float throttle;
        float expected;
    };
    // The sign of the cut follows the motion: at -5 it is added and gives about -4.833. Speeds of
    // 0.05 and 0.08 lie under the thresholds and stay as they are. In the last row a full cut
    // would turn 0.12 into about -0.047 and push the car backwards, so the expected result is a
    // clean 0.
    const Case cases[] = {
        {"rolling, no brake", 5, false, 0, 5},
        {"under the hand brake's threshold", 0.05f, true, 0, 0.05f},
        {"hand brake", 5, true, 0, 5 - cut},
        {"throttle forward, rolling back", -5, false, 1, -5 + cut},
        {"throttle back, rolling forward", 5, false, -1, 5 - cut},
        {"throttle with the motion", 5, false, 1, 5},
        {"throttle against, under the threshold", -0.08f, false, 1, -0.08f},
        {"slower than one frame's cut stops", 0.12f, true, 0, 0},
    };
    for (const Case& c : cases) {
        controller->onScreenHandBrake = c.handBrake;
        // The brake reads the throttle the controller last acted on: one step of it, then it rests.
        controller->input.throttle = c.throttle;
        controller->setEnabled(true);
        controller->FixedUpdate();
        controller->setEnabled(false);
        // Set after the controller's step, because that step may act on the body. The measured
        // frame then starts from exactly the row's speed.
        body->setVelocity({0, 0, c.forward});
        Frames(1);
        EXPECT_NEAR(body->velocity().z, c.expected, 1e-4f) << c.name;
    }
}

// TargetAlpha is asked directly in the first part, with no frame between setting the axes and
// reading it. The second part then checks how the sprite moves to that target over time.
TEST_F(CarAddOnsTest, BackLightTargets) {
    auto* light = car->AddComponent<parkgame::BackLight>();
    struct Case {
        bool isRight;
        float vertical;
        float horizontal;
        bool jump;
        float expected;
    };
    // With vertical at 1, a light is on when the horizontal sign is on its own side: +1 for right,
    // -1 for left. The fourth row has the matching side but no vertical input, and stays dark.
    // Jump lights it without either axis.
    const Case cases[] = {
        {true, 1, 1, false, 1},   {true, 1, -1, false, 0}, {false, 1, -1, false, 1},
        {false, 0, -1, false, 0}, {false, 0, 0, true, 1},  {true, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        light->isRight = c.isRight;
        VirtualInput::SetAxis("Vertical", c.vertical);
        VirtualInput::SetAxis("Horizontal", c.horizontal);
        // The release on rows without jump is needed because button state outlives a row: the
        // fifth row presses it and the sixth expects darkness.
        c.jump ? VirtualInput::SetButtonDown("Jump") : VirtualInput::SetButtonUp("Jump");
        EXPECT_FLOAT_EQ(light->TargetAlpha(), c.expected)
            << c.isRight << " " << c.vertical << " " << c.horizontal << " " << c.jump;
    }
    auto* sprite = car->AddComponent<engine::SpriteRenderer>();
    // Red with alpha 0, so the frame below has to raise the alpha from nothing and leave the
    // colour itself alone.
    sprite->color = engine::Color(1, 0, 0, 0);
    light->sprender = sprite;
    VirtualInput::SetButtonDown("Jump");
    Frames(1);
    // The target is 1 and the fade rate 5 per second, so the first frame gets to 5 / 60, about
    // 0.083, and not straight to 1.
    EXPECT_NEAR(sprite->color.a, 5.0f / 60, 1e-5f) << "fades towards the target";
    EXPECT_FLOAT_EQ(sprite->color.r, 1);
}

TEST_F(CarAddOnsTest, DrivingControls) {
    engine::GameObject* panel = engine::GameObject::Create("Panel").get();
    auto* tilt = panel->AddComponent<parkgame::AccelerometerAxis>();
    // A tilt of 0.8 is doubled to 1.6. The value lies above 1 on purpose, to show that the axis
    // passes it on uncut.
    engine::Input::SetAcceleration({0.8f, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis(tilt->axisName), 1.6f) << "not clamped";

    auto* pedal = panel->AddComponent<parkgame::ThrottleCtrl1>();
    pedal->Name = "Vertical";
    // A new toggle is off, which the pedal takes as reverse. The pedal is pressed again after the
    // toggle changes, so that the second press works with the new gear.
    pedal->gears = engine::GameObject::Create("Gear")->AddComponent<engine::Toggle>();
    pedal->OnThrottleDown();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), -1) << "gear off: reverse";
    pedal->gears->setIsOn(true);
    pedal->OnThrottleDown();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1);
    pedal->OnThrottleUp();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0);

    auto* dial = engine::GameObject::Create("Dial")->AddComponent<parkgame::AxisForward>();
    engine::GameObject* target = engine::GameObject::Create("Target").get();
    // The dial stands at the origin, so a target on +x must turn its forward axis to +x. The
    // adjustment of 90 shows up separately, as a roll about z.
    target->transform()->setPosition({10, 0, 0});
    dial->targetTransform = target->transform();
    dial->rotationAdjust = 90;
    Frames(1);
    EXPECT_NEAR(dial->transform()->forward().x, 1, 1e-5f);
    EXPECT_NEAR(dial->transform()->eulerAngles().z, 90, 1e-3f);
}

} // namespace
