/*
 * Shared base for the physics tests: it ties the frame length to the physics step, so a test that
 * runs N frames runs N steps, and it offers short ways to make boxes and bodies. The old frame
 * length is kept during the test and put back afterwards.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// A fresh engine whose frames are one physics step long, with helpers that build simple scenes.
class PhysicsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Read after the base set-up, so the value saved is the one of the fresh engine.
        frameLength_ = engine::Time::frameLength();
        engine::Time::setFrameLength(engine::Time::fixedDeltaTime());
    }
    void TearDown() override {
        // Frame length is put back before the base class tears the engine down, in the reverse
        // order of SetUp.
        engine::Time::setFrameLength(frameLength_);
        EngineFixture::TearDown();
    }

    // A static box whose top is at y = 0.
    engine::GameObject* Ground(float size = 100) { return Box("Ground", {0, -0.5f, 0}, {size, 1, size}); }
    // The size goes to the collider and not to the transform's scale. Without a later call to Body
    // the box stays static.
    engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size = {1, 1, 1}) {
        engine::GameObject* object = engine::GameObject::Create(name).get();
        object->transform()->setPosition(position);
        object->AddComponent<engine::BoxCollider>()->setSize(size);
        return object;
    }
    engine::Rigidbody* Body(engine::GameObject* object, float mass = 1) {
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->setMass(mass);
        return body;
    }

private:
    double frameLength_ = 1.0 / 60.0;
};

} // namespace physics_test
