// Paints the screen-space canvases into screenshots: images and raw images with their colours,
// sprites and fills, under their canvas groups' alpha and inside their masks. Texts are not
// rasterised.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/render/ScreenCapture.h"
#include "engine/ui/CanvasLayers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine {

namespace {

float Unit(float value) {
    // std::clamp would return NaN as it is; as 0 it makes a colour invisible instead.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Works on a copy of the screen's pixels and writes it back in the destructor, so the texture
// shows the painting only once this object goes out of scope. It cannot be copied, as two copies
// would each write back and the later would overwrite the other.
class ScreenPixels {
public:
    explicit ScreenPixels(Texture2D& screen)
        : screen_(screen), pixels_(screen.GetPixels32()), width_(screen.width()), height_(screen.height()) {}
    ~ScreenPixels() { screen_.SetPixels32(pixels_); }
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // The point must lie on the screen, as there is no check here; PaintRect limits its loops
    // accordingly. The new colour is weighted by its alpha over what is below: alpha 0.5 over
    // alpha 0.5 gives 0.75.
    void Blend(int x, int y, const Color& colour) {
        float alpha = Unit(colour.a);
        if (alpha <= 0) {
            return;
        }
        // The cast comes before the multiplication, so that the product is computed in size_t and
        // not in int.
        Color32& target = pixels_[static_cast<std::size_t>(y) * width_ + x];
        Color below = target.ToColor();
        Color mixed{colour.r * alpha + below.r * (1 - alpha), colour.g * alpha + below.g * (1 - alpha),
                    colour.b * alpha + below.b * (1 - alpha), alpha + below.a * (1 - alpha)};
        target = Color32::From(mixed);
    }

private:
    Texture2D& screen_;
    std::vector<Color32> pixels_;
    int width_;
    int height_;
};

// Calls `shade` with the point's position in the rectangle (0..1 on both axes) for every screen
// pixel whose centre lies inside the rectangle and the masks; a colour it returns is blended in.
template <class Shade> void PaintRect(ScreenPixels& pixels, const DrawnGraphic& drawn, const Rect& rect, Shade shade) {
    // The position given to `shade` is divided by these sizes, so an empty rectangle has to stop
    // here.
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const ScreenPlacement& placement = drawn.placement;
    Vector2 corners[4] = {
        placement.ToScreen({rect.xMin(), rect.yMin()}), placement.ToScreen({rect.xMin(), rect.yMax()}),
        placement.ToScreen({rect.xMax(), rect.yMax()}), placement.ToScreen({rect.xMax(), rect.yMin()})};
    // A turned rectangle is searched through the upright box around it; the test on each pixel
    // then decides what is really inside.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // When the clip and the box do not meet, `high` falls below `low` on some axis and the loops
    // do not paint.
    if (drawn.clipped) {
        low = glm::max(low, drawn.clip.position());
        high = glm::min(high, drawn.clip.position() + drawn.clip.size());
    }
    // Rounded outwards so that no candidate is missed, then cut to the screen. A span from 10.6 to
    // 12.2 tries pixels 10, 11 and 12, and of their centres only 11.5 lies inside.
    int left = std::max(0, static_cast<int>(std::floor(low.x)));
    int bottom = std::max(0, static_cast<int>(std::floor(low.y)));
    int right = std::min(pixels.width(), static_cast<int>(std::ceil(high.x)));
    int top = std::min(pixels.height(), static_cast<int>(std::ceil(high.y)));
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Vector2 local;
            // The order matters: `local` has a value only after ToLocal succeeds, so Contains must
            // come last.
            if (!drawn.InsideClip(centre) || !placement.ToLocal(centre, local) || !rect.Contains(local)) {
                continue;
            }
            Vector2 within{(local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height};
            if (std::optional<Color> colour = shade(within)) {
                pixels.Blend(x, y, *colour);
            }
        }
    }
}

Color Tint(const Color& texel, const Graphic& graphic, float groupAlpha) {
    Color colour = texel * graphic.color;
    // Only alpha takes the group and control factors; red, green and blue stay as tinted. An alpha
    // of 0.8 under a group at 0.5 and a control at 0.5 ends as 0.2.
    colour.a *= groupAlpha * Unit(graphic.controlAlpha());
    return colour;
}

// The rectangle shrunk to the sprite's proportions, placed by the pivot.
Rect KeepAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0) {
        return rect;
    }
    float spriteRatio = spriteSize.x / spriteSize.y;
    Rect fitted = rect;
    // A square sprite in a 200 by 100 rectangle has ratio 1 against 2, so the width shrinks to
    // 100; a pivot of 0.5 then moves it 50 to the right, into the middle.
    if (rect.width / rect.height > spriteRatio) {
        fitted.width = rect.height * spriteRatio;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / spriteRatio;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

// The angle in degrees, 0..360, of a direction measured from `start` towards the fill direction.
float SweepAngle(Vector2 direction, float startDegrees, bool clockwise) {
    float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    float sweep = clockwise ? startDegrees - degrees : degrees - startDegrees;
    // Rounding down brings negative angles into range as well: -90 becomes 270, where std::fmod
    // would keep the sign.
    return sweep - 360.0f * std::floor(sweep / 360.0f);
}

// `at` runs from 0 to 1 on both axes, so the angles below are those of a unit square: on a wide
// rectangle a half-filled quarter still ends on the diagonal.
bool InsideFill(const Image& image, Vector2 at) {
    float amount = image.fillAmount();
    // A full image skips the angle tests, where rounding just before the start angle would wrap to
    // almost 360 and drop the pixel.
    if (amount >= 1) {
        return true;
    }
    int origin = image.fillOrigin;
    bool clockwise = image.fillClockwise;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        // From the far side, an amount of 0.25 keeps x from 0.75 up; from the near side, x up to
        // 0.25.
        return origin == 1 ? at.x >= 1 - amount : at.x <= amount;
    case Image::FillMethod::Vertical:
        return origin == 1 ? at.y >= 1 - amount : at.y <= amount;
    case Image::FillMethod::Radial90: {
        // From the corner, sweeping from one edge to the other.
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Angles at which a clockwise sweep enters the rectangle; the other direction starts 90
        // degrees earlier. From the bottom-left corner clockwise at 0.5, the point (0.1, 0.9) lies
        // about 6 degrees into the sweep and is filled, while (0.9, 0.1) lies about 84 degrees in,
        // past the limit of 45.
        static constexpr float starts[4] = {90, 0, 270, 180};
        // An origin outside the table is brought to its nearest end, so 7 reads entry 3.
        int corner = std::clamp(origin, 0, 3);
        float start = clockwise ? starts[corner] : starts[corner] - 90;
        return SweepAngle(at - corners[corner], start, clockwise) <= amount * 90;
    }
    case Image::FillMethod::Radial180: {
        // The middles of the bottom, left, top and right edges. A clockwise sweep from the bottom
        // starts pointing left, at 180 degrees, and ends pointing right.
        static constexpr Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float starts[4] = {180, 90, 0, 270};
        int edge = std::clamp(origin, 0, 3);
        float start = clockwise ? starts[edge] : starts[edge] - 180;
        return SweepAngle(at - centres[edge], start, clockwise) <= amount * 180;
    }
    case Image::FillMethod::Radial360:
    default: {
        // Both directions start at the same angle, as a full turn has no far edge. Origin 2 starts
        // at the top, so a clockwise amount of 0.25 fills the top-right quarter.
        static constexpr float starts[4] = {270, 0, 90, 180};
        float start = starts[std::clamp(origin, 0, 3)];
        return SweepAngle(at - Vector2(0.5f), start, clockwise) <= amount * 360;
    }
    }
}

