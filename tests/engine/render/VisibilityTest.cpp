/*
 * Checks when an object is told that cameras have begun or ceased to see its renderer. The Watcher
 * on a box adds a line to one shared list, in the order the calls arrive. A test changes the
 * scene, runs a frame, then compares what Take drains from the list, so a comparison covers only
 * what came since the last one. An empty result matters as much as a full one, because it shows
 * that an unchanged state is not reported again.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

// Stands at namespace scope so that both the watchers and the fixture reach it. It outlives a
// single test, which is why SetUp empties it.
std::vector<std::string> heard;

class Watcher : public engine::Behaviour {
    ENGINE_COMPONENT(Watcher, engine::Behaviour)
public:
    void OnBecameVisible() override { heard.push_back(gameObject()->name() + " visible"); }
    void OnBecameInvisible() override { heard.push_back(gameObject()->name() + " invisible"); }
};

using Heard = std::vector<std::string>;

class VisibilityTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        heard.clear();
    }
    Heard Take() {
        Heard taken = heard;
        heard.clear();
        return taken;
    }
    // A camera at the origin looking along +z.
    engine::Camera* MakeCamera(const char* name) {
        auto object = engine::GameObject::Create(name);
        return object->AddComponent<engine::Camera>();
    }
    // A unit cube with a watcher, `distance` in front of the origin.
    engine::GameObject* MakeBox(const char* name, float distance) {
        auto object = engine::GameObject::Create(name);
        object->transform()->setPosition({0, 0, distance});
        object->AddComponent<engine::MeshFilter>()->setSharedMesh(engine::Resources::Load<engine::Mesh>("Cube"));
        object->AddComponent<engine::MeshRenderer>();
        object->AddComponent<Watcher>();
        return object.get();
    }
};

// The steps form one continuous story. A step starts from the position, layer, mask and enabled
// flags the one before it left, so reordering or removing one changes what later steps should
// hear.
TEST_F(VisibilityTest, CallsComeOnceOnEnteringAndOnceOnLeaving) {
    engine::Camera* camera = MakeCamera("Eye");
    engine::GameObject* box = MakeBox("Box", 10);
    auto* renderer = box->GetComponent<engine::MeshRenderer>();
    auto moveTo = [box](float x, float z) { box->transform()->setPosition({x, 0, z}); };
    struct Step {
        const char* name;
        std::function<void()> act;
        Heard expected;
    };
    // The cube reaches half a unit either side of its centre, and its extent decides, not the
    // centre. At z 0.2 it spans -0.3 to 0.7. At 1001 its nearest face is at 1000.5 and out of
    // range, while at 1000.4 that face is at 999.9 and still counts.
    const std::vector<Step> steps = {
        {"in front of the camera", [] {}, {"Box visible"}},
        {"staying in view says nothing", [] {}, {}},
        {"moved far to the side", [&] { moveTo(100, 10); }, {"Box invisible"}},
        {"still out of view", [] {}, {}},
        {"moved back", [&] { moveTo(0, 10); }, {"Box visible"}},
        {"behind the camera", [&] { moveTo(0, -10); }, {"Box invisible"}},
        {"straddling the near plane", [&] { moveTo(0, 0.2f); }, {"Box visible"}},
        {"beyond the far plane", [&] { moveTo(0, 1001); }, {"Box invisible"}},
        {"just inside the far plane", [&] { moveTo(0, 1000.4f); }, {"Box visible"}},
        {"its layer culled at 50",
         [&] {
             box->setLayer(8);
             camera->layerCullDistances[8] = 50;
             moveTo(0, 60);
         },
         {"Box invisible"}},
        {"closer than the layer's distance", [&] { moveTo(0, 40); }, {"Box visible"}},
        {"another layer's distance does not count",
         [&] {
             // Zero sets no limit here, as the box at 40 stays visible. It would vanish if layer
             // 9's distance of 5 were applied to it.
             camera->layerCullDistances[8] = 0;
             camera->layerCullDistances[9] = 5;
         },
         {}},
        {"its layer left out of the culling mask", [&] { camera->cullingMask = ~(1 << 8); }, {"Box invisible"}},
        {"its layer back in the mask", [&] { camera->cullingMask = 1 << 8; }, {"Box visible"}},
        {"renderer disabled: at once", [&] { renderer->setEnabled(false); }, {"Box invisible"}},
        {"renderer enabled again", [&] { renderer->setEnabled(true); }, {"Box visible"}},
        {"camera disabled", [&] { camera->setEnabled(false); }, {"Box invisible"}},
        {"camera enabled", [&] { camera->setEnabled(true); }, {"Box visible"}},
        {"object deactivated and moved away: nothing while inactive",
         [&] {
             // No call is due while the object is inactive, yet the last reported state is kept.
             // When the object returns at x 100, the change from visible is reported only then.
             box->SetActive(false);
             moveTo(100, 10);
         },
         {}},
        {"active again, out of view", [&] { box->SetActive(true); }, {"Box invisible"}},
        {"deactivated and brought back into view",
         [&] {
             box->SetActive(false);
             moveTo(0, 10);
         },
         {}},
        {"active again, in view", [&] { box->SetActive(true); }, {"Box visible"}},
        {"inactive while in view, active again: nothing to say",
         [&] {
             box->SetActive(false);
             Frames(1);
             box->SetActive(true);
         },
         {}},
        {"renderer destroyed", [&] { engine::Object::Destroy(renderer); }, {"Box invisible"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        Frames(1);
        EXPECT_EQ(Take(), step.expected);
    }
}

TEST_F(VisibilityTest, AnyCameraSeeingItKeepsItVisible) {
    engine::Camera* front = MakeCamera("Front");
    engine::Camera* back = MakeCamera("Back");
    // Turned half round, this camera looks along -z, so Ahead and Behind are seen by one camera
    // apiece and Aside, at x 100, by neither.
    back->transform()->setEulerAngles({0, 180, 0});
    back->orthographic = true;
    MakeBox("Ahead", 10);
    MakeBox("Behind", -10);
    engine::GameObject* aside = MakeBox("Aside", 10);
    aside->transform()->setPosition({100, 0, 10});
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"Ahead visible", "Behind visible"}));
    front->setEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"Ahead invisible"}));
    // Half a unit of orthographic half height misses the cube 1.2 units up; one unit reaches it.
    back->orthographicSize = 0.5f;
    aside->transform()->setPosition({0, 1.2f, -10});
    Frames(1);
    // The raised cube has its bottom at 0.7, which is above 0.5 and below 1. The empty list also
    // shows that Behind, spanning -0.5 to 0.5, has stayed in view.
    EXPECT_EQ(Take(), Heard{});
    back->orthographicSize = 1;
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"Aside visible"}));
}

TEST_F(VisibilityTest, NothingToDrawIsNeverSeen) {
    MakeCamera("Eye");
    engine::GameObject* box = MakeBox("Empty", 10);
    // The box stands where the camera looks, but without a mesh there is nothing to see. Setting a
    // mesh later is enough to make it visible in the next frame, with the renderer left untouched.
    box->GetComponent<engine::MeshFilter>()->setSharedMesh(nullptr);
    // A behaviour that switched itself off still hears, so that it can switch itself back on.
    box->GetComponent<Watcher>()->setEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), Heard{});
    EXPECT_FALSE(box->GetComponent<engine::MeshRenderer>()->isVisible());
    box->GetComponent<engine::MeshFilter>()->setSharedMesh(engine::Resources::Load<engine::Mesh>("Quad"));
    Frames(1);
    EXPECT_EQ(Take(), (Heard{"Empty visible"}));
    EXPECT_TRUE(box->GetComponent<engine::MeshRenderer>()->isVisible());
}

} // namespace
