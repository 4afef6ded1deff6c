/*
 * Drives the immediate-mode controls with simulated pointer and key input. Each test puts its
 * controls into probe->onGui, which runs again as frames pass, and then plays a gesture, a press
 * or single keys. Controls return their new state, which the callback stores in the test's locals
 * and passes back in on the next run; the expectations read those locals or the recorded draw
 * data.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

using engine::Gui;
using engine::GuiDrawKind;
using engine::Rect;
using engine::Vector2;

// The path holds the pointer positions of one gesture: the press is at the first point and the
// release at the last.
struct ClickCase {
    const char* name;
    std::vector<Vector2> path;
    int clicks;
};

TEST_F(GuiTest, ButtonClicksOnlyWhenThePressBeginsAndEndsOnIt) {
    // Covers x from 100 up to but not including 180, so a press at 180 misses.
    const Rect button{100, 100, 80, 30};
    const ClickCase cases[] = {
        {"tap", {{120, 110}}, 1},
        {"moves within", {{120, 110}, {170, 125}}, 1},
        {"leaves and comes back", {{120, 110}, {300, 300}, {130, 115}}, 1},
        {"ends outside", {{120, 110}, {300, 300}}, 0},
        {"begins outside", {{300, 300}, {120, 110}}, 0},
        {"right edge is outside", {{180, 110}}, 0},
    };
    for (const ClickCase& test : cases) {
        int clicks = 0;
        // Adds up over the runs of the callback, so a click reported in more than one of them
        // fails as well.
        probe->onGui = [&] { clicks += Gui::Button(button, "OK") ? 1 : 0; };
        Gesture(test.path);
        EXPECT_EQ(clicks, test.clicks) << test.name;
    }
}

// Both buttons cover the same area, so only drawing order and the enabled flag decide. The string
// grows over two gestures: the first button takes the first, and once it is disabled the press
// falls through to the second.
TEST_F(GuiTest, TheFirstControlDrawnTakesThePressAndADisabledOneIgnoresIt) {
    const Rect shared{100, 100, 80, 30};
    std::string clicked;
    bool firstEnabled = true;
    probe->onGui = [&] {
        Gui::setEnabled(firstEnabled);
        if (Gui::Button(shared, "first")) {
            clicked += "first ";
        }
        // The flag stays in force for the controls drawn after it, so it must be switched back on
        // or the second button would be disabled too.
        Gui::setEnabled(true);
        if (Gui::Button(shared, "second")) {
            clicked += "second ";
        }
    };
    Gesture({{120, 110}});
    firstEnabled = false;
    Gesture({{120, 110}});
    EXPECT_EQ(clicked, "first second ");
}

TEST_F(GuiTest, ToggleTurnsOverOnAClickAndRepeatButtonHoldsWhileHeld) {
    bool on = false;
    int heldFrames = 0;
    probe->onGui = [&] {
        // The toggle keeps no state of its own; without storing the result it would fall back on
        // the next run.
        on = Gui::Toggle(Rect{10, 10, 100, 20}, on, "Wireframe");
        heldFrames += Gui::RepeatButton(Rect{10, 50, 40, 40}, "+") ? 1 : 0;
    };
    Gesture({{20, 15}});
    EXPECT_TRUE(on);
    ASSERT_NE(Drawn(GuiDrawKind::Toggle), nullptr);
    EXPECT_EQ(Drawn(GuiDrawKind::Toggle)->value, 1.0f);

    Press({20, 60});
    Move({25, 65});
    Move({30, 70});
    EXPECT_EQ(heldFrames, 3) << "every frame of the press, the first included";
    Move({300, 300});
    EXPECT_EQ(heldFrames, 3) << "not while the pointer is off it";
    Release();
    Frames(2);
    EXPECT_EQ(heldFrames, 3);
    EXPECT_TRUE(on);
}

TEST_F(GuiTest, SliderFollowsThePointerFromAPressOnItUntilTheRelease) {
    float horizontal = 1;
    float vertical = 0;
    probe->onGui = [&] {
        horizontal = Gui::HorizontalSlider(Rect{100, 200, 200, 20}, horizontal, 0, 10);
        vertical = Gui::VerticalSlider(Rect{400, 100, 20, 100}, vertical, 1, 0);
    };
    Press({150, 210});
    // The pointer is 50 into a width of 200, a quarter of the way from 0 to 10.
    EXPECT_FLOAT_EQ(horizontal, 2.5f);
    Move({250, 400});
    EXPECT_FLOAT_EQ(horizontal, 7.5f) << "the pointer may leave the slider once it holds it";
    Move({900, 210});
    // Far beyond the right end, the value stops at the last one.
    EXPECT_FLOAT_EQ(horizontal, 10.0f);
    Release();
    // The press begins left of the slider, so passing over it later doesn't take hold.
    Gesture({{50, 210}, {150, 210}});
    EXPECT_FLOAT_EQ(horizontal, 10.0f) << "a press beside it moves nothing";
    EXPECT_FLOAT_EQ(vertical, 0.0f);

    Gesture({{410, 125}});
    // y = 125 is a quarter of the way down, and the ends are given as 1 and 0, so the value is 1 -
    // 0.25.
    EXPECT_FLOAT_EQ(vertical, 0.75f) << "the top end is the first value";
    ASSERT_NE(Drawn(GuiDrawKind::VerticalSlider), nullptr);
    EXPECT_FLOAT_EQ(Drawn(GuiDrawKind::VerticalSlider)->value, 0.75f);
}

TEST_F(GuiTest, TextFieldTakesTheKeysTypedAfterAPressOnItUntilAPressElsewhere) {
    std::string name = "ab";
    std::string notes;
    probe->onGui = [&] {
        name = Gui::TextField(Rect{10, 10, 200, 22}, name, 4);
        notes = Gui::TextArea(Rect{10, 40, 200, 80}, notes);
    };
    // Press and release each get a frame of their own, so the field sees one separate keystroke
    // per call.
    auto type = [&](engine::KeyCode key) {
        engine::Input::PressKey(key);
        Frames(1);
        engine::Input::ReleaseKey(key);
        Frames(1);
    };
    type(engine::KeyCode::C);
    EXPECT_EQ(name, "ab") << "no field has the keys yet";
    Gesture({{20, 20}});
    for (engine::KeyCode key : {engine::KeyCode::C, engine::KeyCode::Alpha7, engine::KeyCode::D,
                                engine::KeyCode::Backspace, engine::KeyCode::Space}) {
        type(key);
    }
    // "ab" takes c and 7 and is full, so d is dropped; Backspace removes the 7 and Space fills the
    // fourth place.
    EXPECT_EQ(name, "abc ") << "at most four characters";
    Gesture({{20, 50}});
    type(engine::KeyCode::Return);
    type(engine::KeyCode::Z);
    // The press moved the keys to the text area, where Return adds a line break; the field above
    // keeps its text.
    EXPECT_EQ(notes, "\nz");
    EXPECT_EQ(name, "abc ");
}

} // namespace
