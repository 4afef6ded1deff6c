/*
 * Carries the state of one pass from BeginPass to EndPass. A stack of nested frames turns a
 * control's local rectangle into unscaled GUI coordinates, and the matrix turns those into screen
 * pixels; the pointer goes the opposite way, through the inverse matrix and then less the
 * innermost frame's origin. Whatever changes the stack or the matrix refreshes the current event's
 * mouse position, so OnGUI code reads it in the innermost frame's coordinates. The held control,
 * the keyboard control and the record outlive a pass, while colours, depth, matrix and frames are
 * reset by BeginPass.
 */
#include "engine/gui/GuiContext.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"

namespace engine::detail {

namespace {

// Rectangles that do not meet give a size of zero, not a negative one: x spans 0 to 10 and 20 to
// 30 give left 20, right 10 and so width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.xMin(), b.xMin());
    const float top = std::max(a.yMin(), b.yMin());
    const float right = std::min(a.xMax(), b.xMax());
    const float bottom = std::min(a.yMax(), b.yMax());
    return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Vector2 Transform(const Matrix4x4& matrix, Vector2 point) {
    const Vector4 moved = matrix * Vector4{point.x, point.y, 0, 1};
    return {moved.x, moved.y};
}

Rect TransformRect(const Matrix4x4& matrix, const Rect& rect) {
    // Under a rotation any corner can become the outermost one, so all four are moved and the
    // result is the upright box around them.
    const Vector2 corners[] = {
        Transform(matrix, {rect.xMin(), rect.yMin()}), Transform(matrix, {rect.xMax(), rect.yMin()}),
        Transform(matrix, {rect.xMin(), rect.yMax()}), Transform(matrix, {rect.xMax(), rect.yMax()})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect ScreenRect() {
    return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace

GuiContext& GuiState() {
    static GuiContext context;
    return context;
}

bool GuiUsable(std::string_view caller) {
    if (GuiState().inPass()) {
        return true;
    }
    Debug::LogError(std::string(caller) + " works only inside OnGUI");
    return false;
}

void GuiError(const std::string& message) {
    // Outside a pass there is no repaint to wait for, so the message is logged at once.
    if (!GuiState().inPass() || GuiState().repainting()) {
        Debug::LogError(message);
    }
}

void GuiContext::BeginPass(const GuiEvent& event) {
    GuiEvent::current() = event;
    inPass_ = true;
    // Kept apart from the event because Use overwrites the event's type, and EndPass still has to
    // know what kind of pass it was.
    passType_ = event.type;
    // Numbers start at 1 because 0 in hotControl and keyboardControl stands for no control.
    nextControlId_ = 1;
    color = backgroundColor = contentColor = Color::white();
    depth = 0;
    enabled = true;
    matrix_ = inverseMatrix_ = Matrix4x4{1.0f};
    frames_.assign(1, GuiFrame{GuiFrameKind::Screen, {0, 0}, ScreenRect().size(), ScreenRect(), {0, 0}});
    layout.BeginPass(event.type == GuiEventType::Layout, ScreenRect());
    RefreshEventPointer();
}

void GuiContext::EndPass() {
    // The first frame is the screen and stays; the count is of those left open above it. The
    // errors below are raised while inPass_ is still set, so they are logged from the repaint
    // alone.
    const int frames = UnwindFrames(1);
    if (frames > 0) {
        GuiError("Gui: " + std::to_string(frames) + " group(s) or area(s) begun in OnGUI were not ended");
    }
    const int groups = layout.EndPass();
    if (groups > 0) {
        GuiError("GuiLayout: " + std::to_string(groups) +
                 " horizontal or vertical group(s) begun in OnGUI were not ended");
    }
    GuiEvent& event = GuiEvent::current();
    if (passType_ == GuiEventType::MouseUp) {
        hotControl = 0;
    }
    // A press whose type is still not Used was taken by no control, so the keys are released.
    if (passType_ == GuiEventType::MouseDown && event.type != GuiEventType::Used) {
        keyboardControl = 0;
    }
    event.type = GuiEventType::Ignore;
    inPass_ = false;
    passType_ = GuiEventType::Ignore;
}

void GuiContext::SetMatrix(const Matrix4x4& matrix) {
    // This is the determinant of the whole 4x4 matrix, so a zero scale in z is refused too,
    // although the GUI is flat.
    if (glm::determinant(matrix) == 0.0f) {
        GuiError("Gui::setMatrix: the matrix cannot be inverted; the GUI matrix is unchanged");
        return;
    }
    matrix_ = matrix;
    inverseMatrix_ = glm::inverse(matrix);
    RefreshEventPointer();
}

void GuiContext::PushFrame(GuiFrameKind kind, Rect rect) {
    const GuiFrame& outer = frames_.back();
    const Vector2 origin = outer.origin + rect.position();
    const Rect placed{origin.x, origin.y, rect.width, rect.height};
    // The visible part can only shrink with nesting: a group from x 50 to 150 inside a frame
    // visible up to 120 shows 70 pixels. The push may reallocate the vector, so `outer` must not
    // be read after it.
    frames_.push_back(GuiFrame{kind, origin, rect.size(), Intersect(outer.visible, placed), {0, 0}});
    RefreshEventPointer();
}

bool GuiContext::PopFrame(GuiFrameKind kind) {
    // The screen frame can never be popped, and a frame of another kind is left in place for its
    // own end call.
    if (frames_.size() < 2 || frames_.back().kind != kind) {
        return false;
    }
    frames_.pop_back();
    RefreshEventPointer();
    return true;
}

int GuiContext::UnwindFrames(std::size_t count) {
    // Signed arithmetic lets a count above the stack's size come out negative instead of wrapping
    // round.
    const int extra = static_cast<int>(frames_.size()) - static_cast<int>(count);
    if (extra <= 0) {
        return 0;
    }
    frames_.resize(count);
    RefreshEventPointer();
    return extra;
}

// The result points into the frame vector, so it must not be kept across a PushFrame.
GuiFrame* GuiContext::window() {
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        if (frame->kind == GuiFrameKind::Window) {
            return &*frame;
        }
    }
    return nullptr;
}

Rect GuiContext::ToScreen(Rect local) const {
    const Vector2 origin = frames_.back().origin;
    return TransformRect(matrix_, Rect{origin.x + local.x, origin.y + local.y, local.width, local.height});
}

Vector2 GuiContext::UnscaledPointer() const {
    return Transform(inverseMatrix_, pointer);
}

Vector2 GuiContext::LocalPointer() const {
    return UnscaledPointer() - frames_.back().origin;
}

bool GuiContext::PointerOver(Rect local) const {
    return PointerOver(frames_.back(), local);
}

bool GuiContext::PointerOver(const GuiFrame& frame, Rect local) const {
    const Vector2 pointer = UnscaledPointer();
    // Both tests are made before the matrix is applied; a control partly cut off by its frame
    // answers only where it shows.
    return local.Contains(pointer - frame.origin) && frame.visible.Contains(pointer);
}

Vector2 GuiContext::LocalMovement(Vector2 screenMovement) const {
    // The last component is 0, which leaves out the matrix's translation: under a scale of 2, a
    // movement of 10 pixels becomes 5 units.
    const Vector4 moved = inverseMatrix_ * Vector4{screenMovement.x, screenMovement.y, 0, 0};
    return {moved.x, moved.y};
}

GuiDrawing GuiContext::Drawing(GuiDrawKind kind, Rect local, Color drawingColor) const {
    GuiDrawing drawing;
    drawing.kind = kind;
    drawing.rect = ToScreen(local);
    // The visible rectangle already includes the frame's origin, so it goes through the matrix
    // alone; ToScreen would add the origin twice.
    drawing.clip = TransformRect(matrix_, frames_.back().visible);
    drawing.color = drawingColor;
    drawing.depth = depth;
    drawing.enabled = enabled;
    return drawing;
}

void GuiContext::Record(GuiDrawing drawing) {
    if (repainting()) {
        record.push_back(std::move(drawing));
    }
}

void GuiContext::RefreshEventPointer() {
    // Before the first BeginPass the stack is empty and has no innermost frame to measure from.
    if (!frames_.empty()) {
        GuiEvent::current().mousePosition = LocalPointer();
    }
}

} // namespace engine::detail
