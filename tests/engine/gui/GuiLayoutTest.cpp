/*
 * Checks where automatic layout puts controls by comparing the rectangles of what was drawn with
 * numbers worked out by hand. Each test hands its GUI code to the probe, runs frames, and reads
 * the drawings back from Gui::record() through RectsOf. Two frames come before such a reading,
 * because a frame gets its layout pass only after an earlier one has made a layout call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/log/Debug.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

using engine::Gui;
using engine::GuiDrawKind;
using engine::GuiLayout;
using engine::GuiLayoutOption;
using engine::Rect;

// Keeps the order of the record, so two drawings of one kind can be told apart by position.
std::vector<Rect> RectsOf(GuiDrawKind kind) {
    std::vector<Rect> rects;
    for (const engine::GuiDrawing& drawing : Gui::record()) {
        if (drawing.kind == kind) {
            rects.push_back(drawing.rect);
        }
    }
    return rects;
}

TEST_F(GuiTest, LayoutStacksDownAnAreaAndSharesARowAmongWhatStretches) {
    probe->onGui = [] {
        GuiLayout::BeginArea(Rect{10, 20, 200, 300});
        GuiLayout::Label("");
        GuiLayout::Space(10);
        GuiLayout::BeginHorizontal();
        GuiLayout::RepeatButton("-", {GuiLayoutOption::Height(42)});
        // The column is one item of the row, so its sliders share one width and stack with a gap
        // of 4: the second starts at 50 + 12 + 4 = 66.
        GuiLayout::BeginVertical();
        GuiLayout::HorizontalSlider(0.5f, 0, 1, {GuiLayoutOption::Height(12)});
        GuiLayout::HorizontalSlider(0.5f, 0, 1, {GuiLayoutOption::Height(12)});
        GuiLayout::EndVertical();
        GuiLayout::Button("+", {GuiLayoutOption::Width(30), GuiLayoutOption::Height(42)});
        GuiLayout::EndHorizontal();
        GuiLayout::EndArea();
    };
    // The layout pass runs from the frame after the first layout call.
    Frames(2);
    EXPECT_EQ(RectsOf(GuiDrawKind::Label), (std::vector<Rect>{{10, 20, 200, 20}}));
    // The row starts below the label and the space; the fixed button keeps its width, and the repeat button and
    // the column share the rest: (200 - 19 - 50 - 30 - 2 * 4) / 2 = 46.5 more each.
    EXPECT_EQ(RectsOf(GuiDrawKind::RepeatButton), (std::vector<Rect>{{10, 50, 65.5f, 42}}));
    EXPECT_EQ(RectsOf(GuiDrawKind::HorizontalSlider),
              (std::vector<Rect>{{79.5f, 50, 96.5f, 12}, {79.5f, 66, 96.5f, 12}}));
    EXPECT_EQ(RectsOf(GuiDrawKind::Button), (std::vector<Rect>{{180, 50, 30, 42}}));
}

TEST_F(GuiTest, FlexibleSpacePushesWhatFollowsToTheFarEndAndLaidOutButtonsClick) {
    int clicks = 0;
    probe->onGui = [&] {
        GuiLayout::BeginArea(Rect{0, 0, 300, 100});
        GuiLayout::BeginHorizontal();
        GuiLayout::FlexibleSpace();
        // OnGUI runs more than once a frame, so results are summed over the passes; a total of 1
        // shows that a single pass reported the click.
        clicks += GuiLayout::Button("OK", {GuiLayoutOption::Width(50)}) ? 1 : 0;
        GuiLayout::EndHorizontal();
        GuiLayout::EndArea();
    };
    Frames(2);
    EXPECT_EQ(RectsOf(GuiDrawKind::Button), (std::vector<Rect>{{250, 0, 50, 22}}));
    Gesture({{275, 10}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, WindowContentsAreLaidOutBelowTheTitle) {
    probe->onGui = [] {
        Gui::Window(
            0, Rect{100, 100, 180, 180}, [](int) { GuiLayout::Label("Drag - rotate"); }, "Editor");
    };
    Frames(2);
    // The contents are inset by 8 at the sides and 20 at the top: 100 + 8, 100 + 20, and a width
    // of 180 - 2 * 8 = 164.
    EXPECT_EQ(RectsOf(GuiDrawKind::Label), (std::vector<Rect>{{108, 120, 164, 20}}));
}

TEST_F(GuiTest, UnbalancedLayoutCallsAreReportedAndLaterFramesStillLayOut) {
    engine::LogCapture log;
    probe->onGui = [] {
        GuiLayout::EndVertical();
        GuiLayout::BeginHorizontal();
        GuiLayout::Label("left open");
    };
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GuiLayout::EndVertical: no layout group is open"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "were not ended"));
    probe->onGui = [] { GuiLayout::Label("fine"); };
    Frames(2);
    // A label back at the corner, in the full width, shows that the row left open did not leak
    // into these frames.
    EXPECT_EQ(RectsOf(GuiDrawKind::Label), (std::vector<Rect>{{0, 0, 1280, 20}}));
}

} // namespace
