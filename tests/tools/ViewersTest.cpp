/*
 * Runs the small viewer tools on live engine objects and checks what they compute, draw, log or
 * save. The fixture keeps preferences in memory, and MakeRect builds the rect hierarchies. A test
 * typically sets a component's public fields, runs frames so that the component acts, and then
 * reads its fields, the GUI record, the log or the disk. Clock, touch input, shader level and
 * application settings are set by hand, so the results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "src/tools/viewers/AnimatorStatePreview.h"
#include "src/tools/viewers/ColorShow.h"
#include "src/tools/viewers/RectTransformInfoViewer.h"
#include "src/tools/viewers/RigidbodyInfos.h"
#include "src/tools/viewers/Screenshot.h"
#include "src/tools/viewers/Wireframe.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;
using engine::Vector2;
using Axis = engine::RectTransform::Axis;

class ViewersTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Keeps whatever the tools store out of the real preferences.
        engine::Prefs::UseMemory();
    }
    // The engine keeps the object after the local handle is gone, so callers can hold the raw
    // pointer. A null parent leaves the rect at the root.
    static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent) {
        auto object = engine::GameObject::Create(name);
        auto* rect = engine::RectTransform::Require(*object);
        if (parent != nullptr) {
            rect->SetParent(parent->transform(), false);
        }
        return rect;
    }
};

TEST_F(ViewersTest, InParentAnchorIsThePivotPointWithinTheParent) {
    auto plain = engine::GameObject::Create("Plain");
    auto* parent = MakeRect("Parent", nullptr);
    parent->setSizeDelta({100, 50});
    // Plain has no rect and so no size to measure against; the answer is then the centre, (0.5,
    // 0.5).
    auto* inPlain = MakeRect("InPlain", plain);
    EXPECT_EQ(RectTransformInfoViewer::CaculateInParentAnchor(inPlain), Vector2(0.5f, 0.5f));

    auto* item = MakeRect("Item", parent->gameObject());
    // In a parent of 100 x 50, x is 0 + 25 / 100 = 0.25 and y is 0.5 + 0 / 50 = 0.5. The
    // off-centre pivot must not shift this, as the anchored position already refers to the pivot.
    item->setPivot({0.2f, 0.9f});
    item->setAnchorMin({0, 0.5f});
    item->setAnchorMax({0, 0.5f});
    item->setAnchoredPosition({25, 0});
    const Vector2 anchor = RectTransformInfoViewer::CaculateInParentAnchor(item);
    EXPECT_FLOAT_EQ(anchor.x, 0.25f);
    EXPECT_FLOAT_EQ(anchor.y, 0.5f);
    EXPECT_FLOAT_EQ(RectTransformInfoViewer::CaculateAnchorPosition(3, 0, 0, 1, 0.5f), 0.5f);
}

TEST_F(ViewersTest, AnchorSettersKeepTheElementInPlace) {
    auto* parent = MakeRect("Parent", nullptr);
    parent->setSizeDelta({200, 100});
    auto* item = MakeRect("Item", parent->gameObject());
    item->setAnchorMin({0, 0});
    item->setAnchorMax({1, 1});
    // The anchors stretch over the parent, so the size is 200 - 150 = 50 by 100 - 60 = 40.
    // Collapsing the anchors later must turn these negative deltas into a real size.
    item->setSizeDelta({-150, -60});
    item->setAnchoredPosition({-40, 10});
    auto* viewer = item->gameObject()->AddComponent<RectTransformInfoViewer>();
    viewer->Reset();
    // Lets the viewer fill valueInfo, which the setters and the check below read.
    Frames(1);
    const auto corners = item->GetWorldCorners();
    // The horizontal setter must leave the vertical axis alone, so these values are compared
    // exactly, while the recomputed corners get a tolerance.
    const Vector2 verticalAnchors(item->anchorMin().y, item->anchorMax().y);
    const float verticalPosition = item->anchoredPosition().y;

    viewer->SetHorizontalToParentAnchor();
    EXPECT_FLOAT_EQ(item->anchorMin().x, viewer->valueInfo.inParentAnchor.x);
    EXPECT_EQ(Vector2(item->anchorMin().y, item->anchorMax().y), verticalAnchors);
    EXPECT_EQ(item->anchoredPosition().y, verticalPosition);
    viewer->SetAllAnchorToParentAnchor();
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(item->GetWorldCorners()[corner].x, corners[corner].x, 1e-3f);
        EXPECT_NEAR(item->GetWorldCorners()[corner].y, corners[corner].y, 1e-3f);
    }
    EXPECT_EQ(item->anchorMin(), item->anchorMax());

    engine::LogCapture log;
    RectTransformInfoViewer::SetToParentAnchorByAxis(nullptr, {0, 0}, Axis::Vertical);
    RectTransformInfoViewer::SetToParentAnchorBothAxis(nullptr, {0, 0});
    // One line per call: the call for both axes reports a null target once, not once per axis.
    EXPECT_EQ(log.Count("SetToParentAnchorByAxis Null targetRect value"), 2u);
}

TEST(FileNameTest, BothFileNameTables) {
    // A forward slash takes precedence: "a/b\c" is cut only there and keeps its backslash. The
    // backslash separates only when there is no slash, and a bare name comes back whole.
    const std::pair<const char*, const char*> cases[] = {{"a/b\\c", "b\\c"}, {"a\\b", "b"}, {"abc", "abc"}};
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(AnimatorStatePreview::GetFileName(source), expected);
    }
    // There is no fixture here, so the test resets the engine itself before and after.
    engine::Engine::Reset();
    engine::Calendar::SetFixedTime(1562231103000, 0); // 4 July 2019, 09:05:03 UTC
    engine::SceneManager::SetBuildList({"Level"});
    // The date parts are not padded with zeros: July is 7 and five past nine is 9-5.
    EXPECT_EQ(Screenshot::GetFileName(), Screenshot::GetSceneName() + "2019-7-4-9-5-3");
    engine::Engine::Reset();
}

TEST_F(ViewersTest, RigidbodyInfosShowsTheRealSpeedInKilometresPerHour) {
    auto car = engine::GameObject::Create("Car");
    auto* body = car->AddComponent<engine::Rigidbody>();
    // Falling for one frame would add to the speed.
    body->setUseGravity(false);
    auto* infos = car->AddComponent<RigidbodyInfos>();
    infos->Reset();
    infos->showGUIInfo = true;
    // The length of (6, 0, 8) is 10 metres per second, and 10 * 3.6 = 36 kilometres per hour.
    body->setVelocity({6, 0, 8});
    Frames(1);
    EXPECT_NEAR(infos->tempSpeed, 36, 1e-3f);
    bool shown = false;
    for (const auto& drawing : engine::Gui::record()) {
        shown = shown || drawing.text == "Real Speed:36.0";
    }
    EXPECT_TRUE(shown);
}

TEST_F(ViewersTest, ColorShowListsTheHighestPixelsOnlyOfReadableTextures) {
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    // The first pixel leads in red with 200, the second in green with 250 and in blue with 90.
    // Each list therefore has a known head, and the entry carries the whole pixel.
    texture->SetPixels32({{200, 10, 30, 255}, {20, 250, 90, 255}});
    auto object = engine::GameObject::Create("Colours");
    auto* show = object->AddComponent<ColorShow>();
    show->targetTexture = texture;
    Frames(1);
    // Stops the test here if the lists are short, since the lines below index them.
    ASSERT_EQ(show->maxR.size(), 2u);
    EXPECT_EQ(show->maxR[0].color.r, 200);
    EXPECT_EQ(show->maxG[0].color.g, 250);
    EXPECT_EQ(show->maxB[0].colorRGBValue, engine::Vector3(20, 250, 90));
    EXPECT_EQ(show->preTexture, texture);

    auto locked = std::make_shared<engine::Texture2D>(4, 4);
    // Over two frames the complaint may appear only once, and the lists keep the two entries of
    // the earlier texture.
    locked->isReadable = false;
    show->targetTexture = locked;
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(log.Count("can't be read"), 1u);
    EXPECT_EQ(show->maxR.size(), 2u);
    // The order is reversed, with the larger value first, which is what puts the highest pixels at
    // the head.
    EXPECT_EQ(ColorShow::FloatCompare(2, 1), -1);
    EXPECT_EQ(ColorShow::FloatCompare(1, 2), 1);
    EXPECT_EQ(ColorShow::FloatCompare(1, 1), 0);
}

TEST_F(ViewersTest, ScreenshotHidesItsObjectsForTheCaptureAndNeverOverwrites) {
    const auto saved = engine::Application::settings();
    engine::Application::Configure(
        engine::ApplicationSettings::ForFolders(folder_.string(), (folder_ / "state").string()));
    // With the clock standing still both captures get the same name, which forces the second to
    // take the suffix -1.
    engine::Calendar::SetFixedTime(1562231103000, 0);
    const std::string shots = (folder_ / "shots").string();
    Screenshot::SaveFileLocationHistroy(shots);
    EXPECT_EQ(Screenshot::GetPreFileLocation(), shots);

    auto first = engine::GameObject::Create("Tool");
    auto* tool = first->AddComponent<Screenshot>();
    auto hidden = engine::GameObject::Create("Hidden");
    auto off = engine::GameObject::Create("Off");
    off->SetActive(false);
    // One object to hide, one empty slot and one that is already off. The empty slot is recorded
    // as false, which keeps the states in step with the list.
    tool->disableGameObject = {hidden, nullptr, off};
    auto second = engine::GameObject::Create("Second");
    second->AddComponent<Screenshot>();
    // The first tool becomes the instance and is renamed; the second one's object is destroyed, so
    // its handle turns false.
    Frames(2);
    EXPECT_EQ(first->name(), "Screenshot");
    EXPECT_EQ(Screenshot::instance, tool);
    EXPECT_FALSE(second);

    // The coroutine runs at once up to its first wait, so the object is hidden before any frame
    // passes.
    tool->StartCoroutine(tool->GetScreenShot());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(tool->disableGameObjectPreState, (std::vector<bool>{true, false, false}));
    Frames(1);
    // The recorded states are put back, not simply switched on: the object that was off stays off.
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    tool->StartCoroutine(tool->GetScreenShot());
    Frames(1);
    const std::string stem = shots + "/" + Screenshot::GetFileName();
    EXPECT_TRUE(std::filesystem::exists(stem + ".png"));
    EXPECT_TRUE(std::filesystem::exists(stem + "-1.png"));
    engine::Application::Configure(saved);
}

TEST_F(ViewersTest, WireframeSwitchesTheMeshRenderersAndNeedsNoneOfItsOwn) {
    // The tool works at level 45 and switches its object off at 30, as the end of the test shows.
    engine::SystemInfo::setGraphicsShaderLevel(45);
    auto model = engine::GameObject::Create("Model");
    model->AddComponent<Wireframe>();
    Frames(2);
    EXPECT_TRUE(model->activeSelf());
    // Added after the tool has already run, so the toggle must also reach renderers that came
    // later.
    auto part = engine::GameObject::Create("Part");
    part->transform()->SetParent(model->transform());
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->setEnabled(false);
    // The toggle lies 10 pixels above the bottom-left corner of the screen.
    engine::Input::BeginTouch(0, {20, 18});
    // One frame with the finger down and one after its release make a full tap.
    Frames(1);
    engine::Input::EndTouch(0);
    Frames(1);
    EXPECT_TRUE(renderer->enabled());

    engine::SystemInfo::setGraphicsShaderLevel(30);
    auto weak = engine::GameObject::Create("Weak");
    weak->AddComponent<Wireframe>();
    Frames(1);
    EXPECT_FALSE(weak->activeSelf());
}

} // namespace
