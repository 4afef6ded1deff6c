/*
 * Exercises the ridden vehicles: first a wheeled kart's set-up checks, speed cap, wheels and
 * engine sound, then a helicopter's flight, rotor and sound. Virtual axes supply the input, frames
 * or direct calls advance the components, and the results are read from rigid bodies, wheel
 * colliders and audio sources. The kart is configured while inactive, because its set-up reads the
 * configured fields as soon as it is switched on. The helicopter fixture extends the kart's, and
 * its power value ties flight state, rotor speed and sound together.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/Airscrew.h"
#include "src/game/AudioCtrl.h"
#include "src/game/Helicopter.h"
#include "src/game/HelicopterAudioCtrl.h"
#include "src/game/VehicleController.h"
#include "src/shell/TimeManager.h"
#include "tests/game/GameDataFixture.h"

namespace {

using engine::Vector3;
using parkgame::Helicopter;
using parkgame::VehicleController;
using parkgame::WheelControl;
using virtualinput::VirtualInput;

class RideVehiclesTest : public parkgame::testing::GameDataFixture {
protected:
    // Converts at 60 frames a second. Rounding keeps a product that lands just below a whole
    // number from losing a frame; 9.9 seconds gives 594.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    // A vehicle in the air, without gravity, whose set-up runs when `configure` has filled it in.
    template <class Configure> VehicleController* Vehicle(Configure configure) {
        engine::GameObject* object = engine::GameObject::Create("Kart").get();
        // Must come before the components are added, or their set-up could run with default
        // fields.
        object->SetActive(false);
        body = object->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        auto* vehicle = object->AddComponent<VehicleController>();
        configure(*vehicle);
        object->SetActive(true);
        return vehicle;
    }

    // Makes a wheel that takes torque, steering and the e-brake, as a child of the owner. Without
    // a collider the Collider field stays empty, which is the broken wheel the set-up test needs.
    WheelControl Wheel(engine::GameObject* owner, bool withCollider = true) {
        WheelControl wheel;
        engine::GameObject* object = engine::GameObject::Create("Wheel").get();
        object->transform()->SetParent(owner->transform());
        if (withCollider) {
            wheel.Collider = object->AddComponent<engine::WheelCollider>();
        }
        wheel.Transform = object->transform();
        wheel.HasTorque = true;
        wheel.Torque = 100;
        wheel.HasSteering = true;
        wheel.SteerAngle = 30;
        wheel.HasEBrake = true;
        return wheel;
    }

    // Belongs to the vehicle that Vehicle made last; a further call replaces it, and it must not
    // be used once that vehicle is destroyed.
    engine::Rigidbody* body = nullptr;
};

TEST_F(RideVehiclesTest, SetUpTestLogsEachInconsistency) {
    const std::string error = "VehicleController: There were problems initializing Kart. This class will not run.";
    struct Case {
        const char* name;
        std::string throttle;
        bool collider;
        std::vector<std::string> lines;
        bool initialized;
    };
    // Missing torque, steering or brake power is only reported, and the vehicle still initializes.
    // An undefined axis or a wheel without a collider also logs the closing error and leaves it
    // uninitialized.
    const Case cases[] = {
        {"defaults without wheels",
         "Vertical",
         false,
         {"VehicleController: Kart has a throttle axis but no wheels with torque.",
          "VehicleController: Kart has a steering axis but no wheels with steering angles.",
          "VehicleController: Kart has an e-brake button but no e-brake power."},
         true},
        {"undefined axis",
         "Throttle",
         false,
         {"VehicleController: Kart's throttle axis (Throttle) is not a valid axis name.",
          "VehicleController: Kart has a throttle axis but no wheels with torque.",
          "VehicleController: Kart has a steering axis but no wheels with steering angles.",
          "VehicleController: Kart has an e-brake button but no e-brake power.", error},
         false},
        {"wheel without collider",
         "Vertical",
         true,
         {"VehicleController: Kart's wheel #0 does not have a wheel collider.",
          "VehicleController: Kart has an e-brake button but no e-brake power.", error},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the vehicle is built, since the messages come while it is being
        // switched on.
        engine::LogCapture log;
        VehicleController* vehicle = Vehicle([&](VehicleController& v) {
            v.ThrottleAxisName = c.throttle;
            if (c.collider) {
                v.NumWheels = 1;
                // Two entries against NumWheels = 1: the first lacks its collider and causes the
                // wheel #0 message, the second is surplus. The wheels do have torque and steering,
                // so those two complaints are not expected here.
                v.Wheels = {Wheel(v.gameObject(), false), Wheel(v.gameObject())};
            }
        });
        EXPECT_EQ(vehicle->IsInitialized(), c.initialized);
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(log.Contains(line)) << line;
        }
        // Together with the loop above, this pins the log to exactly the listed lines.
        EXPECT_EQ(log.lines().size(), c.lines.size()) << "nothing more is logged";
        if (c.collider) {
            EXPECT_EQ(vehicle->Wheels.size(), 1u) << "the surplus entry is dropped";
        }
        engine::Object::Destroy(vehicle->gameObject());
        Frames(1);
    }
}

TEST_F(RideVehiclesTest, HorizontalSpeedIsCutToTheCapKeepingTheVerticalPart) {
    VehicleController* vehicle = Vehicle([](VehicleController& v) {
        v.LimitHorizontalVelocity = true;
        v.MaxHorizontalVelocity = 10;
    });
    // The horizontal part (30, 40) has length 50, so a cap of 10 scales it by 0.2 to (6, 8). The
    // -5 must neither count towards the length nor be scaled.
    body->setVelocity({30, -5, 40});
    // Called directly, so no physics step changes the velocity between setting and reading it.
    vehicle->FixedUpdate();
    const Vector3 velocity = body->velocity();
    EXPECT_NEAR(velocity.x, 6, 1e-4);
    EXPECT_NEAR(velocity.y, -5, 1e-4);
    EXPECT_NEAR(velocity.z, 8, 1e-4);
}

TEST_F(RideVehiclesTest, WheelsSpinBackwardsFromFiftyDegreesOffTheFacing) {
    const struct {
        float degrees;
        float sign;
    } cases[] = {{0, 1}, {49, 1}, {50.01f, -1}}; // 50 itself lands a hair either side in floats
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        VehicleController* vehicle = Vehicle([this](VehicleController& v) {
            v.NotCtrlGrag = 0;
            v.NumWheels = 1;
            v.Wheels = {Wheel(v.gameObject())};
        });
        const float radians = c.degrees * 3.14159265f / 180;
        // A speed of 6, turned by the case's angle away from +z, the way a newly made object
        // faces.
        body->setVelocity(Vector3(std::sin(radians), 0, std::cos(radians)) * 6.0f);
        Frames(1);
        // Multiplying by the expected sign lets one check serve both directions, and a wheel that
        // did not turn fails as well.
        EXPECT_GT(vehicle->Wheels[0].Rotation * c.sign, 0);
        engine::Object::Destroy(vehicle->gameObject());
        Frames(1);
    }
}

TEST_F(RideVehiclesTest, WheelsTakeInputOnlyWhileInUseAndDropTheirTorqueAfter) {
    VehicleController* vehicle = Vehicle([this](VehicleController& v) {
        v.EBrakePower = 50;
        v.NumWheels = 1;
        v.Wheels = {Wheel(v.gameObject())};
    });
    engine::WheelCollider* collider = vehicle->Wheels[0].Collider.get();
    // Both axes are held before the vehicle is in use, so the zero torque below shows that
    // isCanUse decides, not a lack of input.
    VirtualInput::SetAxis("Vertical", 1);
    VirtualInput::SetAxis("Horizontal", -1);
    Frames(1);
    EXPECT_EQ(collider->motorTorque(), 0) << "not ridden";
    vehicle->isCanUse = true;
    Frames(1);
    // The wheel's Torque of 100 times the axis at 1; the steering is its 30 degrees times -1.
    EXPECT_FLOAT_EQ(collider->motorTorque(), 100);
    EXPECT_FLOAT_EQ(collider->steerAngle(), -30);
    VirtualInput::SetAxis("Jump", 1);
    Frames(1);
    // The brake torque is the EBrakePower set above. Holding the button also raises the friction
    // stiffness from 1 to 2, and it must return to 1 on release.
    EXPECT_FLOAT_EQ(collider->brakeTorque(), 50);
    EXPECT_FLOAT_EQ(collider->forwardFriction().stiffness, 2);
    VirtualInput::SetAxis("Jump", 0);
    Frames(1);
    EXPECT_FLOAT_EQ(collider->forwardFriction().stiffness, 1);
    // The throttle is still held here, so the torque can only drop because the vehicle is no
    // longer in use.
    vehicle->isCanUse = false;
    Frames(1);
    EXPECT_EQ(collider->motorTorque(), 0) << "left with the throttle held, it does not drive away";
    EXPECT_FLOAT_EQ(collider->steerAngle(), -30) << "the rest keeps its last values";
}

TEST_F(RideVehiclesTest, EngineSoundCrossFadesAndFallsSilent) {
    engine::GameObject* object = engine::GameObject::Create("Kart").get();
    auto* sound = object->AddComponent<parkgame::AudioCtrl>();
    sound->maxPitch = 0;
    Frames(1);
    ASSERT_TRUE(sound->motoSound && sound->runSound);
    EXPECT_EQ(sound->motoSound->volume(), 0) << "without its vehicle it stays silent";
    EXPECT_EQ(sound->runSound->volume(), 0);

    VehicleController* vehicle = Vehicle([](VehicleController&) {});
    auto* driven = vehicle->gameObject()->AddComponent<parkgame::AudioCtrl>();
    // With a maximum of 0, a ratio of pitch to maximum could divide zero by zero, which is why the
    // volume is tested for NaN.
    driven->maxPitch = 0;
    Frames(1);
    VirtualInput::SetAxis("Vertical", 1);
    body->setVelocity({0, 0, 3});
    Frames(30);
    EXPECT_FALSE(std::isnan(driven->runSound->volume())) << "a maximum pitch of 0 gives a ratio of 0";
    EXPECT_EQ(driven->pitch, 0);
    driven->maxPitch = 0.6f;
    Frames(60);
    // A pitch near 0.3 is half of the 0.6 maximum, so the running sound gets about 0.5 and the
    // other one the remaining 0.5.
    EXPECT_NEAR(driven->pitch, 0.3f, 0.05f);
    EXPECT_NEAR(driven->runSound->volume(), 0.5f, 0.05f);
    EXPECT_NEAR(driven->motoSound->volume(), 0.5f, 0.05f);
    // The freeze is requested with the first kart, yet the second one must fall silent: frozen
    // time applies to the whole game, not to the object passed in.
    parkgame::TimeManager::FreezeTime(object);
    Frames(1);
    EXPECT_EQ(driven->runSound->volume(), 0) << "silent while time is frozen";
    EXPECT_EQ(driven->motoSound->volume(), 0);
    parkgame::TimeManager::UnFreezeTime(object);
}

class HelicopterTest : public RideVehiclesTest {
protected:
    // The ground's top is at y = 0 and the helicopter starts at 0.5, already in use. The airscrew
    // is not given its helicopter here, so it has to find it through the hierarchy, and the rotor
    // is made a child before the component is added.
    void SetUp() override {
        RideVehiclesTest::SetUp();
        engine::GameObject* ground = engine::GameObject::Create("Ground").get();
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({100, 1, 100});
        engine::GameObject* object = engine::GameObject::Create("Helicopter").get();
        object->transform()->setPosition({0, 0.5f, 0});
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>();
        helicopter = object->AddComponent<Helicopter>();
        helicopter->isCanUse = true;
        engine::GameObject* rotor = engine::GameObject::Create("Rotor").get();
        rotor->transform()->SetParent(object->transform());
        airscrew = rotor->AddComponent<parkgame::Airscrew>();
        sound = object->AddComponent<parkgame::HelicopterAudioCtrl>();
    }

    Helicopter* helicopter = nullptr;
    parkgame::Airscrew* airscrew = nullptr;
    parkgame::HelicopterAudioCtrl* sound = nullptr;
};

TEST_F(HelicopterTest, TenSecondsOfClimbLiftOffAndDescendingNearTheGroundLands) {
    // Negative values climb and positive ones descend. A push of only -0.3 is used because the
    // spin-up time must not depend on how hard the stick is pushed.
    VirtualInput::SetAxis("LeftVertical", -0.3f);
    Seconds(9.9);
    EXPECT_EQ(helicopter->state, Helicopter::HelicoperState::Land) << "the rotor needs 10 s, however hard pushed";
    // This brings the total to 10.1 seconds, just past the 10 the rotor needs; the two checks
    // bracket the take-off.
    Seconds(0.2);
    EXPECT_EQ(helicopter->state, Helicopter::HelicoperState::Fly);
    EXPECT_FALSE(helicopter->rigibody->useGravity());
    Seconds(1);
    // It started at 0.5, so this asks for a rise of more than 1 within about a second of flight.
    EXPECT_GT(helicopter->transform()->position().y, 1.5f) << "it climbs";
    VirtualInput::SetAxis("LeftVertical", 1);
    Seconds(3);
    EXPECT_EQ(helicopter->state, Helicopter::HelicoperState::Land);
    EXPECT_TRUE(helicopter->rigibody->useGravity());
    EXPECT_LT(helicopter->powerValue, 1) << "the power winds down after landing";
}

TEST_F(HelicopterTest, ReleasingBeforeFullPowerFallsBack) {
    VirtualInput::SetAxis("LeftVertical", -1);
    Seconds(9);
    VirtualInput::SetAxis("LeftVertical", 0);
    Seconds(2);
    EXPECT_EQ(helicopter->state, Helicopter::HelicoperState::Land);
    // Nine seconds of climb at 0.1 a second give 0.9, and two seconds of release take away 0.2.
    // The full push of -1 does not speed this up.
    EXPECT_NEAR(helicopter->powerValue, 0.7f, 0.01f);
}

TEST_F(HelicopterTest, RotorAndSoundFollowThePower) {
    Frames(1);
    const struct {
        float power;
        float rotor;
        // The rotor follows the power times 1.1 and the sound the power times 1.2, both capped at
        // 1. A power of 0.5 gives 0.55 and 0.6; at 1 / 1.2 the sound is already full while the
        // rotor is at about 0.92.
        float sound;
    } cases[] = {{0, 0, 0}, {0.5f, 0.55f, 0.6f}, {1 / 1.2f, 1.1f / 1.2f, 1}, {1 / 1.1f, 1, 1}, {1, 1, 1}};
    // In use and without input, the helicopter would lose about 0.0017 of power in a frame, which
    // alone shifts the rotor by more than the 0.1 allowed below.
    helicopter->isCanUse = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        helicopter->powerValue = c.power;
        Frames(1);
        EXPECT_NEAR(airscrew->nowSpeed, c.rotor * 2000, 0.1f);
        EXPECT_NEAR(sound->audioSound->pitch(), c.sound, 1e-4);
        EXPECT_NEAR(sound->audioSound->volume(), c.sound, 1e-4);
    }
    // The last case left the sound at full volume, so the silence can only come from the freeze.
    parkgame::TimeManager::FreezeTime(helicopter->gameObject());
    Frames(1);
    EXPECT_EQ(sound->audioSound->volume(), 0) << "silent at time scale 0";
    parkgame::TimeManager::UnFreezeTime(helicopter->gameObject());
}

TEST_F(HelicopterTest, RotorAndSoundWithoutAHelicopterStayStillAndSilent) {
    engine::GameObject* lone = engine::GameObject::Create("Lone").get();
    auto* rotor = lone->AddComponent<parkgame::Airscrew>();
    auto* loneSound = lone->AddComponent<parkgame::HelicopterAudioCtrl>();
    const engine::Quaternion before = lone->transform()->rotation();
    // The components run on an object with no helicopter to find, so these frames must neither
    // turn it nor make a sound.
    Frames(2);
    EXPECT_EQ(rotor->nowSpeed, 0);
    EXPECT_EQ(lone->transform()->rotation(), before);
    EXPECT_EQ(loneSound->audioSound->volume(), 0);
}

// In a level the hierarchy's root is the level, not the helicopter: a rotor given its helicopter keeps it.
TEST_F(HelicopterTest, RotorUnderALevelKeepsTheHelicopterItWasGiven) {
    engine::GameObject* level = engine::GameObject::Create("Level20").get();
    helicopter->transform()->SetParent(level->transform());
    engine::GameObject* rotorObject = engine::GameObject::Create("Rotor").get();
    rotorObject->transform()->SetParent(helicopter->transform());
    auto* rotor = rotorObject->AddComponent<parkgame::Airscrew>();
    // Assigned before the first frame, so the rotor already has its helicopter when it starts and
    // must not replace it with the result of a search from the root.
    rotor->helicopter = helicopter;
    helicopter->isCanUse = false;
    helicopter->powerValue = 1;
    Frames(2);
    // Full power times 1.1 is capped, so the rotor runs at exactly its maximum; a rotor that had
    // lost its helicopter would stand still.
    EXPECT_NEAR(rotor->nowSpeed, rotor->maxSpeed, 0.1f);
}

} // namespace
