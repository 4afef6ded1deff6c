/*
 * Checks the follow camera, the minimap and a few small camera components against numbers worked
 * out by hand. The two fixtures build the objects and link them before a frame has run, so a test
 * can still change fields before the components start; running frames of 1/60 s then drives them.
 * Damped motion is checked either after one frame, as an exact fraction of the way, or after 60,
 * when it has settled. The minimap test of border pinning instead calls the refresh directly after
 * moving its point.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/game/CameraCullByDistanceWithLayer.h"
#include "src/game/CameraRotate.h"
#include "src/game/MiniMap.h"
#include "src/game/MiniMapPoint.h"
#include "src/game/OrthoCameraSetter.h"
#include "src/game/SmoothFollow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using parkgame::SmoothFollow;
using parkgame::SmoothFollowData;

// Builds a rig with an inner object and a car to follow, both at the origin. The inner object's
// name matters: the rig's AnchorPoint is not set here, since the rig finds it by that name on its
// first frame.
class FollowTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig = engine::GameObject::Create("Rig")->AddComponent<SmoothFollow>();
        engine::GameObject* inner = engine::GameObject::Create("AnchorPoint").get();
        inner->transform()->SetParent(rig->transform());
        anchor = inner->transform();
        targetObject = engine::GameObject::Create("Car").get();
        rig->target = targetObject->transform();
    }
    SmoothFollow* rig = nullptr;
    engine::Transform* anchor = nullptr;
    engine::GameObject* targetObject = nullptr;
};

TEST_F(FollowTest, PresetsByName) {
    SmoothFollowData near;
    near.name = "Camera2";
    near.distance = 4;
    near.positionOffset = {0, 1, 0};
    // The wanted preset is second, so the lookup has to pass one that does not match.
    rig->cameraList = {SmoothFollowData{}, near};
    // Starts non-zero to show that switching presets also clears the wall offset left by the
    // previous view.
    rig->crossWallOffset = {1, 1, 1};
    rig->ChangeCameraByName("Camera2");
    EXPECT_FLOAT_EQ(rig->distance, 4);
    EXPECT_EQ(rig->cameraName, "Camera2");
    EXPECT_EQ(rig->crossWallOffset, Vector3(0, 0, 0));

    engine::LogCapture log;
    rig->ChangeCameraByName("Camera9");
    EXPECT_TRUE(log.Contains("没有这个名字的摄像头."));
    EXPECT_FLOAT_EQ(rig->distance, 4) << "an unknown preset changes nothing";
    EXPECT_EQ(rig->ReturnCamera("Camera9"), nullptr);

    near.distance = 6;
    // Hands over a changed copy; the stored preset must take the new distance, since near itself
    // is not in the list.
    rig->FreashCameraData("Camera2", near);
    EXPECT_FLOAT_EQ(rig->ReturnCamera("Camera2")->distance, 6);
}

TEST_F(FollowTest, FollowStepWithKnownNumbers) {
    targetObject->transform()->setEulerAngles({0, 90, 0});
    rig->transform()->setPosition({0, 0, -10});
    rig->rotationDamping = 2;
    rig->heightDamping = 3;
    rig->positionOffset = {0, 1, 0};
    Frames(1);
    // Yaw 0 -> 90 at 2 per second over 1/60 s: 3 degrees; height 0 -> 5 at 3 per second: 0.25.
    const float yaw = 3 * engine::Math::Deg2Rad;
    const Vector3 place = rig->transform()->position();
    // The rig stands 10 behind the car along its new yaw of 3 degrees, which gives x about -0.52
    // and z about -9.99.
    EXPECT_NEAR(place.x, -10 * std::sin(yaw), 1e-3f);
    EXPECT_NEAR(place.y, 0.25f, 1e-4f);
    EXPECT_NEAR(place.z, -10 * std::cos(yaw), 1e-3f);
    // The car is at the origin, so the negated position is the direction from the rig to it.
    const Vector3 towards = engine::Vectors::Normalize(-place);
    EXPECT_NEAR(glm::dot(rig->transform()->forward(), towards), 1, 1e-5f) << "looks at the target";
    EXPECT_EQ(rig->AnchorPoint.get(), anchor) << "found by name";
    EXPECT_EQ(anchor->localPosition(), Vector3(0, 0, 0)) << "the first frame only finds it";
    Frames(1);
    // The goal is positionOffset, with y = 1, and one frame covers 10 / 60 of the way there.
    EXPECT_NEAR(anchor->localPosition().y, 1.0f / 6, 1e-4f) << "a sixth of the way at 10 per second";
}

TEST_F(FollowTest, YawedRigWithAnOffsetBehindAWall) {
    targetObject->transform()->setEulerAngles({0, 90, 0});
    // At 1000 per second a single frame covers more than the whole way, so yaw and height arrive
    // at once and only the wall handling is left to observe.
    rig->rotationDamping = 1000;
    rig->heightDamping = 1000;
    rig->height = 0;
    rig->positionOffset = {0, 0, -5};
    rig->isDetectWall = true;
    rig->cullLayer = engine::Physics::AllLayers;
    engine::GameObject* wall = engine::GameObject::Create("Wall").get();
    // One unit thick around x = -12, the wall spans -12.5 to -11.5, between the rig at -10 and the
    // inner camera's place at -15.
    wall->transform()->setPosition({-12, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->setSize({1, 20, 20});
    Frames(1);
    // The rig stands 10 behind the car facing +x; its inner camera 5 further back, past the wall.
    EXPECT_NEAR(rig->transform()->position().x, -10, 1e-3f);
    // Without the wall the inner camera would be at -15; moving it forward by 3.5 gives -11.5.
    EXPECT_NEAR(rig->crossWallOffset.z, 3.5f, 1e-3f) << "pulled to the wall's near face at x = -11.5";
    // The inner camera closes a sixth of the gap per frame, so after a second the rest is far
    // below the tolerance.
    Frames(60);
    EXPECT_NEAR(anchor->position().x, -11.5f, 1e-2f);

    // Removed at once, not at the end of a frame, so the next frame already finds the line clear.
    engine::Object::DestroyImmediate(wall);
    Frames(60);
    EXPECT_EQ(rig->crossWallOffset, Vector3(0, 0, 0));
    EXPECT_NEAR(anchor->position().x, -15, 1e-2f) << "back once the line is clear";
}

// Builds a map whose borders lie 100 from the origin on each side. Parts are linked by hand before
// the first frame, when the map starts.
class MiniMapTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("MiniMap").get();
        engine::RectTransform::Require(*root);
        minimap = root->AddComponent<parkgame::MiniMap>();
        center = UiChild("Center", root->transform());
        minimap->center = center;
        minimap->map = UiChild("Map", center);
        // The order is fixed by index: top, bottom, left, right. Swapping entries would change the
        // borders and the range taken from them.
        const Vector3 borders[] = {{0, 100, 0}, {0, -100, 0}, {-100, 0, 0}, {100, 0, 0}};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* limit = engine::GameObject::Create("Limit").get();
            limit->transform()->setPosition(borders[i]);
            minimap->limits[static_cast<std::size_t>(i)] = limit->transform();
        }
    }
    static engine::RectTransform* UiChild(const char* name, engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create(name).get();
        engine::RectTransform* rect = engine::RectTransform::Require(*object);
        // With false the child keeps its local placement under the new parent, not its place in
        // the world.
        rect->SetParent(parent, false);
        return rect;
    }
    parkgame::MiniMapPoint* Tracked(const char* name, Vector3 place) {
        engine::GameObject* object = engine::GameObject::Create(name).get();
        object->transform()->setPosition(place);
        return object->AddComponent<parkgame::MiniMapPoint>();
    }
    parkgame::MiniMap* minimap = nullptr;
    engine::RectTransform* center = nullptr;
};

TEST_F(MiniMapTest, MarkersArePinnedToTheBorder) {
    struct Case {
        const char* name;
        bool useRange;
        Vector3 world;
        engine::Vector2 expected;
    };
    // World x and z become marker x and y. Without useRange each axis is clamped alone, so (300,
    // 300) gives (100, 100). With it the distance is limited and the direction kept: (300, 400) is
    // 500 long, so it shrinks by 5 to (60, 80).
    const Case cases[] = {
        {"inside", false, {30, 0, 40}, {30, 40}},         {"above", false, {10, 0, 300}, {10, 100}},
        {"below", false, {10, 0, -300}, {10, -100}},      {"left", false, {-300, 0, 5}, {-100, 5}},
        {"right", false, {300, 0, 5}, {100, 5}},          {"a corner", false, {300, 0, 300}, {100, 100}},
        {"on the circle", true, {300, 0, 400}, {60, 80}}, {"inside the circle", true, {30, 0, 40}, {30, 40}},
    };
    parkgame::MiniMapPoint* point = Tracked("Bus", {0, 0, 0});
    // The map starts in this frame, which works out the range and makes the marker used below.
    Frames(1);
    EXPECT_FLOAT_EQ(minimap->range, 100) << "half the height between top and bottom";
    ASSERT_TRUE(point->inMiniMapUI);
    for (const Case& c : cases) {
        minimap->useRange = c.useRange;
        point->transform()->setPosition(c.world);
        minimap->FreashPoints();
        const Vector3 marker = point->inMiniMapUI->transform()->position();
        EXPECT_NEAR(marker.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(marker.y, c.expected.y, 1e-3f) << c.name;
    }
}

TEST_F(MiniMapTest, TrackingFollowsEnabling) {
    parkgame::MiniMapPoint* early = Tracked("Early", {0, 0, 0});
    early->type = parkgame::MiniPointType::Player;
    Frames(1);
    ASSERT_EQ(minimap->points.size(), 1u) << "enabled before the map started";
    EXPECT_EQ(early->inMiniMapUI->gameObject()->name(), "Early");
    EXPECT_EQ(early->inMiniMapUI->transform()->parent(), minimap->map.get());

    early->setEnabled(false);
    early->setEnabled(true);
    // Enabling what is already enabled must not add the point a second time.
    early->setEnabled(true);
    EXPECT_EQ(minimap->points.size(), 1u) << "one marker";

    minimap->followPlayer = true;
    minimap->isAngleFollowPlayer = true;
    early->transform()->setPosition({20, 0, 10});
    early->transform()->setEulerAngles({0, 30, 0});
    Frames(1);
    // The map moves by the opposite of the player's x and z, which keeps the player in the middle;
    // the centre turns by the player's yaw.
    EXPECT_EQ(minimap->map->anchoredPosition(), engine::Vector2(-20, -10));
    EXPECT_NEAR(center->localEulerAngles().z, 30, 1e-3f);

    engine::Object::Destroy(minimap->gameObject());
    // Destroy takes effect with the frame, and only then is the shared pointer to the map expected
    // to be empty.
    Frames(1);
    EXPECT_FALSE(parkgame::MiniMap::single);
}

// Uses no fixture, so it resets the engine itself before and after.
TEST(CameraPartsTest, OrthoCullAndTurntable) {
    engine::Engine::Reset();
    engine::GameObject* object = engine::GameObject::Create("Camera").get();
    auto* camera = object->AddComponent<engine::Camera>();
    auto* setter = object->AddComponent<parkgame::OrthoCameraSetter>();
    setter->camera = camera;
    setter->cameraTransform = object->transform();
    auto* cull = object->AddComponent<parkgame::CameraCullByDistanceWithLayer>();
    // Only layer 3 is set; the others keep 1000, as layer 0 shows.
    cull->cullDistance[3] = 50;
    cull->FreashData();
    EXPECT_FLOAT_EQ(cull->cullDistance[0], 1000);
    EXPECT_FLOAT_EQ(cull->cullDistance[3], 50);
    object->AddComponent<parkgame::CameraRotate>();
    engine::Engine::RunFrames(60);
    EXPECT_EQ(parkgame::OrthoCameraSetter::screenSize(), engine::Vector2(1024, 768));
    EXPECT_TRUE(camera->orthographic);
    // Half the screen height: 768 / 2.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 384);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[3], 50);
    EXPECT_NEAR(object->transform()->position().z, -1500, 1e-3f);
    // 60 frames make one second, hence 10 degrees.
    EXPECT_NEAR(object->transform()->eulerAngles().y, 10, 1e-3f) << "10 degrees a second";
    engine::Engine::Reset();
}

} // namespace
