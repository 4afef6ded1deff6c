/*
 * Builds a busy level in code, without loading a scene, and times whole engine frames of it.
 * BusyLevelFrame empties the engine and points Resources at the data folder before any helper
 * runs, because the car and the traffic load templates from there. The player's car is made before
 * the camera and the traffic centre, which both take its transform as their target. The helpers
 * share no variables: what they build stays in the engine's world, and 600 untimed frames run
 * there before the measurement starts.
 */
#include <cmath>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PhysicsFrameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Engine.h"
#include "engine/ui/RectTransform.h"
#include "packages/carcontroller/CarController.h"
#include "packages/spline/Spline.h"
#include "packages/spline/SplinePoint.h"
#include "src/game/AdditionVehicleBrake.h"
#include "src/game/BackLight.h"
#include "src/game/GarbageCleator.h"
#include "src/game/MiniMap.h"
#include "src/game/MiniMapPoint.h"
#include "src/game/PartyBus.h"
#include "src/game/SmoothFollow.h"
#include "src/game/SnowClearer.h"
#include "src/game/SweeperAnimatCtrl.h"
#include "src/game/TrafficCtrlCenter.h"

namespace {

using engine::Vector3;

// The parent is set before the position, so the position is an offset from the parent, or a place
// in the world when there is no parent. The handle from Create is dropped on return and the
// callers keep using the raw pointer, so it is the engine that keeps the object alive.
engine::GameObject* Object(const char* name, Vector3 position, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name).get();
    if (parent != nullptr) {
        object->transform()->SetParent(parent, false);
    }
    object->transform()->setLocalPosition(position);
    return object;
}

// A closed loop of `corners` points round the origin.
void Loop(const char* name, engine::Transform* parent, float radius, int corners) {
    engine::GameObject* object = Object(name, {0, 0, 0}, parent);
    // The object stays inactive until its points hang under it, so the spline starts with the
    // whole loop in place and not with an empty one.
    object->SetActive(false);
    object->AddComponent<spline::Spline>()->closed = true;
    for (int i = 0; i < corners; ++i) {
        // 6.2831853 is a full turn in radians. With 24 corners and a radius of 48 each step is 15
        // degrees, so i = 6 lands at about (0, 0, 48). The last corner stops one step short of the
        // first, and the closed flag joins the two.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        Object("Point", {radius * std::cos(angle), 0, radius * std::sin(angle)}, object->transform())
            ->AddComponent<spline::SplinePoint>();
    }
    object->SetActive(true);
}

// The player's car with every add-on the game gives it, its cleaner open and driving round.
engine::GameObject* PlayerCar() {
    // The bare car comes from the shared physics scene. The name has to be qualified, since this
    // function has the same one and would hide it.
    engine::GameObject* root = bench::detail::PlayerCar("Bus", {0, 0.1f, -20});
    root->setLayer(8);
    auto* car = root->GetComponent<carcontroller::CarController>();

    engine::GameObject* sweeper = Object("Sweeper", {0, 0.3f, 2.4f}, root->transform());
    auto* brush = sweeper->AddComponent<engine::BoxCollider>();
    brush->setSize({3, 0.6f, 0.6f});
    // A trigger reports overlaps without pushing back, so the box in front of the car meets what
    // lies on the road without braking it.
    brush->setIsTrigger(true);
    sweeper->AddComponent<parkgame::GarbageCleator>();
    auto* animation = sweeper->AddComponent<parkgame::SweeperAnimatCtrl>();
    animation->audio = sweeper->AddComponent<engine::AudioSource>();
    animation->rotateL.emplace_back(Object("BrushL", {-0.8f, 0, 0}, sweeper->transform())->transform());
    animation->rotateR.emplace_back(Object("BrushR", {0.8f, 0, 0}, sweeper->transform())->transform());
    animation->isOpen = true;

    auto* bus = root->AddComponent<parkgame::PartyBus>();
    bus->sweeper = sweeper;
    bus->sweeperanimate = animation;
    root->AddComponent<parkgame::AdditionVehicleBrake>()->vehicle = car;
    for (bool right : {false, true}) {
        // The side sets both the place and the flag: false gives x = -0.7 and isRight false, true
        // gives x = 0.7 and isRight true.
        engine::GameObject* lamp = Object("BackLight", {right ? 0.7f : -0.7f, 0.8f, -2}, root->transform());
        auto* light = lamp->AddComponent<parkgame::BackLight>();
        light->sprender = lamp->AddComponent<engine::SpriteRenderer>();
        light->isRight = right;
    }
    auto* clearer = root->AddComponent<parkgame::SnowClearer>();
    clearer->userCar = car;
    clearer->targetRigidbody = root->GetComponent<engine::Rigidbody>();
    clearer->roadCenterRoot = sweeper->transform();
    clearer->roadCenter = Object("RoadCenter", {}, root->transform())->transform();
    clearer->snowRoadLeftPoint = Object("Left", {}, root->transform())->transform();
    clearer->snowRoadRightPoint = Object("Right", {}, root->transform())->transform();
    clearer->snowRoadSkidmarksPrefab = engine::Resources::Load<engine::Template>("Cleaner/SnowRoad");
    clearer->snowParticlePrefab = engine::Resources::Load<engine::Template>("Cleaner/SnowSpray");
    clearer->groundLayer = engine::LayerMask::GetMask("Default");
    clearer->sweeperAnimatCtrl = animation;
    root->AddComponent<parkgame::MiniMapPoint>()->type = parkgame::MiniPointType::Player;
    // Switched on last, once the car, the road points, the templates and the ground mask are all
    // assigned.
    clearer->ToggleClearer(true);
    return root;
}

