/*
 * Ties an image's sprite to the sizes it asks of layout. A sprite change marks the layout dirty,
 * and the layout pass then reads the preferred sizes, which are sprite pixels divided by the
 * density from pixelsPerUnit(). SetNativeSize uses the same density to size the rectangle
 * directly. Without a sprite the preferred sizes are 0 and the native size is left alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.property("sprite", &Image::sprite, &Image::setSprite)
        .field("type", &Image::type)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillCenter", &Image::fillCenter)
        .field("fillMethod", &Image::fillMethod)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    t.op("setFillAmount", &Image::setFillAmount).op("SetNativeSize", &Image::SetNativeSize);
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    // Setting the sprite already held stops here, so repeated assignments queue no layout.
    if (sprite == sprite_) {
        return;
    }
    sprite_ = std::move(sprite);
    SetLayoutDirty();
}

void Image::setFillAmount(float amount) {
    // A NaN would make every fill test false at random; it reads as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// A sprite at 200 on a canvas at 100 with multiplier 1 gives 2, so 64 pixels cover 32 units.
// Callers divide by the result, hence the fallback to 1 when it is zero, negative or NaN.
float Image::pixelsPerUnit() const {
    float spriteDensity = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* owner = canvas();
    float canvasDensity = owner != nullptr ? owner->referencePixelsPerUnit : 100.0f;
    float density = spriteDensity / canvasDensity * pixelsPerUnitMultiplier;
    return density > 0 ? density : 1.0f;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return sprite_ ? std::shared_ptr<Texture>(sprite_->texture()) : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite_ || rect == nullptr) {
        return;
    }
    Vector2 size = sprite_->rect().size() / pixelsPerUnit();
    rect->SetPlacement(rect->anchorMin(), rect->anchorMin(), rect->anchoredPosition(), size);
}

float Image::PreferredSize(int axis, float density) const {
    if (!sprite_) {
        return 0;
    }
    // These types ask only for room for their borders, as the middle can shrink to nothing: x 10
    // and z 6 at density 2 ask for a width of 8.
    if (type == Type::Sliced || type == Type::Tiled) {
        float borders = axis == 0 ? sprite_->border.x + sprite_->border.z : sprite_->border.y + sprite_->border.w;
        return borders / density;
    }
    return sprite_->rect().size()[axis] / density;
}

float Image::preferredWidth() const {
    return PreferredSize(0);
}
float Image::preferredHeight() const {
    return PreferredSize(1);
}

void Image::GetLayoutSizes(LayoutUtility::Sizes (&sizes)[2]) const {
    // The density asks for the canvas, so it is worked out once for both axes.
    const float density = sprite_ ? pixelsPerUnit() : 1.0f;
    sizes[0] = {minWidth(), PreferredSize(0, density), flexibleWidth()};
    sizes[1] = {minHeight(), PreferredSize(1, density), flexibleHeight()};
}

} // namespace engine
