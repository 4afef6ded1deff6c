#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/gui/GuiDrawing.h"
#include "engine/gui/GuiEvent.h"
#include "engine/gui/GuiLayoutTree.h"

namespace engine::detail {

enum class GuiFrameKind { Screen, Group, Area, Window };

// A group, area or window the GUI is drawing inside: its contents are placed from its top-left corner
// and cut to what it leaves visible.
struct GuiFrame {
    GuiFrameKind kind = GuiFrameKind::Screen;
    // Screen coordinates before the GUI matrix.
    Vector2 origin{0, 0};
    Vector2 size{0, 0};
    Rect visible;
    // How far the window has been dragged in this pass.
    Vector2 moved{0, 0};
};

// The state of the immediate-mode GUI: what one pass works with, and what lasts from pass to pass (the
// control the pointer is holding, the one taking keys, the frame's record).
class GuiContext {
public:
    int hotControl = 0;
    int keyboardControl = 0;
    std::vector<GuiDrawing> record;
    // This frame's pointer, in screen pixels from the top-left corner.
    Vector2 pointer{0, 0};

    Color color = Color::white();
    Color backgroundColor = Color::white();
    Color contentColor = Color::white();
    int depth = 0;
    bool enabled = true;

    LayoutTree layout;

    void BeginPass(const GuiEvent& event);
    void EndPass();
    bool inPass() const { return inPass_; }
    bool repainting() const { return inPass_ && passType_ == GuiEventType::Repaint; }
    // Every control takes one in every pass, so a control has the same number in all passes of a frame and,
    // while the OnGUI code draws the same things, from frame to frame.
    int NextControlId() { return nextControlId_++; }

    const Matrix4x4& matrix() const { return matrix_; }
    void SetMatrix(const Matrix4x4& matrix);

    void PushFrame(GuiFrameKind kind, Rect rect);
    // Ends the innermost frame when it is of this kind.
    bool PopFrame(GuiFrameKind kind);
    GuiFrame& innermost() { return frames_.back(); }
    std::size_t openFrames() const { return frames_.size(); }
    // Ends the frames begun after the first `count` and not ended; returns how many there were.
    int UnwindFrames(std::size_t count);
    // The innermost window, or null outside windows.
    GuiFrame* window();

    Rect ToScreen(Rect local) const;
    Vector2 LocalPointer() const;
    bool PointerOver(Rect local) const;
    // The same for a rectangle in the coordinates of an enclosing frame.
    bool PointerOver(const GuiFrame& frame, Rect local) const;
    // A movement on the screen as a movement in GUI units.
    Vector2 LocalMovement(Vector2 screenMovement) const;

    // A drawing at a rectangle of the current frame, with the state it is drawn in.
    GuiDrawing Drawing(GuiDrawKind kind, Rect local, Color drawingColor) const;
    // Keeps the drawing when this is the repaint pass.
    void Record(GuiDrawing drawing);

private:
    Vector2 UnscaledPointer() const;
    void RefreshEventPointer();

    bool inPass_ = false;
    GuiEventType passType_ = GuiEventType::Ignore;
    int nextControlId_ = 1;
    Matrix4x4 matrix_{1.0f};
    Matrix4x4 inverseMatrix_{1.0f};
    std::vector<GuiFrame> frames_;
};

GuiContext& GuiState();

// True inside an OnGUI pass; otherwise logs that the caller works only there.
bool GuiUsable(std::string_view caller);
// Reports a misuse of the GUI. OnGUI runs several times a frame; a misuse is reported once, from the repaint.
void GuiError(const std::string& message);

} // namespace engine::detail
