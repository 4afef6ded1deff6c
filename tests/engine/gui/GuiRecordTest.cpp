/*
 * Checks what a frame of GUI code leaves behind: the list of drawings in Gui::record(), the pixels
 * of a screenshot, the passes OnGUI is called for, and the errors logged for misuse. The probe's
 * code captures the test's variables by reference, so a test can change what is drawn, or empty
 * its lists, between frames. Screenshots are read through PixelAt, which lets the tests name
 * points in the same top-down coordinates they draw in, and mostly compared through Near.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvent.h"
#include "engine/gui/GuiLayout.h"
#include "engine/log/Debug.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

using engine::Color;
using engine::Gui;
using engine::GuiDrawKind;
using engine::GuiEvent;
using engine::GuiEventType;
using engine::Rect;
using engine::Texture2D;

// A 2 by 2 image needs exactly 4 pixels; being square also matters to the ScaleToFit check.
std::shared_ptr<Texture2D> Filled(Color color) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels(std::vector<Color>(4, color));
    return texture;
}

// The screenshot's pixel at a point in GUI coordinates.
Color PixelAt(const Texture2D& screen, int x, int guiY) {
    // GetPixel counts rows from the bottom and the GUI from the top, so in an image 720 high the
    // GUI row 0 is pixel row 719.
    return screen.GetPixel(x, screen.height() - 1 - guiY);
}

// The tolerance of 0.01 leaves room for rounding to 8 bits a channel, where one step is about
// 0.004. Alpha is not compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

TEST_F(GuiTest, RecordListsEachFramesTextureDrawWithItsTintAndDepth) {
    auto image = Filled(Color::white());
    bool draw = true;
    probe->onGui = [&] {
        if (!draw) {
            return;
        }
        const Color before = Gui::color();
        Gui::setDepth(3);
        Gui::setColor(Color{1, 1, 1, 0.25f});
        Gui::DrawTexture(Rect{0, 0, 1280, 720}, image);
        Gui::setColor(before);
    };
    Frames(1);
    ASSERT_EQ(Gui::record().size(), 1u);
    const engine::GuiDrawing& drawn = Gui::record().front();
    EXPECT_EQ(drawn.kind, GuiDrawKind::Texture);
    EXPECT_EQ(drawn.rect, (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(drawn.texture, image);
    EXPECT_EQ(drawn.color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(drawn.depth, 3);

    const auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    // The tint's alpha of 0.25 weighs the white image against the black behind it: 0.25 * 1 + 0.75
    // * 0 = 0.25 in each channel.
    EXPECT_TRUE(Near(PixelAt(*screen, 640, 360), Color{0.25f, 0.25f, 0.25f})) << "white at a quarter over black";

    draw = false;
    Frames(1);
    EXPECT_TRUE(Gui::record().empty()) << "the record is the last frame's";
}

TEST_F(GuiTest, ScreenshotPaintsHigherDepthsFirstAndKeepsTheShapeWhenAsked) {
    auto red = Filled(Color::red());
    auto blue = Filled(Color::blue());
    probe->onGui = [&] {
        Gui::setDepth(0);
        Gui::DrawTexture(Rect{100, 100, 100, 100}, blue);
        Gui::setDepth(1);
        Gui::DrawTexture(Rect{100, 100, 100, 100}, red);
        // The square image is shrunk to 100 by 100 and centred in the 200 wide rectangle, so it
        // covers x from 450 to 550: x = 420 stays black and x = 500 is red.
        Gui::DrawTexture(Rect{400, 100, 200, 100}, red, engine::ScaleMode::ScaleToFit);
        // Set after the textures are drawn, so the green tint reaches only the box.
        Gui::setColor(Color{0, 1, 0, 1});
        Gui::Box(Rect{700, 100, 50, 50});
    };
    Frames(1);
    const auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_TRUE(Near(PixelAt(*screen, 150, 150), Color::blue())) << "drawn first, but at the lower depth";
    EXPECT_TRUE(Near(PixelAt(*screen, 420, 150), Color::black())) << "a square image fits in the middle";
    EXPECT_TRUE(Near(PixelAt(*screen, 500, 150), Color::red()));
    EXPECT_GT(PixelAt(*screen, 725, 125).g, 0.05f) << "a box is painted in its colour";
    EXPECT_EQ(PixelAt(*screen, 725, 125).r, 0.0f);
}

TEST_F(GuiTest, EachInputEventHasItsPassAfterALayoutAndThePointerIsTopDown) {
    std::vector<GuiEventType> types;
    std::vector<engine::Vector2> positions;
    std::vector<engine::Vector2> deltas;
    bool layout = true;
    probe->onGui = [&] {
        const GuiEvent& event = GuiEvent::current();
        types.push_back(event.type);
        positions.push_back(event.mousePosition);
        deltas.push_back(event.delta);
        if (layout) {
            engine::GuiLayout::Label("");
        }
    };
    // This frame makes the first layout call; from the next one on, layout passes come before the
    // other events.
    Frames(1);
    // Empties the lists before acting, so that index 0 is the first pass of the frame that act
    // runs.
    auto frame = [&](auto act) {
        types.clear();
        positions.clear();
        deltas.clear();
        act();
    };
    using T = GuiEventType;
    frame([&] { Press({100, 50}); });
    EXPECT_EQ(types, (std::vector<T>{T::Layout, T::MouseDown, T::Layout, T::Repaint}));
    EXPECT_EQ(positions[1], (engine::Vector2{100, 50}));
    frame([&] { Move({110, 70}); });
    EXPECT_EQ(types, (std::vector<T>{T::Layout, T::MouseDrag, T::Layout, T::Repaint}));
    // The finger goes from y 50 to y 70 in GUI coordinates. OnScreen turns that into a move of -20
    // in input coordinates, and the event has to turn it back into +20.
    EXPECT_EQ(deltas[1], (engine::Vector2{10, 20})) << "down the screen is positive";
    frame([&] { Release(); });
    EXPECT_EQ(types, (std::vector<T>{T::Layout, T::MouseUp, T::Layout, T::Repaint}));

    layout = false;
    // One frame without layout calls has to pass first, since the passes of a frame depend on
    // whether the frame before it used layout.
    Frames(1);
    frame([&] {
        engine::Input::ScrollMouse({0, 1});
        engine::Input::PressKey(engine::KeyCode::Q);
        Frames(1);
    });
    EXPECT_EQ(types, (std::vector<T>{T::ScrollWheel, T::KeyDown, T::Repaint})) << "no layout pass without layout";
    EXPECT_EQ(deltas[0], (engine::Vector2{0, -1})) << "the wheel turned away from the user scrolls up";
    frame([&] { Frames(1); });
    EXPECT_EQ(types, (std::vector<T>{T::Repaint}));
}

TEST_F(GuiTest, MisusedCallsAreReportedAndChangeNothing) {
    engine::LogCapture log;
    // Called outside any OnGUI pass, so there is no event to draw for.
    Gui::Label(Rect{0, 0, 10, 10}, "from a test, not OnGUI");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gui::Label works only inside OnGUI"));
    probe->onGui = [] {
        Gui::DrawTexture(Rect{0, 0, 10, 10}, nullptr);
        Gui::EndGroup();
        Gui::DragWindow();
        Gui::setMatrix(engine::Matrix4x4{0.0f});
        GuiEvent::current().Use();
        // Left open on purpose. The label inside lands at 5 + 0, 5 + 0, which also shows that the
        // all-zero matrix and the stray EndGroup above had no effect on placement.
        Gui::BeginGroup(Rect{5, 5, 10, 10});
        Gui::Label(Rect{0, 0, 10, 10}, "still drawn");
    };
    Frames(1);
    for (const char* message :
         {"Gui::DrawTexture: no texture given", "Gui::EndGroup: no group",
          "Gui::DragWindow works only inside the contents of a window", "the matrix cannot be inverted",
          "GuiEvent::Use: a layout or repaint event", "group(s) or area(s) begun in OnGUI were not ended"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message)) << message;
    }
    // One drawing means that neither the missing texture nor the label from outside OnGUI was
    // recorded.
    ASSERT_EQ(Gui::record().size(), 1u);
    EXPECT_EQ(Gui::record().front().rect, (Rect{5, 5, 10, 10}));
    probe->onGui = [] { Gui::Label(Rect{0, 0, 10, 10}, "next frame"); };
    Frames(1);
    EXPECT_EQ(Gui::record().front().rect, (Rect{0, 0, 10, 10})) << "each pass starts from the screen";
}

} // namespace
