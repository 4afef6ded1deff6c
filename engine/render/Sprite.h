#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture, with a pivot, drawn by images and sprite renderers.
class Sprite : public Asset {
public:
    // `pivot` is normalised within the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top borders in pixels, for sliced drawing.
    Vector4 border{0, 0, 0, 0};

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

} // namespace engine
