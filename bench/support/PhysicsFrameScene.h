/*
 * Two scene classes offer the same use: construct with a number of kinematic bodies, then call
 * Frame for one physics step. They share the counts, radii, speeds and start angles defined at the
 * top, so a change there reaches both. EngineFrameScene builds game objects whose CircleMover
 * components move them, while BulletFrameScene owns its world and moves the bodies itself before
 * stepping. Both run 100 frames in the constructor, so measuring starts on a settled scene. The
 * engine scene lives in global engine state, so only one can exist at a time.
 */
#pragma once

// The play scene's physics, built once through the engine and once straight on Bullet, so that a
// benchmark can set the engine's step beside the floor it stands on. Header only: it needs the car
// package, which only benchmarks link.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/backend/Bullet.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "packages/carcontroller/CarController.h"

namespace bench {

constexpr float kTrafficRadius = 40;
constexpr float kTrafficSpeed = 8;
constexpr float kPedestrianSpeed = 1.5f;
// A full circle in radians. Body i of n starts at i * kTurn / n, which spreads the bodies evenly.
constexpr float kTurn = 6.2831853f;

// Of `kinematic` bodies, three in seven are traffic cars (each with a trigger ahead), the rest
// pedestrians: 70 gives the play scene's 30 and 40.
inline int TrafficCount(int kinematic) {
    // The product comes first, because 3 / 7 alone is 0 in integers. The result is rounded down:
    // 10 bodies give 30 / 7 = 4 cars and 6 pedestrians, and 2 bodies give no car.
    return kinematic * 3 / 7;
}
inline float PedestrianRadius(int index) {
    // Four rings at 25 to 28, so neighbours in index walk on different rings: index 5 walks at 26.
    // All lie well inside the traffic's circle.
    return 25 + static_cast<float>(index % 4);
}

// Moves its object round a circle by its transform, as the traffic and the pedestrians move.
class CircleMover : public engine::Behaviour {
    ENGINE_COMPONENT(CircleMover, engine::Behaviour)
public:
    float radius = 10;
    float speed = 1;
    float angle = 0;
    void Update() override {
        // Speed along the circle divided by the radius gives radians per second: 8 / 40 = 0.2 for
        // traffic.
        angle += speed / radius * engine::Time::deltaTime();
        transform()->setPosition({radius * std::cos(angle), transform()->position().y, radius * std::sin(angle)});
        // Converts radians to degrees. The sign is negative so that the object's z axis follows
        // its path: at angle 0 it moves towards +z and isn't turned. This keeps a car's front
        // trigger ahead of it.
        transform()->setEulerAngles({0, -angle * 57.29578f, 0});
    }
};

namespace detail {

inline engine::GameObject* Object(const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name).get();
    object->transform()->setPosition(position);
    return object;
}

// `size` is the full edge length, while btBoxShape in the Bullet scene takes half of it: the
// hull's {1.8, 0.8, 4} here is (0.9, 0.4, 2) there.
inline void Box(engine::GameObject* object, engine::Vector3 center, engine::Vector3 size, bool trigger = false) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->setCenter(center);
    box->setSize(size);
    box->setIsTrigger(trigger);
}

// The player's car: hull, body, controller and four wheels, driving round.
inline engine::GameObject* PlayerCar(const char* name = "Player", engine::Vector3 position = {0, 0.1f, -60}) {
    engine::GameObject* root = Object(name, position);
    Box(root, {0, 0.9f, 0}, {1.8f, 0.8f, 4});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->setMass(1200);
    body->setCenterOfMass({0, 0.4f, 0});
    auto* car = root->AddComponent<carcontroller::CarController>();
    // Runs in step with `places` below: indices 0 and 1 are the rear wheels at z -1.3, 2 and 3 the
    // front ones at 1.3. Reordering one array without the other would put wheels in the wrong
    // corners.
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
    return root;
}

// The height of 0.75 is half the box, so the car stands on the ground, whose top is at 0. The x
// and z of 0 last only until the mover's first Update.
inline void TrafficCar(int index, int count) {
    engine::GameObject* root = Object("Traffic", {0, 0.75f, 0});
    Box(root, {0, 0, 0}, {1.8f, 1.5f, 4});
    root->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    engine::GameObject* front = Object("FrontTrigger", {});
    front->transform()->SetParent(root->transform());
    // The trigger is 2 long and centred 3 ahead, so it covers 2 to 4 and begins where the 4 long
    // car box ends.
    front->transform()->setLocalPosition({0, 0, 3});
    Box(front, {0, 0, 0}, {1.8f, 1.2f, 2}, true);
    auto* mover = root->AddComponent<CircleMover>();
    mover->radius = kTrafficRadius;
    mover->speed = kTrafficSpeed;
    mover->angle = static_cast<float>(index) * kTurn / static_cast<float>(count);
}

