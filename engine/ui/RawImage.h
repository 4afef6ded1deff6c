#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn in the rectangle, through a window of it given in normalised coordinates.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)
public:
    static void Describe(TypeBuilder<RawImage>& t);

    std::shared_ptr<Texture> texture;
    // The part of the texture shown: x, y, width, height in 0..1 (wider values repeat or clamp).
    Rect uvRect{0, 0, 1, 1};

    std::shared_ptr<Texture> mainTexture() const override { return texture; }
    // Sizes the rectangle to the texture's pixels times the window.
    void SetNativeSize() override;
};

} // namespace engine
