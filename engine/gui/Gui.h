#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/gui/GuiDrawing.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The immediate-mode GUI, used from OnGUI. Rectangles are in pixels from the top-left corner of the current
// group, window or area (of the screen outside them). Each frame the OnGUI pass runs once for every pointer
// and key event of the frame (GuiEvent::current()), each after a layout pass, and then once to repaint; the
// repaint pass's drawing is the frame's record.
//
// A control answers the pointer through the primary button (or a touch): a button is clicked when the
// press that began on it ends on it; a slider follows the pointer from a press on it until the release.
// The state below (colours, depth, enabled, matrix) starts afresh in every pass.
class Gui {
public:
    // Tints everything drawn.
    static Color color();
    static void setColor(Color color);
    // Tints the background of boxes, buttons, toggles, sliders, text fields and windows.
    static Color backgroundColor();
    static void setBackgroundColor(Color color);
    // Tints text.
    static Color contentColor();
    static void setContentColor(Color color);
    // What is drawn at a higher depth lies under what is drawn at a lower one.
    static int depth();
    static void setDepth(int depth);
    // Controls drawn while this is off show but do not answer the pointer or keys.
    static bool enabled();
    static void setEnabled(bool enabled);
    // Maps GUI coordinates to the screen (a scale for a reference resolution, say); it must be invertible.
    static const Matrix4x4& matrix();
    static void setMatrix(const Matrix4x4& matrix);

    static void DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture,
                            ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                            float imageAspect = 0);
    static void Label(Rect rect, std::string_view text);
    static void Box(Rect rect, std::string_view text = {});
    // True in the event pass in which the click ends.
    static bool Button(Rect rect, std::string_view text);
    // True in each frame's repaint pass while the press that began on it lasts and the pointer is over it.
    static bool RepeatButton(Rect rect, std::string_view text);
    // The value, turned over by a click.
    static bool Toggle(Rect rect, bool value, std::string_view text);
    // The value, set from where the pointer is along the slider while it holds it; kept between the two ends.
    static float HorizontalSlider(Rect rect, float value, float leftValue, float rightValue);
    static float VerticalSlider(Rect rect, float value, float topValue, float bottomValue);
    // The text, edited by the keys typed while the field has the keys (a press on it gives them; a press
    // anywhere else takes them away). A negative maximum length sets no limit.
    static std::string TextField(Rect rect, std::string_view text, int maxLength = -1);
    // A text field whose Return starts a new line.
    static std::string TextArea(Rect rect, std::string_view text);

    using WindowFunction = std::function<void(int id)>;
    // Draws a window and calls `contents` to draw inside it, in the window's coordinates. Returns the window's
    // rectangle, moved by DragWindow when the window is being dragged; keep it and pass it in the next time.
    static Rect Window(int id, Rect rect, const WindowFunction& contents, std::string_view title);
    // Inside a window's contents: a press on the window (on the part given, in window coordinates) that no
    // control took starts dragging the window.
    static void DragWindow();
    static void DragWindow(Rect part);

    // Places what follows from the rectangle's top-left corner and shows only what lies inside it.
    static void BeginGroup(Rect rect);
    static void EndGroup();

    // What the last repaint pass drew, in order; cleared when the next frame's GUI begins.
    static const std::vector<GuiDrawing>& record();
};

} // namespace engine