inline void Pedestrian(int index, int count) {
    engine::GameObject* person = Object("Pedestrian", {0, 1, 0});
    person->AddComponent<engine::CapsuleCollider>()->setRadius(0.3f);
    person->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* mover = person->AddComponent<CircleMover>();
    mover->radius = PedestrianRadius(index);
    mover->speed = kPedestrianSpeed;
    mover->angle = static_cast<float>(index) * kTurn / static_cast<float>(count);
}

} // namespace detail

// The scene in the engine: the player's car driving round, the traffic and the pedestrians, and the
// ground; it runs 100 frames to settle. One frame is one physics step. Ends with the engine reset.
class EngineFrameScene {
public:
    // The frame length is global, so it is saved in the initialiser, before the body changes it,
    // and put back by the destructor.
    explicit EngineFrameScene(int kinematic) : frameLength_(engine::Time::frameLength()) {
        engine::Engine::Reset();
        engine::Time::setFrameLength(engine::Time::fixedDeltaTime());
        detail::Box(detail::Object("Ground", {0, -0.5f, 0}), {0, 0, 0}, {400, 1, 400});
        detail::PlayerCar();
        const int traffic = TrafficCount(kinematic);
        for (int i = 0; i < traffic; ++i) {
            detail::TrafficCar(i, traffic);
        }
        // Pedestrians are spread by their own count, not by the total, so their circle closes
        // without a gap.
        for (int i = 0; i < kinematic - traffic; ++i) {
            detail::Pedestrian(i, kinematic - traffic);
        }
        engine::Engine::RunFrames(100);
    }
    ~EngineFrameScene() {
        engine::Engine::Reset();
        engine::Time::setFrameLength(frameLength_);
    }
    // A copy would reset the engine a second time when destroyed, under the scene still in use.
    EngineFrameScene(const EngineFrameScene&) = delete;
    EngineFrameScene& operator=(const EngineFrameScene&) = delete;

    void Frame() { engine::Engine::Frame(); }

private:
    double frameLength_;
};

// The same bodies straight on Bullet: a raycast vehicle on a compound chassis, kinematic boxes with a
// kinematic no-response trigger box ahead, kinematic capsules, and a walk over the manifolds each step,
// as a game that reports contacts would make.
class BulletFrameScene {
public:
    explicit BulletFrameScene(int kinematic)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        // Bullet then refreshes the bounds of active objects only. The movers never go to sleep,
        // so their bounds still follow them.
        world_.setForceUpdateAllAabbs(false);
        ground_.setCollisionShape(&groundShape_);
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // A discrete world puts a plain collision object in the static group by default, so the
        // ground meets the chassis but makes no pairs with the kinematic bodies standing on it.
        world_.addCollisionObject(&ground_);
        AddCar();
        const int traffic = TrafficCount(kinematic);
        for (int i = 0; i < traffic; ++i) {
            AddMover(trafficShape_, kTrafficRadius, kTrafficSpeed, static_cast<float>(i) * kTurn / traffic, 0.75f,
                     true);
        }
        for (int i = 0; i < kinematic - traffic; ++i) {
            AddMover(pedestrianShape_, PedestrianRadius(i), kPedestrianSpeed,
                     static_cast<float>(i) * kTurn / static_cast<float>(kinematic - traffic), 1, false);
        }
        for (int i = 0; i < 100; ++i) {
            Frame();
        }
    }
    // The vehicle, bodies and shapes are declared after the world and so are destroyed before it.
    // They must leave the world here, or its own destructor would reach freed objects.
    ~BulletFrameScene() {
        world_.removeAction(vehicle_.get());
        // Goes from the back, because a removal shrinks the array and may move its last element;
        // the lower indices stay valid.
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
        }
    }
    BulletFrameScene(const BulletFrameScene&) = delete;
    BulletFrameScene& operator=(const BulletFrameScene&) = delete;

    // Does by hand what the engine scene leaves to its components: place the movers, drive the
    // car, step, then count contacts. A traffic car advances 8 / 40 * 0.02 = 0.004 radians a step,
    // or 0.16 units.
    void Frame() {
        const float step = 0.02f;
        for (Mover& mover : movers_) {
            mover.angle += mover.speed / mover.radius * step;
            const btVector3 place(mover.radius * std::cos(mover.angle), mover.height,
                                  mover.radius * std::sin(mover.angle));
            const btQuaternion turn(btVector3(0, 1, 0), -mover.angle);
            mover.body->setWorldTransform(btTransform(turn, place));
            if (mover.trigger) {
                // The offset is turned with the car: at angle 0 a car at (40, 0.75, 0) has its
                // trigger at (40, 0.75, 3).
                mover.trigger->setWorldTransform(btTransform(turn, place + quatRotate(turn, btVector3(0, 0, 3))));
            }
        }
        // Wheels 0 and 1 are the rear pair and get the force; adding 2 gives the front pair, which
        // steers.
        for (int wheel = 0; wheel < 2; ++wheel) {
            vehicle_->applyEngineForce(1000, wheel);
            vehicle_->setSteeringValue(0.15f, wheel + 2);
        }
        // With a maximum of 0 substeps Bullet takes exactly one step of the given length, instead
        // of saving up time for fixed steps.
        world_.stepSimulation(step, 0, step);
        touching_ = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
            for (int j = 0; j < manifold.getNumContacts(); ++j) {
                // Bullet also keeps points whose shapes are slightly apart, at a positive
                // distance, so only those within 0.01 count. The wheels are rays and add no
                // manifolds.
                touching_ += manifold.getContactPoint(j).getDistance() <= 0.01f ? 1 : 0;
            }
        }
    }
    int touching() const { return touching_; }

