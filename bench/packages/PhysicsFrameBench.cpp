#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "packages/carcontroller/CarController.h"

namespace {

// Moves its object round a circle by its transform, as the traffic and the pedestrians move.
class CircleMover : public engine::Behaviour {
    ENGINE_COMPONENT(CircleMover, engine::Behaviour)
public:
    float radius = 10;
    float speed = 1;
    float angle = 0;
    void Update() override {
        angle += speed / radius * engine::Time::deltaTime();
        transform()->setPosition({radius * std::cos(angle), transform()->position().y, radius * std::sin(angle)});
        transform()->setEulerAngles({0, -angle * 57.29578f, 0});
    }
};

engine::GameObject* Object(const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name).get();
    object->transform()->setPosition(position);
    return object;
}

void Box(engine::GameObject* object, engine::Vector3 center, engine::Vector3 size, bool trigger = false) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->setCenter(center);
    box->setSize(size);
    box->setIsTrigger(trigger);
}

void PlayerCar() {
    engine::GameObject* root = Object("Player", {0, 0.1f, -60});
    Box(root, {0, 0.9f, 0}, {1.8f, 0.8f, 4});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->setMass(1200);
    body->setCenterOfMass({0, 0.4f, 0});
    auto* car = root->AddComponent<carcontroller::CarController>();
    engine::Ref<engine::WheelCollider>* wheels[] = {&car->rearLeftWheel, &car->rearRightWheel, &car->frontLeftWheel,
                                                    &car->frontRightWheel};
    const engine::Vector3 places[] = {
        {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}, {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* wheel = Object("Wheel", {});
        wheel->transform()->SetParent(root->transform());
        wheel->transform()->setLocalPosition(places[i]);
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->setRadius(0.35f);
        *wheels[i] = collider;
    }
    car->input = {0.6f, 0.3f, false};
}

void TrafficCar(int index) {
    engine::GameObject* root = Object("Traffic", {0, 0.75f, 0});
    Box(root, {0, 0, 0}, {1.8f, 1.5f, 4});
    root->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    engine::GameObject* front = Object("FrontTrigger", {});
    front->transform()->SetParent(root->transform());
    front->transform()->setLocalPosition({0, 0, 3});
    Box(front, {0, 0, 0}, {1.8f, 1.2f, 2}, true);
    auto* mover = root->AddComponent<CircleMover>();
    mover->radius = 40;
    mover->speed = 8;
    mover->angle = static_cast<float>(index) * 6.2831853f / 30;
}

void Pedestrian(int index) {
    engine::GameObject* person = Object("Pedestrian", {0, 1, 0});
    person->AddComponent<engine::CapsuleCollider>()->setRadius(0.3f);
    person->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* mover = person->AddComponent<CircleMover>();
    mover->radius = 25 + static_cast<float>(index % 4);
    mover->speed = 1.5f;
    mover->angle = static_cast<float>(index) * 6.2831853f / 40;
}

// The play scene's physics: the player's car driving round, 30 kinematic traffic cars with a trigger
// each, 40 pedestrians and the ground. One frame is one physics step.
void PhysicsFrame(benchmark::State& state) {
    engine::Engine::Reset();
    const double frameLength = engine::Time::frameLength();
    engine::Time::setFrameLength(engine::Time::fixedDeltaTime());
    Box(Object("Ground", {0, -0.5f, 0}), {0, 0, 0}, {400, 1, 400});
    PlayerCar();
    for (int i = 0; i < 30; ++i) {
        TrafficCar(i);
    }
    for (int i = 0; i < 40; ++i) {
        Pedestrian(i);
    }
    engine::Engine::RunFrames(100);
    for (auto _ : state) {
        engine::Engine::Frame();
    }
    engine::Engine::Reset();
    engine::Time::setFrameLength(frameLength);
}
BENCHMARK(PhysicsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
