/*
 * These tests cast rays, lines and spheres into a fixed row of colliders and check which one is
 * met, at what distance and with what normal. SetUp builds the row, and the expected distances
 * follow from its positions and sizes, so moving an object there changes numbers in several tests.
 * Later tests add mesh colliders, from code and from scene data, and move a collider to see the
 * queries follow. Hits are compared by the name of the object that owns the collider.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vector3;

constexpr int kVehicle = 8;

// Along the z axis at height 1: a trigger, a wall on layer 8, a ball, a capsule lying along x and, off
// to the side, a box on the layer that default casts skip.
class RaycastTest : public physics_test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Ground();
        // The sensor spans z from 2.5 to 3.5, so a ray from z = 0 enters it after 2.5 units.
        Box("Sensor", {0, 1, 3})->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        // One unit deep around z = 5, the wall has its front at 4.5 and its back at 5.5.
        Box("Wall", {0, 1, 5}, {2, 2, 1})->setLayer(kVehicle);
        engine::GameObject* ball = engine::GameObject::Create("Ball").get();
        ball->transform()->setPosition({0, 1, 8});
        // The default radius is kept. The expected distance of 7.5 from z = 0 corresponds to a
        // radius of 0.5 around z = 8.
        ball->AddComponent<engine::SphereCollider>();
        engine::GameObject* pill = engine::GameObject::Create("Pill").get();
        pill->transform()->setPosition({0, 1, 11});
        // Direction 0 is the x axis. The cases below put the top of the capsule at y = 1.5 (5 -
        // 3.5) and its end at x = 1 (5 - 4).
        pill->AddComponent<engine::CapsuleCollider>()->setDirection(0);
        Box("Hidden", {3, 1, 0})->setLayer(2);
    }

    static std::string Name(const engine::RaycastHit& hit) { return hit.collider->gameObject()->name(); }
};

TEST_F(RaycastTest, FirstHitByMaskTriggersAndStart) {
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        // No value means that the cast must miss, and the distance is then not looked at.
        std::optional<std::string> hit;
        float distance;
    };
    // This clears only bit 8, so layer 2 is in this mask too, but the box on that layer stands at
    // x = 3, away from the z axis.
    const int allButVehicle = ~(1 << kVehicle);
    const QueryTriggerInteraction global = QueryTriggerInteraction::UseGlobal;
    const QueryTriggerInteraction ignore = QueryTriggerInteraction::Ignore;
    // Distances run from the origin to the near surface in world units, whatever the length of the
    // direction: {0, 0, 40} still gives 4.5 for the wall. A collider that contains the origin is
    // passed over, so a ray from the wall's centre at z = 5 meets the ball at 7.5 after 2.5 units.
    // A zero direction gives no hit.
    const Case cases[] = {
        {"triggers count by default", {0, 1, 0}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, global, "Sensor", 2.5f},
        {"triggers left out", {0, 1, 0}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, ignore, "Wall", 4.5f},
        {"layer masked out", {0, 1, 0}, {0, 0, 1}, 100, allButVehicle, ignore, "Ball", 7.5f},
        {"too short", {0, 1, 0}, {0, 0, 1}, 2, Physics::DefaultRaycastLayers, global, std::nullopt, 0},
        {"starting inside the wall", {0, 1, 5}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, ignore, "Ball", 2.5f},
        {"starting inside the ball", {0, 1, 8}, {0, 0, -1}, 100, Physics::DefaultRaycastLayers, ignore, "Wall", 2.5f},
        {"long direction", {0, 1, 0}, {0, 0, 40}, 100, Physics::DefaultRaycastLayers, ignore, "Wall", 4.5f},
        {"capsule from above", {0, 5, 11}, {0, -1, 0}, 100, Physics::DefaultRaycastLayers, global, "Pill", 3.5f},
        {"capsule's end", {5, 1, 11}, {-1, 0, 0}, 100, Physics::DefaultRaycastLayers, global, "Pill", 4},
        {"ignored layer skipped", {6, 1, 0}, {-1, 0, 0}, 100, Physics::DefaultRaycastLayers, global, std::nullopt, 0},
        {"ignored layer asked for", {6, 1, 0}, {-1, 0, 0}, 100, Physics::AllLayers, global, "Hidden", 2.5f},
        {"no direction", {0, 1, 0}, {0, 0, 0}, 100, Physics::AllLayers, global, std::nullopt, 0},
    };
    for (const Case& each : cases) {
        engine::RaycastHit hit;
        const bool found =
            Physics::Raycast(each.origin, each.direction, hit, each.maxDistance, each.mask, each.triggers);
        // An assertion rather than an expectation, because the lines below read the optional name,
        // which must hold a value whenever something was found.
        ASSERT_EQ(found, each.hit.has_value()) << each.what;
        if (found) {
            EXPECT_EQ(Name(hit), *each.hit) << each.what;
            EXPECT_NEAR(hit.distance, each.distance, 1e-4f) << each.what;
            // Each of these rays meets its surface head on, so the normal points straight back and
            // the dot product is -1. The direction is normalized first because one case has length
            // 40.
            EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(each.direction)), -1, 1e-4f) << each.what;
        }
    }
}

TEST_F(RaycastTest, AllHitsNearestFirstAndLines) {
    std::vector<std::string> names;
    // No maximum distance is given, and the default reaches at least to the capsule at z = 11.
    for (const engine::RaycastHit& hit : Physics::RaycastAll({0, 1, -1}, {0, 0, 1})) {
        names.push_back(Name(hit));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sensor", "Wall", "Ball", "Pill"}));

    // A kept list is emptied before it is filled, and a cast that meets nothing leaves it empty.
    std::vector<engine::RaycastHit> kept(2);
    // The list starts with two blank hits. If they were kept, the names would not match, and Name
    // would have no collider to read.
    Physics::RaycastAll({0, 1, -1}, {0, 0, 1}, kept);
    names.clear();
    for (const engine::RaycastHit& each : kept) {
        names.push_back(Name(each));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sensor", "Wall", "Ball", "Pill"}));
    // From z = -1 towards negative z there is nothing in the row.
    Physics::RaycastAll({0, 1, -1}, {0, 0, -1}, kept);
    EXPECT_TRUE(kept.empty());

    engine::RaycastHit hit;
    // The line ends at z = 4, short of the wall's front at 4.5, so the sensor is the only thing it
    // can meet. Leaving triggers out therefore turns the hit into a miss.
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 4}, hit));
    EXPECT_EQ(Name(hit), "Sensor");
    EXPECT_FALSE(
        Physics::Linecast({0, 1, 0}, {0, 1, 4}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    // The global switch decides only for calls that leave the trigger choice open. The explicit
    // Collide further down still finds the sensor.
    Physics::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4}));
    EXPECT_TRUE(
        Physics::Linecast({0, 1, 0}, {0, 1, 4}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
}

TEST_F(RaycastTest, SphereCastStopsShortAndSkipsWhatItStartsIn) {
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Wall");
    // Distance is how far the sphere's centre travels: with radius 0.5 it touches the wall's front
    // at 4.5 when the centre is at 4. The hit point lies on the wall, at 4.5.
    EXPECT_NEAR(hit.distance, 4, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);

    // At z = 4.8 the sphere already overlaps the wall, which is skipped. It meets the ball when
    // the centres are 0.5 + 0.5 = 1 apart, at z = 7, after 2.2 units.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 4.8f}, 0.5f, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Ball");
    EXPECT_NEAR(hit.distance, 7 - 4.8f, 1e-2f);
}

TEST_F(RaycastTest, MeshHitGivesItsTextureCoordinateAndOnlyFromTheFront) {
    engine::GameObject* picture = engine::GameObject::Create("Picture").get();
    picture->transform()->setPosition({0, 0, 20});
    auto* collider = picture->AddComponent<engine::MeshCollider>();
    engine::RaycastHit hit;
    // The ray runs at y = -0.5, inside the ground box, which spans y from -1 to 0. It is not
    // reported because the ray starts within it, so a miss here really means that the collider has
    // no shape yet.
    EXPECT_FALSE(Physics::Raycast({0.5f, -0.5f, 15}, {0, 0, 1}, hit)) << "no mesh yet";

    auto quad = std::make_shared<engine::Mesh>();
    quad->setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    quad->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // The diagonal runs from corner 0 to corner 2. Triangle 0 covers the half where y is above x,
    // triangle 1 the half below, and the order of the corners makes the side facing negative z the
    // front.
    quad->setTriangles({0, 1, 2, 0, 2, 3});
    collider->setSharedMesh(quad);

    ASSERT_TRUE(Physics::Raycast({0.5f, -0.5f, 15}, {0, 0, 1}, hit));
    EXPECT_EQ(Name(hit), "Picture");
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    // The corners map -1..1 to 0..1, so x = 0.5 gives (0.5 + 1) / 2 = 0.75 and y = -0.5 gives
    // 0.25. With y below x the point lies in triangle 1.
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // The quad is 5 units away and well in reach, so only its facing can explain the miss. The
    // limit of 10 ends the ray at z = 15, before the rest of the row.
    EXPECT_FALSE(Physics::Raycast({0.5f, -0.5f, 25}, {0, 0, -1}, hit, 10)) << "the back of the triangles";
}

TEST_F(RaycastTest, MeshColliderTakesItsMeshFromData) {
    WriteScenes({{"Gallery", R"({"objects": [{"id": 1, "name": "Canvas", "transform": {"position": [0, 1, -10]},
        "components": [{"type": "MeshCollider", "fields": {"sharedMesh": {"asset": "Quad"}}}]}]})"}});
    engine::SceneManager::LoadScene("Gallery");
    Frames(1);
    engine::RaycastHit hit;
    // The ray goes through the position given in the data, so it meets the middle of the quad,
    // where both texture coordinates are 0.5.
    ASSERT_TRUE(Physics::Raycast({0, 1, -15}, {0, 0, 1}, hit));
    EXPECT_EQ(Name(hit), "Canvas");
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-4f);
}

TEST_F(RaycastTest, MovedCollidersAreMetOnceSynced) {
    engine::GameObject* wall = engine::GameObject::Find("Wall").get();
    wall->transform()->setPosition({0, 1, 30});
    engine::RaycastHit hit;
    // No frame runs between the move and the cast, so this call is what brings the new position to
    // the physics side.
    Physics::SyncTransforms();
    // The mask takes in every layer, the wall's too, so the ball comes first only because the wall
    // now stands behind it at z = 30.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, ~0, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Ball");
    EXPECT_EQ(wall->GetComponent<engine::Collider>()->bounds().center, Vector3(0, 1, 30));
}

} // namespace
