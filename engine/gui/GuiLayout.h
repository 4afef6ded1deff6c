#pragma once

#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/gui/GuiLayoutOption.h"

namespace engine {

// The automatic layout of the immediate-mode GUI: controls placed one after the other, down a vertical group
// or across a horizontal one, without rectangles. Outside areas and windows the layout fills the screen from
// its top-left corner; all the layout calls of a pass outside areas and windows share that one column, in the
// order OnGUI makes them. Inside a window the layout fills the window below its title bar.
//
// Things sit 4 pixels apart. Labels, boxes, buttons, toggles, sliders and text fields stretch across their
// group and share the room left along it; a space takes exactly its size, a flexible space takes a share of
// the room left. GuiLayoutOption fixes a size or changes the stretching.
class GuiLayout {
public:
    // An area of its own, at a rectangle of the current group, with the layout starting at its top-left corner.
    static void BeginArea(Rect rect);
    static void EndArea();
    static void BeginHorizontal(GuiLayoutOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(GuiLayoutOptions options = {});
    static void EndVertical();

    static void Label(std::string_view text, GuiLayoutOptions options = {});
    static void Box(std::string_view text, GuiLayoutOptions options = {});
    static bool Button(std::string_view text, GuiLayoutOptions options = {});
    static bool RepeatButton(std::string_view text, GuiLayoutOptions options = {});
    static bool Toggle(bool value, std::string_view text, GuiLayoutOptions options = {});
    static float HorizontalSlider(float value, float leftValue, float rightValue, GuiLayoutOptions options = {});
    static std::string TextField(std::string_view text, GuiLayoutOptions options = {});
    static std::string TextArea(std::string_view text, GuiLayoutOptions options = {});
    static void Space(float pixels);
    static void FlexibleSpace();
};

} // namespace engine
