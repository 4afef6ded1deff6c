/*
 * Drives the fixture's car over flat ground and checks how it settles, speeds up, reverses,
 * steers, brakes and obeys its input. Most tests first give it a second without input to come to
 * rest on its suspension, then hold a pedal and wheel position through Drive and compare speed,
 * place or heading. The last test leaves Drive out and lets the player input component fill the
 * car's input from the virtual controls.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "packages/carcontroller/PlayerCarInput.h"
#include "packages/virtualinput/VirtualInput.h"
#include "tests/packages/carcontroller/CarFixture.h"

namespace {

using CarControllerTest = car_test::CarFixture;

TEST_F(CarControllerTest, SettlesOnItsWheels) {
    Drive(0, 0, 3);
    for (engine::WheelCollider* wheel : car->wheels()) {
        EXPECT_TRUE(wheel->isGrounded());
        engine::Vector3 centre;
        engine::Quaternion turn;
        wheel->GetWorldPose(centre, turn);
        EXPECT_NEAR(centre.y, wheel->radius(), 0.01f) << "the wheel stands on the ground";
    }
    EXPECT_LT(car->speed(), 0.1f);
    EXPECT_GT(car->transform()->position().y, -0.2f);
    EXPECT_NEAR(car->transform()->up().y, 1, 1e-3f);
}

TEST_F(CarControllerTest, ReachesItsTopSpeedAndNoMore) {
    // Speeds are in km/h: 60 is 16.7 m/s, which on a 0.35 m wheel makes about 455 rpm, the value
    // the rolling check works out.
    car->maxSpeed = 60;
    Drive(0, 0, 1);
    const float fastest = Drive(1, 0, 15);
    EXPECT_LE(fastest, 60.5f);
    EXPECT_GT(car->speed(), 59);
    EXPECT_FLOAT_EQ(car->throttleInput(), 1);
    // Rolling without slip: 60 km/h on a wheel of 0.35 m.
    EXPECT_NEAR(car->rearLeftWheel->rpm(), 60 / 3.6f / 0.35f * 60 / (2 * 3.14159265f), 5);
    EXPECT_GT(car->transform()->position().z, 100);
    EXPECT_NEAR(car->transform()->position().x, 0, 0.5f);
}

TEST_F(CarControllerTest, ReversesUpToItsReverseTopSpeed) {
    car->maxReverseSpeed = 20;
    Drive(0, 0, 1);
    const float fastest = Drive(-1, 0, 10);
    EXPECT_LE(fastest, 20.5f);
    // The signed speed proves the direction, which the upper bound on `fastest` can't do.
    EXPECT_LT(ForwardSpeed(), -19);
    EXPECT_LT(car->transform()->position().z, -20);
}

TEST_F(CarControllerTest, SteersRightAndLeft) {
    Drive(0, 0, 1);
    Drive(0.5f, 1, 3);
    const float right = car->transform()->eulerAngles().y;
    // Angles read from 0 to 360, so a right turn gives a small value, while a heading 10 degrees
    // left of the start reads 350. The second range therefore means the car swung back past its
    // first heading.
    EXPECT_GT(right, 20);
    EXPECT_LT(right, 180);
    Drive(0.5f, -1, 2);
    const float left = car->transform()->eulerAngles().y;
    EXPECT_GT(left, 270);
    EXPECT_LT(left, 359);
}

TEST_F(CarControllerTest, BrakesToAStopAndHoldsWhenItCannotBeDriven) {
    Drive(0, 0, 1);
    Drive(1, 0, 5);
    // Without real speed here the braking checks below would pass for a car that never moved.
    ASSERT_GT(car->speed(), 30);
    // The pedal against the way the car rolls brakes it.
    Drive(-1, 0, 1.5);
    EXPECT_LT(car->speed(), 12);
    Drive(0, 0, 2, true);
    EXPECT_LT(car->speed(), 0.1f);

    car->canDrive = false;
    const float z = car->transform()->position().z;
    // Full throttle with driving switched off must neither reach the engine nor creep the car more
    // than 5 cm.
    Drive(1, 0, 2);
    EXPECT_EQ(car->throttleInput(), 0);
    EXPECT_NEAR(car->transform()->position().z, z, 0.05f);
}

TEST_F(CarControllerTest, FollowsTheVirtualControls) {
    // From here on the component writes `car->input`, so the test sets axes and runs frames
    // instead of calling Drive.
    car->gameObject()->AddComponent<carcontroller::PlayerCarInput>();
    virtualinput::VirtualInput::SetAxis("Vertical", 1);
    virtualinput::VirtualInput::SetAxis("Horizontal", -0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(car->input.throttle, 1);
    EXPECT_GT(ForwardSpeed(), 1);
    EXPECT_FLOAT_EQ(car->input.steering, -0.5f);
    EXPECT_FALSE(car->input.handBrake);
    virtualinput::VirtualInput::SetButtonDown("Jump");
    Frames(1);
    EXPECT_TRUE(car->input.handBrake);
}

} // namespace