// Maps a distance along one axis of a sliced or tiled image to a pixel of the sprite along it.
struct SlicedAxis {
    // In canvas units: the rectangle, the borders, and a tile of the centre (0 stretches it).
    float length;
    float startBorder;
    float endBorder;
    float tileLength;
    // In sprite pixels.
    float spritePixels;
    float startPixels;
    float endPixels;

    // The sprite pixel, and whether it comes from the centre part.
    std::pair<float, bool> Map(float distance) const {
        float start = startBorder;
        float end = endBorder;
        // Borders too long for the rectangle shrink in proportion and leave no centre: 20 and 40
        // in a length of 30 become 10 and 20.
        if (start + end > length) {
            float shrink = length / (start + end);
            start *= shrink;
            end *= shrink;
        }
        // For distances from 0 to `length`, this branch and the next are entered only when their
        // border is longer than 0, so neither divides by 0. With a border of 20 units showing 10
        // pixels, a distance of 5 maps to pixel 2.5.
        if (distance < start) {
            return {distance / start * startPixels, false};
        }
        if (distance > length - end) {
            return {spritePixels - (length - distance) / end * endPixels, false};
        }
        float centrePixels = spritePixels - startPixels - endPixels;
        float into = distance - start;
        if (tileLength > 0) {
            // The remainder restarts the centre at each tile: 25 units in with tiles of 10 is 5
            // into the third tile, halfway along the centre pixels.
            return {startPixels + std::fmod(into, tileLength) / tileLength * centrePixels, true};
        }
        float centreLength = length - start - end;
        // A centre squeezed to nothing maps to its first pixel instead of dividing by 0.
        return {startPixels + (centreLength > 0 ? into / centreLength : 0) * centrePixels, true};
    }
};

