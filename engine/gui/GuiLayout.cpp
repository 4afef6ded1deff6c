/*
 * Places controls without rectangles from the caller: each one works out a natural size, gets a
 * rectangle from the shared layout tree and passes it to the Gui control of the same name, which
 * does the rest. Areas keep two stacks in step, a frame in the context and a root in the layout
 * tree, so both are begun and ended together. Calls outside OnGUI place nothing; buttons then
 * return false, and controls with a value hand it back unchanged.
 */
#include "engine/gui/GuiLayout.h"

#include <algorithm>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiContext.h"

namespace engine {

namespace {

using detail::GuiState;
using detail::GuiUsable;

// Text is measured as if every character had the same width.
constexpr float kCharacterWidth = 7;
// Also sets the width kept for a toggle's check box.
constexpr float kLineHeight = 16;

// Starts from one line, so empty text is 0 wide but still 16 high. "ab", a new line and "cde" make
// 3 * 7 = 21 by 2 * 16 = 32.
Vector2 TextSize(std::string_view text) {
    float lines = 1;
    float longest = 0;
    float line = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so an accented
    // letter stored in two bytes is one character wide.
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            line = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++line);
        }
    }
    return {longest * kCharacterWidth, lines * kLineHeight};
}

// The natural size of a control: its text and a padding on each side.
Rect PlaceText(std::string_view text, Vector2 padding, GuiLayoutOptions options) {
    // The padding counts twice, once for each side: "OK" with a padding of 6 by 3 asks for 14 + 12
    // = 26 by 16 + 6 = 22.
    return GuiState().layout.PlaceControl(TextSize(text) + padding * 2.0f, true, options);
}

void EndGroup(const char* caller, bool vertical) {
    const detail::LayoutItem* group = GuiState().layout.OpenGroup();
    if (group == nullptr) {
        detail::GuiError(std::string(caller) + ": no layout group is open here");
        return;
    }
    if (group->vertical() != vertical) {
        detail::GuiError(std::string(caller) + ": the open layout group is " +
                         (group->vertical() ? "vertical" : "horizontal") + "; it is ended all the same");
    }
    // Reached on a mismatch too, so one mixed-up end call does not leave the group open around
    // everything that follows.
    GuiState().layout.EndGroup();
}

} // namespace

void GuiLayout::BeginArea(Rect rect) {
    if (!GuiUsable("GuiLayout::BeginArea")) {
        return;
    }
    GuiState().PushFrame(detail::GuiFrameKind::Area, rect);
    // The root starts at 0, 0 because the frame pushed just before already carries the area's
    // position; using the rectangle's own corner would shift the contents twice.
    GuiState().layout.BeginRoot(Rect{0, 0, rect.width, rect.height});
}

void GuiLayout::EndArea() {
    if (!GuiUsable("GuiLayout::EndArea")) {
        return;
    }
    detail::GuiContext& gui = GuiState();
    // Only the innermost frame can be ended. With another kind of frame still open inside the
    // area, nothing is changed, and the area's frame and its layout root both stay.
    if (gui.innermost().kind != detail::GuiFrameKind::Area) {
        detail::GuiError("GuiLayout::EndArea: no area begun with GuiLayout::BeginArea is open here");
        return;
    }
    // The area's root is the last one begun, hence the count less one. It is ended before the
    // frame, whatever groups were left open in it.
    const int unclosed = gui.layout.EndRoot(gui.layout.openRoots() - 1);
    if (unclosed > 0) {
        detail::GuiError("GuiLayout::EndArea: " + std::to_string(unclosed) +
                         " layout group(s) begun inside the area were not ended");
    }
    gui.PopFrame(detail::GuiFrameKind::Area);
}

void GuiLayout::BeginHorizontal(GuiLayoutOptions options) {
    if (GuiUsable("GuiLayout::BeginHorizontal")) {
        GuiState().layout.BeginGroup(false, options);
    }
}

void GuiLayout::EndHorizontal() {
    if (GuiUsable("GuiLayout::EndHorizontal")) {
        EndGroup("GuiLayout::EndHorizontal", false);
    }
}

void GuiLayout::BeginVertical(GuiLayoutOptions options) {
    if (GuiUsable("GuiLayout::BeginVertical")) {
        GuiState().layout.BeginGroup(true, options);
    }
}

void GuiLayout::EndVertical() {
    if (GuiUsable("GuiLayout::EndVertical")) {
        EndGroup("GuiLayout::EndVertical", true);
    }
}

void GuiLayout::Label(std::string_view text, GuiLayoutOptions options) {
    if (GuiUsable("GuiLayout::Label")) {
        Gui::Label(PlaceText(text, {2, 2}, options), text);
    }
}

void GuiLayout::Box(std::string_view text, GuiLayoutOptions options) {
    if (GuiUsable("GuiLayout::Box")) {
        Gui::Box(PlaceText(text, {4, 4}, options), text);
    }
}

bool GuiLayout::Button(std::string_view text, GuiLayoutOptions options) {
    if (!GuiUsable("GuiLayout::Button")) {
        return false;
    }
    return Gui::Button(PlaceText(text, {6, 3}, options), text);
}

bool GuiLayout::RepeatButton(std::string_view text, GuiLayoutOptions options) {
    if (!GuiUsable("GuiLayout::RepeatButton")) {
        return false;
    }
    return Gui::RepeatButton(PlaceText(text, {6, 3}, options), text);
}

bool GuiLayout::Toggle(bool value, std::string_view text, GuiLayoutOptions options) {
    if (!GuiUsable("GuiLayout::Toggle")) {
        return value;
    }
    // Room for the check box before the text.
    const Vector2 size = TextSize(text) + Vector2{kLineHeight + 8, 4};
    // For the text "On" the size is 14 + 24 = 38 by 16 + 4 = 20.
    return Gui::Toggle(GuiState().layout.PlaceControl(size, true, options), value, text);
}

float GuiLayout::HorizontalSlider(float value, float leftValue, float rightValue, GuiLayoutOptions options) {
    if (!GuiUsable("GuiLayout::HorizontalSlider")) {
        return value;
    }
    // A slider has no text to measure, so its natural size is fixed.
    const Rect rect = GuiState().layout.PlaceControl({50, 12}, true, options);
    return Gui::HorizontalSlider(rect, value, leftValue, rightValue);
}

std::string GuiLayout::TextField(std::string_view text, GuiLayoutOptions options) {
    if (!GuiUsable("GuiLayout::TextField")) {
        return std::string(text);
    }
    // The size follows the text passed in, so the field's natural width grows as the caller feeds
    // the edited text back. No maximum length is given, which leaves the text unlimited.
    return Gui::TextField(PlaceText(text, {3, 3}, options), text);
}

std::string GuiLayout::TextArea(std::string_view text, GuiLayoutOptions options) {
    if (!GuiUsable("GuiLayout::TextArea")) {
        return std::string(text);
    }
    // Each new line in the text makes the natural height 16 greater.
    return Gui::TextArea(PlaceText(text, {3, 3}, options), text);
}

// Spaces go to the layout tree alone; no Gui control is called, so nothing is drawn for them.
void GuiLayout::Space(float pixels) {
    if (GuiUsable("GuiLayout::Space")) {
        GuiState().layout.PlaceSpace(pixels);
    }
}

void GuiLayout::FlexibleSpace() {
    if (GuiUsable("GuiLayout::FlexibleSpace")) {
        GuiState().layout.PlaceFlexibleSpace();
    }
}

} // namespace engine
