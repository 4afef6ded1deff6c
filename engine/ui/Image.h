#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in the rectangle: stretched, sliced by the sprite's borders, tiled, or filled part
// of the way. Without a sprite it is a plain rectangle of its colour.
class Image final : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; a quarter
    // circle from the corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; a half circle
    // from the edge Bottom 0, Left 1, Top 2, Right 3; a full circle starting at Bottom 0, Right 1,
    // Top 2, Left 3.

    static void Describe(TypeBuilder<Image>& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    // Between 0 and 1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;

    // Sprite pixels per canvas unit: the sprite's own density over the canvas's.
    float pixelsPerUnit() const;
    std::shared_ptr<Texture> mainTexture() const override;
    // Anchors the rectangle to one point and sizes it to the sprite.
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    void GetLayoutSizes(LayoutUtility::Sizes (&sizes)[2]) const override;

private:
    float PreferredSize(int axis) const { return PreferredSize(axis, pixelsPerUnit()); }
    float PreferredSize(int axis, float density) const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, {engine::Image::Type::Simple, "Simple"}, {engine::Image::Type::Sliced, "Sliced"},
                  {engine::Image::Type::Tiled, "Tiled"}, {engine::Image::Type::Filled, "Filled"})
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {engine::Image::FillMethod::Horizontal, "Horizontal"},
                  {engine::Image::FillMethod::Vertical, "Vertical"}, {engine::Image::FillMethod::Radial90, "Radial90"},
                  {engine::Image::FillMethod::Radial180, "Radial180"},
                  {engine::Image::FillMethod::Radial360, "Radial360"})