private:
    // Owns one moving body and, for traffic, its trigger; `trigger` is null for pedestrians. The
    // world holds plain pointers to both.
    struct Mover {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionObject> trigger;
        float radius;
        float speed;
        float angle;
        float height;
    };

    void AddCar() {
        // Bullet's body origin is its centre of mass, so the hull is shifted up instead. The body
        // at 0.5 plus 0.5 puts the hull's centre at 1.0, as in the engine scene, where it is 0.1 +
        // 0.9. The child must be added before the inertia is calculated from the compound.
        chassisShape_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)), &carBox_);
        btVector3 inertia;
        chassisShape_.calculateLocalInertia(1200, inertia);
        chassis_ = std::make_unique<btRigidBody>(1200, nullptr, &chassisShape_, inertia);
        chassis_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, -60)));
        chassis_->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(chassis_.get());
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis_.get(), raycaster_.get());
        world_.addAction(vehicle_.get());
        const btVector3 places[] = {{-0.8f, 0.1f, -1.3f}, {0.8f, 0.1f, -1.3f}, {-0.8f, 0.1f, 1.3f}, {0.8f, 0.1f, 1.3f}};
        for (int i = 0; i < 4; ++i) {
            // A wheel's ray starts at 0.5 + 0.1 = 0.6 and is 0.3 + 0.35 = 0.65 long, suspension
            // rest length plus radius, so it reaches the ground from the first step.
            vehicle_->addWheel(places[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning_, i >= 2);
        }
    }

    void AddMover(btCollisionShape& shape, float radius, float speed, float angle, float height, bool withTrigger) {
        Mover mover{std::make_unique<btRigidBody>(0, nullptr, &shape), nullptr, radius, speed, angle, height};
        // A body of no mass starts out static; a kinematic one must not be.
        mover.body->setCollisionFlags((mover.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        mover.body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(mover.body.get());
        if (withTrigger) {
            mover.trigger = std::make_unique<btCollisionObject>();
            mover.trigger->setCollisionShape(&triggerShape_);
            mover.trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
            mover.trigger->setActivationState(DISABLE_DEACTIVATION);
            // A trigger meets everything that moves, kinematic bodies and other triggers too, but not
            // its own car, as in the engine, where a body never touches its own colliders.
            mover.trigger->setIgnoreCollisionCheck(mover.body.get(), true);
            // The groups are spelled out because addRigidBody puts kinematic bodies in the static
            // group, whose default mask leaves that group out. With the defaults, the trigger
            // would miss the other cars and the pedestrians.
            world_.addCollisionObject(mover.trigger.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
        }
        // The move hands over the pointers only, so the addresses the world holds stay valid, even
        // when the vector grows.
        movers_.push_back(std::move(mover));
    }

    // Order matters here: the world keeps pointers to the four members above it, so they must be
    // built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape groundShape_{btVector3(200, 0.5f, 200)};
    btCollisionObject ground_;
    btBoxShape carBox_{btVector3(0.9f, 0.4f, 2)};
    btCompoundShape chassisShape_;
    std::unique_ptr<btRigidBody> chassis_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btBoxShape trafficShape_{btVector3(0.9f, 0.75f, 2)};
    btBoxShape triggerShape_{btVector3(0.9f, 0.6f, 1)};
    // The height leaves out the round caps: 1.4 + 2 * 0.3 = 2 in all, so a centre at height 1
    // stands on the ground.
    btCapsuleShape pedestrianShape_{0.3f, 1.4f};
    std::vector<Mover> movers_;
    int touching_ = 0;
};

} // namespace bench