// The follower sits on the rig and the camera on a child of it, so moving the rig carries the
// camera along.
void FollowCamera(engine::Transform* target) {
    engine::GameObject* rig = Object("CameraRig", {0, 5, -30});
    Object("AnchorPoint", {}, rig->transform())->AddComponent<engine::Camera>();
    auto* follow = rig->AddComponent<parkgame::SmoothFollow>();
    parkgame::SmoothFollowData preset;
    preset.name = "Camera1";
    preset.rotationDamping = 3;
    preset.heightDamping = 2;
    preset.positionOffset = {0, 1, -2};
    preset.isDetectWall = true;
    preset.cullLayer = engine::LayerMask::GetMask("Default");
    follow->cameraList = {preset};
    // Picks the preset by its name, so the list has to hold it before this call and the two
    // strings have to match.
    follow->ChangeCameraByName("Camera1");
    follow->target = target;
}

void MiniMapOnTheHud(int markers) {
    engine::GameObject* root = Object("MiniMap", {});
    engine::RectTransform::Require(*root);
    auto* minimap = root->AddComponent<parkgame::MiniMap>();
    engine::GameObject* center = Object("Center", {}, root->transform());
    minimap->center = engine::RectTransform::Require(*center);
    engine::GameObject* map = Object("Map", {}, center->transform());
    minimap->map = engine::RectTransform::Require(*map);
    // The limits are filled by index, so the order counts: up, down, left, right, each 90 units
    // from the middle of the map.
    const Vector3 borders[] = {{0, 90, 0}, {0, -90, 0}, {-90, 0, 0}, {90, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        minimap->limits[static_cast<std::size_t>(i)] = Object("Limit", borders[i], root->transform())->transform();
    }
    minimap->scale = 0.5f;
    minimap->followPlayer = true;
    minimap->isAngleFollowPlayer = true;
    for (int i = 0; i < markers; ++i) {
        // The markers have no parent and stand in a row in the world, 40 apart: of ten, the first
        // is at x = -100 and the last at x = 260. Their type is left at its default, unlike the
        // car's, which is set to Player.
        Object("Stop", {static_cast<float>(i) * 40 - 100, 0, 60}, nullptr)->AddComponent<parkgame::MiniMapPoint>();
    }
}

// 30 cars on a loop of 300 round the player and 40 pedestrians on four loops of 100, all near
// enough to stay real, with their own templates.
void Traffic(engine::Transform* player) {
    engine::GameObject* root = Object("TrafficCtrlCenter", {});
    // Inactive while it is being filled, so that the centre starts with its templates, its target
    // and both paths in place. No field of the centre is given the paths, so a change to their
    // names or nesting may cut it off from them.
    root->SetActive(false);
    auto* centre = root->AddComponent<parkgame::TrafficCtrlCenter>();
    centre->carPrefabs = {engine::Resources::Load<engine::Template>("Traffic/TrafficCar")};
    centre->peoplePrefabs = {engine::Resources::Load<engine::Template>("Traffic/Walker")};
    centre->playerTarget = player;
    Loop("Road", Object("CarPath", {}, root->transform())->transform(), 48, 24);
    engine::Transform* walkPath = Object("WalkPath", {}, root->transform())->transform();
    // The radii differ by only 0.1, so the four loops are nearly equally long, from about 102 to
    // 104 units round. The car starts 20 units from their common centre, which puts it just
    // outside all of them.
    for (float radius : {16.2f, 16.3f, 16.4f, 16.5f}) {
        Loop("Walk", walkPath, radius, 12);
    }
    root->SetActive(true);
}

// A frame of a busy level: the player's car with its add-ons and open cleaner, 30 traffic cars and
// 40 pedestrians, the traffic centre, the follow camera and the minimap.
void BusyLevelFrame(benchmark::State& state) {
    // Google Benchmark may call this function several times while it settles on an iteration
    // count, so each call starts from an empty engine and builds the level again.
    engine::Engine::Reset();
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::Resources::SetRoot(std::filesystem::path(PARK_SOURCE_DIR) / "data/resources");
    // The box is 1 thick and its centre lies half a unit down, which puts its top at y = 0, just
    // below the car's start at 0.1.
    engine::GameObject* ground = Object("Ground", {0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({400, 1, 400});
    engine::GameObject* car = PlayerCar();
    FollowCamera(car->transform());
    MiniMapOnTheHud(10);
    Traffic(car->transform());
    engine::Engine::RunFrames(600);
    // Traffic sets no counts, so these counters show how many cars and pedestrians were really out
    // after the warm-up. If they drop, the frame time belongs to a lighter level and cannot be
    // compared with earlier results.
    auto* centre = engine::Objects::FindObjectOfType<parkgame::TrafficCtrlCenter>();
    state.counters["cars"] = static_cast<double>(centre->cars.size());
    state.counters["pedestrians"] = static_cast<double>(centre->peoples.size());
    bench::MeasureSteps(state, [] { engine::Engine::Frame(); });
    engine::Engine::Reset();
}
BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
