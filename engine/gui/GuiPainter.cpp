#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gui/Gui.h"
#include "engine/render/ScreenCapture.h"

// Paints the GUI's record into screenshots: textures with their tint and scale mode, and every kind of box
// (boxes, buttons, toggles, sliders, text fields, windows) as a panel of its colour. Text is not painted: the
// headless engine has no fonts. Higher depths are painted first, so that lower ones lie over them.

namespace engine {

namespace {

// Over the screen-space canvases.
constexpr int kPaintOrder = 1000;

struct PixelSpan {
    int left, top, right, bottom;
};

// The pixels whose centres lie inside both rectangles and on the screen.
PixelSpan PixelsOf(const Rect& rect, const Rect& clip, const Texture2D& screen) {
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    return PixelSpan{std::max({first(rect.xMin()), first(clip.xMin()), 0}),
                     std::max({first(rect.yMin()), first(clip.yMin()), 0}),
                     std::min({first(rect.xMax()), first(clip.xMax()), screen.width()}),
                     std::min({first(rect.yMax()), first(clip.yMax()), screen.height()})};
}

// The screen's rows run from the bottom up; GUI rows from the top down.
void Blend(Texture2D& screen, int x, int guiY, Color color, bool alphaBlend) {
    const int y = screen.height() - 1 - guiY;
    if (!alphaBlend) {
        screen.SetPixel(x, y, Color{color.r, color.g, color.b, 1});
        return;
    }
    const Color under = screen.GetPixel(x, y);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    screen.SetPixel(
        x, y,
        Color{color.r * a + under.r * (1 - a), color.g * a + under.g * (1 - a), color.b * a + under.b * (1 - a), 1});
}

// Where the image goes for the scale modes that keep its shape.
Rect ImageRect(const GuiDrawing& drawing, const Texture2D& texture) {
    const Rect& rect = drawing.rect;
    if (drawing.scaleMode == ScaleMode::StretchToFill || rect.height <= 0 || texture.height() <= 0) {
        return rect;
    }
    const float aspect =
        drawing.imageAspect > 0 ? drawing.imageAspect : static_cast<float>(texture.width()) / texture.height();
    const bool wider = aspect > rect.width / rect.height;
    const bool fitWidth = drawing.scaleMode == ScaleMode::ScaleToFit ? wider : !wider;
    const Vector2 size =
        fitWidth ? Vector2{rect.width, rect.width / aspect} : Vector2{rect.height * aspect, rect.height};
    const Vector2 corner = rect.center() - size * 0.5f;
    return Rect{corner.x, corner.y, size.x, size.y};
}

void PaintTexture(Texture2D& screen, const GuiDrawing& drawing) {
    const auto* texture = dynamic_cast<const Texture2D*>(drawing.texture.get());
    if (texture == nullptr) {
        return;
    }
    const Rect image = ImageRect(drawing, *texture);
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    const Rect shown{std::max(image.xMin(), drawing.rect.xMin()), std::max(image.yMin(), drawing.rect.yMin()),
                     std::min(image.xMax(), drawing.rect.xMax()) - std::max(image.xMin(), drawing.rect.xMin()),
                     std::min(image.yMax(), drawing.rect.yMax()) - std::max(image.yMin(), drawing.rect.yMin())};
    const PixelSpan span = PixelsOf(shown, drawing.clip, screen);
    for (int y = span.top; y < span.bottom; ++y) {
        const float v = 1 - (static_cast<float>(y) + 0.5f - image.y) / image.height;
        for (int x = span.left; x < span.right; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - image.x) / image.width;
            Blend(screen, x, y, texture->GetPixelBilinear(u, v) * drawing.color, drawing.alphaBlend);
        }
    }
}

// The panel each kind of box is painted as, before its colour tints it; labels have none.
bool PanelOf(GuiDrawKind kind, Color& panel) {
    switch (kind) {
    case GuiDrawKind::Texture:
    case GuiDrawKind::Label:
        return false;
    case GuiDrawKind::Box:
    case GuiDrawKind::Window:
        panel = Color{0.1f, 0.1f, 0.1f, 0.75f};
        return true;
    case GuiDrawKind::TextField:
    case GuiDrawKind::TextArea:
        panel = Color{0.05f, 0.05f, 0.05f, 0.9f};
        return true;
    default:
        panel = Color{0.35f, 0.35f, 0.35f, 0.9f};
        return true;
    }
}

void PaintPanel(Texture2D& screen, const GuiDrawing& drawing) {
    Color panel;
    if (!PanelOf(drawing.kind, panel)) {
        return;
    }
    const Color color = panel * drawing.color;
    const PixelSpan span = PixelsOf(drawing.rect, drawing.clip, screen);
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            Blend(screen, x, y, color, true);
        }
    }
}

void PaintRecord(Texture2D& screen) {
    std::vector<const GuiDrawing*> order;
    for (const GuiDrawing& drawing : Gui::record()) {
        order.push_back(&drawing);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const GuiDrawing* a, const GuiDrawing* b) { return a->depth > b->depth; });
    for (const GuiDrawing* drawing : order) {
        if (drawing->kind == GuiDrawKind::Texture) {
            PaintTexture(screen, *drawing);
        } else {
            PaintPanel(screen, *drawing);
        }
    }
}

const ScreenPainterRegistration painterRegistration(kPaintOrder, &PaintRecord);

} // namespace

} // namespace engine
