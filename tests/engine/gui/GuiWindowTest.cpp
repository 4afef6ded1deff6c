/*
 * Checks the parts of the GUI that shift coordinates: windows, groups and the matrix. Gestures
 * press, move and release a finger in screen positions, one frame a step, and the tests then
 * compare the returned window rectangle, the click count and the recorded drawings. Recorded
 * rectangles are in screen coordinates, while the code in OnGUI gives them relative to the window,
 * group or matrix.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

using engine::Gui;
using engine::GuiDrawKind;
using engine::Rect;

TEST_F(GuiTest, WindowDraggedByItsFreePartsMovesAndReturnsItsNewRectangle) {
    Rect window{100, 100, 200, 150};
    int clicks = 0;
    probe->onGui = [&] {
        // The moved rectangle comes back as the result and has to be passed in again next time, or
        // the window would stay in place.
        window = Gui::Window(
            7, window,
            [&](int id) {
                EXPECT_EQ(id, 7);
                clicks += Gui::Button(Rect{10, 30, 60, 20}, "Go") ? 1 : 0;
                Gui::Label(Rect{10, 60, 100, 20}, "inside");
                // Comes after the controls, so a press on the button is already taken when the
                // drag is considered.
                Gui::DragWindow();
            },
            "Editor");
    };
    Gesture({{150, 110}, {170, 130}, {180, 150}});
    // The finger went from 150, 110 to 180, 150, so the window moves by 30, 40.
    EXPECT_EQ(window, (Rect{130, 140, 200, 150}));

    const engine::GuiDrawing* label = Drawn(GuiDrawKind::Label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, (Rect{140, 200, 100, 20})) << "contents are placed in the window's coordinates";
    ASSERT_NE(Drawn(GuiDrawKind::Window), nullptr);
    EXPECT_EQ(Drawn(GuiDrawKind::Window)->text, "Editor");

    // The window now stands at 130, 140, which puts the button at 140 to 200 by 170 to 190. The
    // release is back over it, so it counts as a click.
    Gesture({{145, 175}, {200, 300}, {145, 175}});
    EXPECT_EQ(window, (Rect{130, 140, 200, 150})) << "a press on a control inside does not drag the window";
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, DragWindowCanBeLimitedToATitleBar) {
    Rect window{0, 0, 200, 150};
    probe->onGui = [&] {
        window = Gui::Window(
            1, window,
            [](int) {
                Gui::DragWindow(Rect{0, 0, 200, 20});
            },
            "Title");
    };
    Gesture({{50, 100}, {80, 120}});
    EXPECT_EQ(window, (Rect{0, 0, 200, 150}));
    Gesture({{50, 10}, {80, 40}});
    EXPECT_EQ(window, (Rect{30, 30, 200, 150}));
}

TEST_F(GuiTest, GroupPlacesAndCutsItsContents) {
    bool clicked = false;
    probe->onGui = [&] {
        Gui::BeginGroup(Rect{200, 100, 50, 50});
        // Called on its own line: inside the || below it would be skipped once clicked is true,
        // and the last frame would record no button.
        const bool now = Gui::Button(Rect{40, 40, 40, 40}, "half out");
        clicked = clicked || now;
        Gui::EndGroup();
    };
    // The button spans 240 to 280 on both counts of x and 140 to 180 in y, but the group ends at
    // 250, 150.
    Gesture({{270, 170}});
    EXPECT_FALSE(clicked) << "the part outside the group is not there";
    Gesture({{245, 145}});
    EXPECT_TRUE(clicked);
    const engine::GuiDrawing* button = Drawn(GuiDrawKind::Button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect, (Rect{240, 140, 40, 40}));
    EXPECT_EQ(button->clip, (Rect{200, 100, 50, 50}));
}

} // namespace

namespace {

TEST_F(GuiTest, MatrixScalesWhatIsDrawnAndWhereThePointerFalls) {
    int clicks = 0;
    probe->onGui = [&] {
        engine::Gui::setMatrix(glm::scale(engine::Matrix4x4{1.0f}, engine::Vector3{2, 2, 1}));
        clicks += engine::Gui::Button(engine::Rect{10, 10, 50, 20}, "big") ? 1 : 0;
    };
    Gesture({{15, 15}});
    EXPECT_EQ(clicks, 0) << "on the button as given, off the button as drawn";
    // Halved by the inverse matrix, the point is 55, 27.5, inside the button as given.
    Gesture({{110, 55}});
    EXPECT_EQ(clicks, 1);
    ASSERT_NE(Drawn(engine::GuiDrawKind::Button), nullptr);
    EXPECT_EQ(Drawn(engine::GuiDrawKind::Button)->rect, (engine::Rect{20, 20, 100, 40}));
}

} // namespace
