#pragma once

#include <memory>
#include <string>

#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

// How DrawTexture fits a texture into its rectangle.
enum class ScaleMode {
    StretchToFill,
    // Keeps the texture's shape, covers the rectangle and crops what sticks out.
    ScaleAndCrop,
    // Keeps the texture's shape and shows all of it inside the rectangle.
    ScaleToFit,
};

enum class GuiDrawKind {
    Texture,
    Label,
    Box,
    Button,
    RepeatButton,
    Toggle,
    HorizontalSlider,
    VerticalSlider,
    TextField,
    TextArea,
    Window,
};

// One thing the GUI drew in the frame's repaint pass.
struct GuiDrawing {
    GuiDrawKind kind = GuiDrawKind::Box;
    // On the screen, in pixels from its top-left corner, after groups and the GUI matrix.
    Rect rect;
    // The part of the screen the enclosing groups, windows and areas leave visible.
    Rect clip;
    std::string text;
    std::shared_ptr<Texture> texture;
    // A texture's tint (Gui::color); a label's text colour (color times contentColor); for the other
    // kinds the colour of their background (color times backgroundColor).
    Color color = Color::white();
    int depth = 0;
    bool enabled = true;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    bool alphaBlend = true;
    // Width over height of the image for ScaleAndCrop and ScaleToFit; 0 takes the texture's own.
    float imageAspect = 0;
    // A slider's value; 1 for a toggle that is on, else 0.
    float value = 0;
};

} // namespace engine
