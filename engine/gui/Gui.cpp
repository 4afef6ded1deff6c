/*
 * Draws immediate-mode controls: each call reads the current event, updates the state shared
 * through GuiState() and records a drawing, while the caller keeps the returned value and passes
 * it in next time. A press is followed over several events by hotControl, and typing by
 * keyboardControl; both hold a control's id, so a control must get the same id from NextControlId
 * on each event. Windows and groups push frames that are popped in reverse order, and Window
 * closes what its contents left open.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/gui/GuiContext.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

using detail::GuiFrameKind;
using detail::GuiState;
using detail::GuiUsable;

// Window contents are laid out inside a title bar and a margin.
constexpr float kWindowTitle = 20;
constexpr float kWindowMargin = 8;

Color Background() {
    return GuiState().color * GuiState().backgroundColor;
}
Color Content() {
    return GuiState().color * GuiState().contentColor;
}

// The text is copied, so the drawing does not depend on the caller's view. `value` carries a
// slider's position, or a toggle's state as 1 or 0.
void DrawPlain(GuiDrawKind kind, Rect rect, std::string_view text, Color color, float value = 0) {
    GuiDrawing drawing = GuiState().Drawing(kind, rect, color);
    drawing.text = std::string(text);
    drawing.value = value;
    GuiState().Record(std::move(drawing));
}

// Only the start of a press checks `enabled`; a control disabled in mid-press still sees its
// release through TrackPress.
bool PrimaryPress(const GuiEvent& event, bool pointerOver) {
    return event.type == GuiEventType::MouseDown && event.button == 0 && GuiState().enabled && pointerOver;
}

// Follows a press of the primary button that begins on the control until its release. Returns true for
// the event that ends it.
bool TrackPress(int id, bool pointerOver) {
    GuiEvent& event = GuiEvent::current();
    detail::GuiContext& gui = GuiState();
    if (PrimaryPress(event, pointerOver)) {
        gui.hotControl = id;
        event.Use();
        return false;
    }
    // Drags and releases belong to the control that took the press, wherever the pointer is by
    // then.
    if (gui.hotControl != id) {
        return false;
    }
    if (event.type == GuiEventType::MouseDrag) {
        event.Use();
        return false;
    }
    if (event.type == GuiEventType::MouseUp && event.button == 0) {
        gui.hotControl = 0;
        event.Use();
        return true;
    }
    return false;
}

// A click needs both press and release over the control; releasing elsewhere ends the press but
// returns false.
bool Clicked(int id, Rect rect) {
    const bool over = GuiState().PointerOver(rect);
    return TrackPress(id, over) && over;
}

// Maps the pointer to the range linearly: with x = 10, width 200 and the pointer at 60, a range
// from 0 to 10 gives 2.5, and one from 10 to 0 gives 7.5.
float SliderValue(Rect rect, float value, float start, float end, bool horizontal) {
    const float length = horizontal ? rect.width : rect.height;
    // Written so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0)) {
        return value;
    }
    const Vector2 pointer = GuiState().LocalPointer();
    const float along = horizontal ? pointer.x - rect.x : pointer.y - rect.y;
    return start + std::clamp(along / length, 0.0f, 1.0f) * (end - start);
}

float Slider(Rect rect, float value, float start, float end, bool horizontal) {
    const GuiDrawKind kind = horizontal ? GuiDrawKind::HorizontalSlider : GuiDrawKind::VerticalSlider;
    const int id = GuiState().NextControlId();
    const GuiEvent& event = GuiEvent::current();
    const bool over = GuiState().PointerOver(rect);
    const bool dragged = event.type == GuiEventType::MouseDrag && GuiState().hotControl == id;
    // Done before TrackPress, which uses up the event this test reads.
    if (PrimaryPress(event, over) || dragged) {
        value = SliderValue(rect, value, start, end, horizontal);
    }
    TrackPress(id, over);
    // Applies to an untouched slider too. The range may run downwards, while std::clamp needs its
    // lower bound first: 12 in a range from 10 to 0 gives 10.
    value = std::clamp(value, std::min(start, end), std::max(start, end));
    DrawPlain(kind, rect, {}, Background(), value);
    return value;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): 0xC3 0xA9 is two bytes
// but one code point.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Takes bytes off the end until one that begins a code point has gone: 'a' 0xC3 0xA9 loses its
// last two bytes and leaves 'a'.
void EraseLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation) {
            return;
        }
    }
}

// Backspace comes first, so it works at the length limit too. A negative maxLength means no limit,
// and 0 lets nothing be typed.
void TypeKey(std::string& text, const GuiEvent& event, int maxLength, bool multiline) {
    if (event.keyCode == KeyCode::Backspace) {
        EraseLastCodePoint(text);
        return;
    }
    if (event.character == 0 || (event.character == '\n' && !multiline)) {
        return;
    }
    if (maxLength >= 0 && CodePoints(text) >= static_cast<std::size_t>(maxLength)) {
        return;
    }
    text.push_back(event.character);
}

std::string TextEdit(Rect rect, std::string_view original, int maxLength, bool multiline) {
    detail::GuiContext& gui = GuiState();
    const int id = gui.NextControlId();
    GuiEvent& event = GuiEvent::current();
    std::string text(original);
    // A press takes the keyboard. Keys then count only while the GUI is enabled, and are used up
    // even if TypeKey leaves the text as it was.
    if (PrimaryPress(event, gui.PointerOver(rect))) {
        gui.keyboardControl = id;
        event.Use();
    } else if (event.type == GuiEventType::KeyDown && gui.keyboardControl == id && gui.enabled) {
        TypeKey(text, event, maxLength, multiline);
        event.Use();
    }
    DrawPlain(multiline ? GuiDrawKind::TextArea : GuiDrawKind::TextField, rect, text, Background());
    return text;
}

// Holds back an exception so that Window can still close its layout and frames.
void CallWindowContents(const Gui::WindowFunction& contents, int id) {
    try {
        contents(id);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

} // namespace

Color Gui::color() {
    return GuiState().color;
}
// Applies to the controls called after it; none of these setters puts the old value back.
void Gui::setColor(Color color) {
    GuiState().color = color;
}
Color Gui::backgroundColor() {
    return GuiState().backgroundColor;
}
void Gui::setBackgroundColor(Color color) {
    GuiState().backgroundColor = color;
}
Color Gui::contentColor() {
    return GuiState().contentColor;
}
void Gui::setContentColor(Color color) {
    GuiState().contentColor = color;
}
int Gui::depth() {
    return GuiState().depth;
}
void Gui::setDepth(int depth) {
    GuiState().depth = depth;
}
bool Gui::enabled() {
    return GuiState().enabled;
}
void Gui::setEnabled(bool enabled) {
    GuiState().enabled = enabled;
}
const Matrix4x4& Gui::matrix() {
    return GuiState().matrix();
}
void Gui::setMatrix(const Matrix4x4& matrix) {
    GuiState().SetMatrix(matrix);
}

void Gui::DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture, ScaleMode scaleMode, bool alphaBlend,
                      float imageAspect) {
    if (!GuiUsable("Gui::DrawTexture")) {
        return;
    }
    if (!texture) {
        detail::GuiError("Gui::DrawTexture: no texture given");
        return;
    }
    GuiDrawing drawing = GuiState().Drawing(GuiDrawKind::Texture, rect, GuiState().color);
    drawing.texture = texture;
    drawing.scaleMode = scaleMode;
    drawing.alphaBlend = alphaBlend;
    drawing.imageAspect = imageAspect;
    GuiState().Record(std::move(drawing));
}

void Gui::Label(Rect rect, std::string_view text) {
    if (GuiUsable("Gui::Label")) {
        DrawPlain(GuiDrawKind::Label, rect, text, Content());
    }
}

void Gui::Box(Rect rect, std::string_view text) {
    if (GuiUsable("Gui::Box")) {
        DrawPlain(GuiDrawKind::Box, rect, text, Background());
    }
}

bool Gui::Button(Rect rect, std::string_view text) {
    if (!GuiUsable("Gui::Button")) {
        return false;
    }
    const bool clicked = Clicked(GuiState().NextControlId(), rect);
    DrawPlain(GuiDrawKind::Button, rect, text, Background());
    return clicked;
}

// Unlike Button, returns true again and again: on each repaint while the button is held with the
// pointer over it. Sliding off pauses this and sliding back resumes it.
bool Gui::RepeatButton(Rect rect, std::string_view text) {
    if (!GuiUsable("Gui::RepeatButton")) {
        return false;
    }
    const int id = GuiState().NextControlId();
    TrackPress(id, GuiState().PointerOver(rect));
    DrawPlain(GuiDrawKind::RepeatButton, rect, text, Background());
    return GuiState().repainting() && GuiState().hotControl == id && GuiState().PointerOver(rect);
}

bool Gui::Toggle(Rect rect, bool value, std::string_view text) {
    if (!GuiUsable("Gui::Toggle")) {
        return value;
    }
    if (Clicked(GuiState().NextControlId(), rect)) {
        value = !value;
    }
    DrawPlain(GuiDrawKind::Toggle, rect, text, Background(), value ? 1.0f : 0.0f);
    return value;
}

float Gui::HorizontalSlider(Rect rect, float value, float leftValue, float rightValue) {
    if (!GuiUsable("Gui::HorizontalSlider")) {
        return value;
    }
    return Slider(rect, value, leftValue, rightValue, true);
}

float Gui::VerticalSlider(Rect rect, float value, float topValue, float bottomValue) {
    if (!GuiUsable("Gui::VerticalSlider")) {
        return value;
    }
    return Slider(rect, value, topValue, bottomValue, false);
}

// maxLength counts code points and only stops further typing; a longer text passed in is not cut.
std::string Gui::TextField(Rect rect, std::string_view text, int maxLength) {
    if (!GuiUsable("Gui::TextField")) {
        return std::string(text);
    }
    return TextEdit(rect, text, maxLength, false);
}

std::string Gui::TextArea(Rect rect, std::string_view text) {
    if (!GuiUsable("Gui::TextArea")) {
        return std::string(text);
    }
    return TextEdit(rect, text, -1, true);
}

Rect Gui::Window(int id, Rect rect, const WindowFunction& contents, std::string_view title) {
    if (!GuiUsable("Gui::Window")) {
        return rect;
    }
    if (!contents) {
        detail::GuiError("Gui::Window " + std::to_string(id) + ": no function to draw its contents");
        return rect;
    }
    detail::GuiContext& gui = GuiState();
    DrawPlain(GuiDrawKind::Window, rect, title, Background());
    const std::size_t outside = gui.openFrames();
    gui.PushFrame(GuiFrameKind::Window, rect);
    // Measured from the window's own corner, since its frame is now the innermost: a 200 by 100
    // window leaves 184 by 72 at (8, 20).
    const std::size_t root = gui.layout.BeginRoot(
        Rect{kWindowMargin, kWindowTitle, rect.width - 2 * kWindowMargin, rect.height - kWindowTitle - kWindowMargin});
    CallWindowContents(contents, id);
    // Counts and closes what the contents left open, down to the window's own frame at outside +
    // 1, so that the PopFrame below meets the window.
    const int unclosed = gui.layout.EndRoot(root) + gui.UnwindFrames(outside + 1);
    if (unclosed > 0) {
        detail::GuiError("Gui::Window " + std::to_string(id) + ": " + std::to_string(unclosed) +
                         " group(s) begun inside it were not ended");
    }
    // Read before the frame is popped. The window was drawn at the old rect; it moves only when
    // the caller passes in the returned one next time.
    const Vector2 moved = gui.innermost().moved;
    gui.PopFrame(GuiFrameKind::Window);
    return Rect{rect.x + moved.x, rect.y + moved.y, rect.width, rect.height};
}

void Gui::DragWindow() {
    if (!GuiUsable("Gui::DragWindow")) {
        return;
    }
    const detail::GuiFrame* window = GuiState().window();
    DragWindow(window == nullptr ? Rect{} : Rect{0, 0, window->size.x, window->size.y});
}

void Gui::DragWindow(Rect part) {
    if (!GuiUsable("Gui::DragWindow")) {
        return;
    }
    detail::GuiContext& gui = GuiState();
    // Taken before the window check, so that the ids of later controls do not depend on its
    // outcome.
    const int id = gui.NextControlId();
    detail::GuiFrame* window = gui.window();
    if (window == nullptr) {
        detail::GuiError("Gui::DragWindow works only inside the contents of a window");
        return;
    }
    const GuiEvent& event = GuiEvent::current();
    // Tested before TrackPress uses the event up. The movement gathers in the window's frame, from
    // which Window works out the rect it returns.
    if (event.type == GuiEventType::MouseDrag && gui.hotControl == id) {
        window->moved += gui.LocalMovement(event.delta);
    }
    TrackPress(id, gui.PointerOver(*window, part));
}

void Gui::BeginGroup(Rect rect) {
    if (GuiUsable("Gui::BeginGroup")) {
        GuiState().PushFrame(GuiFrameKind::Group, rect);
    }
}

void Gui::EndGroup() {
    // PopFrame is told which kind to close, so a call without an open group is reported instead of
    // closing a window.
    if (GuiUsable("Gui::EndGroup") && !GuiState().PopFrame(GuiFrameKind::Group)) {
        detail::GuiError("Gui::EndGroup: no group begun with Gui::BeginGroup is open here");
    }
}

const std::vector<GuiDrawing>& Gui::record() {
    return GuiState().record;
}

} // namespace engine
