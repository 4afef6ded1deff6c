/*
 * Tests how a camera maps points between world, viewport and screen, in perspective and
 * orthographic views, and which camera counts as the main one. Each test gets its cameras from a
 * fixture helper that places a new object and returns the camera component on it, then sets public
 * fields and compares the mapped points within a tolerance. The expected numbers assume a 1280 x
 * 720 screen until a rect or a target texture changes the pixel area.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

class CameraProjectionTest : public testing_support::EngineFixture {
protected:
    // The result is a plain pointer to the component; the local handle to its object ends with
    // this call, so tests reach the object through the camera.
    engine::Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler) {
        auto object = engine::GameObject::Create(name);
        object->transform()->setPosition(position);
        object->transform()->setEulerAngles(euler);
        return object->AddComponent<engine::Camera>();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraProjectionTest, KnownPointsLandWhereTheViewPutsThem) {
    // 1280 x 720; a 90 degree view reaches as high as it is far.
    engine::Camera* camera = MakeCamera("Eye", {0, 0, 0}, {0, 0, 0});
    camera->fieldOfView = 90;
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f);
    // Half of 90 degrees has a tangent of 1, so at depth 10 the view reaches 10 up and y = 10
    // lands on the top edge. The z given back is the depth in world units, not a 0 to 1 value.
    ExpectNear(camera->WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10}, 1e-5f);
    ExpectNear(camera->WorldToViewportPoint({-10 * 16.0f / 9, -10, 10}), {0, 0, 10}, 1e-5f);
    // A point in the eye's own plane has no place on the screen, but still gives numbers.
    Vector3 beside = camera->WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
    camera->orthographic = true;
    camera->orthographicSize = 2;
    // The orthographic size is half the view's height, so 2 up is the top edge at depth 50 as at
    // any other depth.
    ExpectNear(camera->WorldToViewportPoint({0, 2, 50}), {0.5f, 1, 50}, 1e-5f);
    // The rect shrinks the pixel area, and with it the aspect.
    camera->rect = engine::Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(camera->pixelRect(), engine::Rect(640, 0, 640, 720));
    // The centre of the right half is 640 + 640 / 2 = 960.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {960, 360, 5}, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint({2 * 640.0f / 720, 0, 5}), {1, 0.5f, 5}, 1e-5f);
    camera->targetTexture = std::make_shared<engine::RenderTexture>(256, 128, 16);
    // The texture's size takes the place of the screen's: half of 256 gives x = 128 and width 128.
    EXPECT_EQ(camera->pixelRect(), engine::Rect(128, 0, 128, 128));
}

TEST_F(CameraProjectionTest, ScreenAndWorldRoundTripAndRaysPassThroughThePoint) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective turned and raised", false, {3, 12, -7}, {35, 120, 10}},
        {"orthographic at the origin", true, {0, 0, 0}, {0, 0, 0}},
        {"orthographic looking down", true, {5, 40, 5}, {90, 30, 0}},
    };
    // Each z is a depth in front of the eye. It must not be less than the near plane, because the
    // length taken below has no sign and would lead the ray the wrong way.
    const Vector3 screenPoints[] = {{640, 360, 10}, {0, 0, 1}, {1280, 720, 250}, {100, 600, 0.5f}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        engine::Camera* camera = MakeCamera(each.name, each.position, each.euler);
        camera->orthographic = each.orthographic;
        camera->orthographicSize = 8;
        for (const Vector3& screen : screenPoints) {
            Vector3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
            engine::Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            // The ray starts on the near plane and reaches the point at the depth asked for.
            EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-3f);
            float along = glm::length(world - ray.origin);
            // The tolerance grows with distance, as float error does: 0.002 near the eye, about
            // 0.5 at depth 250.
            ExpectNear(ray.GetPoint(along), world, 2e-3f * std::max(1.0f, along));
        }
        Vector3 forward = camera->transform()->forward();
        ExpectNear(camera->ScreenPointToRay({640, 360, 0}).direction, forward, 1e-5f);
        camera->gameObject()->SetActive(false);
    }
}

TEST_F(CameraProjectionTest, MainIsTheEnabledCameraTaggedForIt) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera* other = MakeCamera("Minimap", {0, 50, 0}, {90, 0, 0});
    engine::Camera* tagged = MakeCamera("Follow", {0, 2, -5}, {0, 0, 0});
    tagged->gameObject()->setTag("MainCamera");
    // The untagged camera was made first, so the tag decides and not the order of creation.
    EXPECT_EQ(engine::Camera::main(), tagged);
    EXPECT_EQ(engine::Camera::allCamerasCount(), 2);
    tagged->setEnabled(false);
    // With the tagged camera disabled the result is null; the other enabled camera does not step
    // in.
    EXPECT_EQ(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{other}));
}

} // namespace
