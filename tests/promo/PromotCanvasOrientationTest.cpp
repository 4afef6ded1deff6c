/*
 * Checks how a promotion view follows the screen's orientation. The first test covers the rule for
 * whether a screen orientation satisfies a configuration. The fixture tests build a view under a
 * canvas scaler, turn the screen, run frames and look at the scaler's reference resolution, the
 * active items and the number of turn events. The last test has the view itself ask for an
 * orientation when it is enabled and give it back when it is disabled.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "src/promo/PromotCanvasOrientation.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ScreenOrientation;
using parkgame::PromotCanvasOrientation;
using parkgame::ScreenOrientationConfig;

// One row of the table: the actual screen, the configured orientation with its four allowed flags,
// and the expected answer.
struct AvailableCase {
    ScreenOrientation screen;
    ScreenOrientation wanted;
    bool portrait, upsideDown, landscapeLeft, landscapeRight;
    bool available;
};

TEST(ScreenOrientationConfigTest, IsAvailableOrientation) {
    using enum ScreenOrientation;
    // Orientations match by family, portrait or landscape: a LandscapeRight screen satisfies a
    // wanted LandscapeLeft, and an upright Portrait screen passes when auto-rotation allows just
    // upside down. The flags count under AutoRotation; with a fixed orientation wanted,
    // LandscapeLeft against Portrait fails whatever they say. An Unknown screen passes for
    // AutoRotation even with no flag set.
    const AvailableCase cases[] = {
        {LandscapeLeft, AutoRotation, false, false, true, false, true},
        {LandscapeRight, AutoRotation, false, false, false, true, true},
        {LandscapeLeft, AutoRotation, true, true, false, false, false},
        {LandscapeRight, LandscapeLeft, false, false, true, false, true},
        {LandscapeLeft, Portrait, false, false, true, true, false},
        {Portrait, AutoRotation, true, false, false, false, true},
        {Portrait, AutoRotation, false, true, false, false, true},
        {PortraitUpsideDown, AutoRotation, false, false, true, true, false},
        {Portrait, PortraitUpsideDown, true, false, false, false, true},
        {Portrait, LandscapeLeft, true, false, false, false, false},
        {Unknown, Portrait, false, false, false, false, false},
        {Unknown, AutoRotation, false, false, false, false, true},
    };
    for (const AvailableCase& c : cases) {
        // The configuration takes landscape right before landscape left, the reverse of the
        // table's columns, so the last two are swapped here.
        ScreenOrientationConfig config{"case", c.wanted, c.portrait, c.upsideDown, c.landscapeRight, c.landscapeLeft};
        EXPECT_EQ(config.IsAvailableOrientation(c.screen), c.available)
            << config.ToString() << " on " << engine::EnumToString(c.screen);
    }
}

class PromotCanvasOrientationTest : public ui_test::UiFixture {
protected:
    // A view under a scaler of the given reference, with one portrait and one landscape item.
    PromotCanvasOrientation* MakeView(engine::Vector2 reference) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution(reference);
        engine::RectTransform* view = MakeBox("View", canvas->transform(), {0, 0}, {10, 10});
        portrait = MakeBox("Portrait", view, {0, 0}, {1, 1})->gameObject();
        landscape = MakeBox("Landscape", view, {0, 0}, {1, 1})->gameObject();
        auto* orientation = view->gameObject()->AddComponent<PromotCanvasOrientation>();
        orientation->portraitStateItems.emplace_back(portrait);
        orientation->landscapeStateItems.emplace_back(landscape);
        // The listener captures the fixture and counts into it, so a test can tell one turn from a
        // repeated one.
        orientation->_canvasOrientationChangeEvent.AddListener([this] { ++turns; });
        orientation->detectCanvasOrientationLeft = 0;
        return orientation;
    }
    engine::CanvasScaler* scaler = nullptr;
    engine::GameObject* portrait = nullptr;
    engine::GameObject* landscape = nullptr;
    int turns = 0;
};

TEST_F(PromotCanvasOrientationTest, APortraitScreenTurnsTheReferenceWithinOneFrame) {
    PromotCanvasOrientation* view = MakeView({1920, 1080});
    // The screen starts out landscape like the 1920 by 1080 reference, so the view picks its
    // landscape item without a turn.
    Frames(2);
    EXPECT_EQ(turns, 0);
    EXPECT_TRUE(landscape->activeSelf());
    EXPECT_FALSE(portrait->activeSelf());
    engine::Screen::setOrientation(ScreenOrientation::Portrait);
    Frames(1);
    ui_test::ExpectNear(scaler->referenceResolution(), {1080, 1920}, "turned");
    EXPECT_TRUE(portrait->activeSelf());
    EXPECT_FALSE(landscape->activeSelf());
    EXPECT_EQ(turns, 1) << "at the end of the frame of the turn";
    // The flag is still up at the end of the frame that turned and drops in the next one.
    EXPECT_TRUE(view->inChangeCanvasOrientation);
    Frames(1);
    EXPECT_FALSE(view->inChangeCanvasOrientation);
    // Further frames show that a turn already made is not announced again.
    Frames(10);
    EXPECT_EQ(turns, 1);
}

TEST_F(PromotCanvasOrientationTest, LandscapeRightAndASquareReferenceNeedNoTurn) {
    // Swapping 1000 by 1000 gives the same size, so there is nothing to turn.
    MakeView({1000, 1000});
    engine::Screen::setOrientation(ScreenOrientation::Portrait);
    Frames(10);
    EXPECT_EQ(turns, 0) << "a square layout fits either way";
    // The second half needs a fresh engine without the first view. The counter belongs to the
    // fixture and is not touched by the reset, so it is cleared by hand.
    engine::Engine::Reset();
    turns = 0;
    MakeView({1920, 1080});
    engine::Screen::setOrientation(ScreenOrientation::LandscapeRight);
    Frames(10);
    EXPECT_EQ(turns, 0);
    ui_test::ExpectNear(scaler->referenceResolution(), {1920, 1080}, "still landscape");
}

TEST_F(PromotCanvasOrientationTest, AnAutoRotationTargetThatAllowsOnlyLandscapeLeavesPortrait) {
    // The screen starts in portrait both times; what differs is how the device is held, which
    // decides the side that auto-rotation settles on.
    for (bool heldRight : {false, true}) {
        SCOPED_TRACE(heldRight ? "held landscape-right" : "held upright");
        engine::Engine::Reset();
        engine::Screen::setOrientation(ScreenOrientation::Portrait);
        engine::Screen::setDeviceOrientation(heldRight ? engine::DeviceOrientation::LandscapeRight
                                                       : engine::DeviceOrientation::Portrait);
        engine::Canvas* canvas = MakeCanvas("Canvas");
        canvas->gameObject()->AddComponent<engine::CanvasScaler>()->setReferenceResolution({1080, 1920});
        engine::GameObject* viewObject = MakeBox("View", canvas->transform(), {0, 0}, {10, 10})->gameObject();
        // Kept inactive while the component is added and filled in, because enabling the view is
        // what applies the target orientation.
        viewObject->SetActive(false);
        auto* view = viewObject->AddComponent<PromotCanvasOrientation>();
        view->setDeviceOrientation = true;
        // Both landscape flags are set and both portrait flags are clear, so the current portrait
        // screen is not acceptable.
        view->targetScreenOrientation = {"landscape", ScreenOrientation::AutoRotation, false, false, true, true};
        view->oldScreenOrientation = {"back", ScreenOrientation::Portrait, true, false, false, false};
        viewObject->SetActive(true);
        // A device held landscape-right gets that side. One held upright has no allowed match and
        // falls to LandscapeLeft.
        EXPECT_EQ(engine::Screen::orientation(),
                  heldRight ? ScreenOrientation::LandscapeRight : ScreenOrientation::LandscapeLeft);
        // The request stays AutoRotation although the actual orientation is already a definite
        // side.
        EXPECT_EQ(engine::Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
        viewObject->SetActive(false);
        EXPECT_EQ(engine::Screen::orientation(), ScreenOrientation::Portrait) << "put back when disabled";
    }
}

} // namespace