// Takes one of three paths: a plain coloured rectangle without a texture, the whole sprite
// stretched over the rectangle, or a sprite cut by its borders and mapped separately along each
// axis. Each path gives PaintRect a function that picks the colour at a position.
void PaintImage(ScreenPixels& pixels, const DrawnGraphic& drawn, const Image& image) {
    const Rect& rect = drawn.rect;
    const std::shared_ptr<Sprite>& sprite = image.sprite();
    const Texture2D* texture = sprite ? sprite->texture().get() : nullptr;
    if (texture == nullptr) {
        PaintRect(pixels, drawn, rect, [&](Vector2 at) -> std::optional<Color> {
            if (image.type == Image::Type::Filled && !InsideFill(image, at)) {
                return std::nullopt;
            }
            return Tint(Color::white(), image, drawn.alpha);
        });
        return;
    }
    Rect area = sprite->rect();
    Vector2 textureSize{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Sprite pixels are counted from the corner of the sprite's area: pixel 32 of a sprite that
    // starts at 64 in a texture 256 wide samples at 0.375.
    auto sampleAt = [&](Vector2 spritePixel) { return texture->Sample((area.position() + spritePixel) / textureSize); };
    Vector4 border = sprite->border;
    bool sliced = (image.type == Image::Type::Sliced || image.type == Image::Type::Tiled) && border != Vector4(0);
    if (!sliced) {
        bool keepAspect =
            image.preserveAspect && (image.type == Image::Type::Simple || image.type == Image::Type::Filled);
        Rect drawnRect = keepAspect ? KeepAspect(rect, area.size(), image.rectTransform()->pivot()) : rect;
        // Positions are relative to the rectangle passed in, so with the aspect kept, the fill is
        // measured across the shrunken image and not the full rectangle.
        PaintRect(pixels, drawn, drawnRect, [&](Vector2 at) -> std::optional<Color> {
            if (image.type == Image::Type::Filled && !InsideFill(image, at)) {
                return std::nullopt;
            }
            return Tint(sampleAt(at * area.size()), image, drawn.alpha);
        });
        return;
    }
    // Turns sprite pixels into canvas units: at a density of 2, a border of 20 pixels covers 10
    // units.
    float density = image.pixelsPerUnit();
    bool tiled = image.type == Image::Type::Tiled;
    // A length of 0 tells SlicedAxis to stretch the centre: so for sliced images, and for tiled
    // ones whose borders leave no centre pixels.
    auto tile = [&](float centrePixels) { return tiled && centrePixels > 0 ? centrePixels / density : 0.0f; };
    // The border holds left, bottom, right and top in x, y, z and w, so this axis takes x and z
    // and the other y and w.
    SlicedAxis across{rect.width,
                      border.x / density,
                      border.z / density,
                      tile(area.width - border.x - border.z),
                      area.width,
                      border.x,
                      border.z};
    SlicedAxis up{rect.height,
                  border.y / density,
                  border.w / density,
                  tile(area.height - border.y - border.w),
                  area.height,
                  border.y,
                  border.w};
    PaintRect(pixels, drawn, rect, [&](Vector2 at) -> std::optional<Color> {
        auto [x, centreX] = across.Map(at.x * rect.width);
        auto [y, centreY] = up.Map(at.y * rect.height);
        // Only the part that is central on both axes is left out; edges are central on one axis
        // and stay.
        if (centreX && centreY && !image.fillCenter) {
            return std::nullopt;
        }
        return Tint(sampleAt({x, y}), image, drawn.alpha);
    });
}

void PaintRawImage(ScreenPixels& pixels, const DrawnGraphic& drawn, const RawImage& image) {
    const Texture* texture = image.texture.get();
    Rect window = image.uvRect;
    PaintRect(pixels, drawn, drawn.rect, [&](Vector2 at) -> std::optional<Color> {
        // Maps the rectangle onto the window of the texture: with a window from 0.25 of width 0.5,
        // the middle samples at 0.5. Without a texture the graphic's colour is painted alone.
        Color texel = texture != nullptr ? texture->Sample(window.position() + at * window.size()) : Color::white();
        return Tint(texel, image, drawn.alpha);
    });
}

void PaintCanvases(Texture2D& screen) {
    // One copy of the pixels serves the whole visit, so each graphic blends over those below it
    // and the texture is written once, at the end.
    ScreenPixels pixels(screen);
    CanvasLayers::Visit([&pixels](const DrawnGraphic& drawn) {
        // The visit also reports graphics hidden by their mask, since they still take pointer
        // events; they must not be painted.
        if (!drawn.shown) {
            return;
        }
        if (const auto* image = dynamic_cast<const Image*>(drawn.graphic)) {
            PaintImage(pixels, drawn, *image);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(drawn.graphic)) {
            PaintRawImage(pixels, drawn, *raw);
        }
    });
}

// Below the immediate-mode GUI, which draws over everything.
const ScreenPainterRegistration canvases(0, &PaintCanvases);

} // namespace

} // namespace engine
