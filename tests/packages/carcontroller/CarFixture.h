/*
 * Builds a drivable car on flat ground for the tests that need one and gives them a way to hold
 * the controls for a stretch of game time. SetUp lays the ground, assembles the car from a hull, a
 * rigid body and four wheel objects, and keeps pointers to the controller and the body. Drive then
 * sets the controller's input and steps frames, so game time moves on only as far as the frames it
 * runs. A test that resets the engine has to build both again and renew the pointers.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "packages/carcontroller/CarController.h"
#include "tests/support/EngineFixture.h"

namespace car_test {

// A 1200 kg car with four wheels standing on a wide flat ground, facing +z.
class CarFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildGround();
        car = BuildCar();
        body = car->rigidbody();
    }

    void BuildGround() {
        engine::GameObject* ground = engine::GameObject::Create("Ground").get();
        // A box 1 m high centred at -0.5 has its top at y = 0, the height the wheel checks rely
        // on.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({4000, 1, 4000});
    }

    engine::WheelCollider* Wheel(engine::GameObject* root, const std::string& name, engine::Vector3 place) {
        engine::GameObject* object = engine::GameObject::Create(name).get();
        // The parent is set before the local position, so `place` is an offset from the car's
        // root.
        object->transform()->SetParent(root->transform());
        object->transform()->setLocalPosition(place);
        auto* wheel = object->AddComponent<engine::WheelCollider>();
        wheel->setRadius(0.35f);
        wheel->setSuspensionDistance(0.3f);
        return wheel;
    }

    carcontroller::CarController* BuildCar() {
        engine::GameObject* root = engine::GameObject::Create("Car").get();
        // The wheel mounts start at 0.1 + 0.5 = 0.6 m; radius and suspension travel add up to 0.65
        // m, enough to reach the ground.
        root->transform()->setPosition({0, 0.1f, 0});
        auto* hull = root->AddComponent<engine::BoxCollider>();
        hull->setCenter({0, 0.9f, 0});
        hull->setSize({1.8f, 0.8f, 4});
        auto* rigidbody = root->AddComponent<engine::Rigidbody>();
        rigidbody->setMass(1200);
        // The centre of mass lies below the hull, whose underside is at 0.9 - 0.4 = 0.5, which
        // helps the car stay upright in bends.
        rigidbody->setCenterOfMass({0, 0.4f, 0});
        auto* controller = root->AddComponent<carcontroller::CarController>();
        controller->rearLeftWheel = Wheel(root, "RearLeft", {-0.8f, 0.5f, -1.3f});
        controller->rearRightWheel = Wheel(root, "RearRight", {0.8f, 0.5f, -1.3f});
        controller->frontLeftWheel = Wheel(root, "FrontLeft", {-0.8f, 0.5f, 1.3f});
        controller->frontRightWheel = Wheel(root, "FrontRight", {0.8f, 0.5f, 1.3f});
        return controller;
    }

    // Holds the input for a while; gives the highest speed seen meanwhile.
    float Drive(float throttle, float steering, double seconds, bool handBrake = false) {
        // The input stays in force after the return, until the next call or an input component
        // replaces it.
        car->input = {throttle, steering, handBrake};
        float fastest = 0;
        const double end = engine::Time::timeAsDouble() + seconds;
        // The small margin keeps rounding in the summed frame times from adding one more frame.
        while (engine::Time::timeAsDouble() < end - 1e-9) {
            Frames(1);
            fastest = std::max(fastest, car->speed());
        }
        return fastest;
    }
    // Speed along the car's nose in km/h, negative when it rolls backwards; sideways sliding
    // doesn't count.
    float ForwardSpeed() const { return glm::dot(body->velocity(), car->transform()->forward()) * 3.6f; }

    // Both pointers must belong to the same car, as ForwardSpeed takes the motion from one and the
    // direction from the other.
    carcontroller::CarController* car = nullptr;
    engine::Rigidbody* body = nullptr;
};

} // namespace car_test
