#pragma once

#include <initializer_list>

namespace engine {

// A wish for the size of one thing in the automatic layout, given where it is placed:
// GuiLayout::Button("+", {GuiLayoutOption::Height(42)}).
struct GuiLayoutOption {
    enum class Kind { Width, Height, ExpandWidth, ExpandHeight };

    Kind kind = Kind::Width;
    float value = 0;

    // A fixed size, which also stops the thing from taking a share of the room left over.
    static GuiLayoutOption Width(float pixels) { return {Kind::Width, pixels}; }
    static GuiLayoutOption Height(float pixels) { return {Kind::Height, pixels}; }
    // Whether the thing takes a share of the room left over in that direction.
    static GuiLayoutOption ExpandWidth(bool expand) { return {Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
    static GuiLayoutOption ExpandHeight(bool expand) { return {Kind::ExpandHeight, expand ? 1.0f : 0.0f}; }
};

using GuiLayoutOptions = std::initializer_list<GuiLayoutOption>;

} // namespace engine
