/*
 * Works out the size a video takes in a limit area and applies it to a UI rect. `FreshImageSize`
 * reads the area and the source texture, lets `FitSize` turn both into a size, and writes that to
 * the rect chosen by `adjustTargetRect`. An absent area rect or texture leaves the last known size
 * in use, so sizing goes on without them.
 */
#include "src/promo/PromotVideoFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace parkgame {

void PromotVideoAspectAdjust::Describe(engine::TypeBuilder<PromotVideoAspectAdjust>& t) {
    t.field("adjustType", &PromotVideoAspectAdjust::adjustType)
        .field("limitAreaSize", &PromotVideoAspectAdjust::limitAreaSize)
        .field("videoSourceSize", &PromotVideoAspectAdjust::videoSourceSize)
        .field("sizeScale", &PromotVideoAspectAdjust::sizeScale)
        .field("targetSize", &PromotVideoAspectAdjust::targetSize)
        .field("limitAreaRect", &PromotVideoAspectAdjust::limitAreaRect)
        .field("_adjustTargetRect", &PromotVideoAspectAdjust::_adjustTargetRect)
        .field("videoPlayer", &PromotVideoAspectAdjust::videoPlayer)
        .field("videoImage", &PromotVideoAspectAdjust::videoImage)
        .field("spriteImage", &PromotVideoAspectAdjust::spriteImage);
    t.op("FreshImageSize", &PromotVideoAspectAdjust::FreshImageSize);
}

engine::RectTransform* PromotVideoAspectAdjust::adjustTargetRect() {
    if (engine::RawImage* image = videoImage.get()) {
        return CheckAndGetRectTransform(_adjustTargetRect, image);
    }
    return CheckAndGetRectTransform(_adjustTargetRect, spriteImage.get());
}

std::shared_ptr<engine::Texture> PromotVideoAspectAdjust::sourceTexture() const {
    // The first component present decides, even if it has no texture: a player without one gives
    // null although an image may hold a texture.
    if (const engine::VideoPlayer* player = videoPlayer.get()) {
        return player->texture();
    }
    if (const engine::RawImage* image = videoImage.get()) {
        return image->texture;
    }
    const engine::Image* image = spriteImage.get();
    if (image != nullptr && image->sprite()) {
        return image->sprite()->texture();
    }
    return nullptr;
}

engine::Vector2 PromotVideoAspectAdjust::FitSize(AspectAdjustType type, engine::Vector2 limit, engine::Vector2 source,
                                                 engine::Vector3& scale) {
    // Both source sides are divisors and must not be zero; `FreshImageSize` takes over texture
    // sizes above zero for that reason. A limit of 100 x 100 and a source of 200 x 100 give `sx`
    // 0.5 and `sy` 1.
    const float sx = limit.x / source.x;
    const float sy = limit.y / source.y;
    float width = sx;
    float height = sy;
    switch (type) {
    // Each axis keeps its own ratio, so the source is stretched to the limit and its aspect ratio
    // may be lost.
    case AspectAdjustType::NoScaling:
        break;
    case AspectAdjustType::FitVertically:
        width = height = sy;
        break;
    case AspectAdjustType::FitHorizontally:
        width = height = sx;
        break;
    // The smaller ratio keeps both sides within the limit: 0.5 and 1 give 0.5, so 200 x 100
    // becomes 100 x 50. The larger one, used by `FitOutside`, covers the limit with 200 x 100.
    case AspectAdjustType::FitInside:
        width = height = std::min(sx, sy);
        break;
    case AspectAdjustType::FitOutside:
        width = height = std::max(sx, sy);
        break;
    // The mean of both ratios is a compromise between inside and outside: 0.5 and 1 give 0.75, so
    // 200 x 100 becomes 150 x 75.
    default:
        width = height = (sx + sy) / 2;
        break;
    }
    scale = engine::Vector3(sx, sy, height);
    return {std::ceil(width * source.x), std::ceil(height * source.y)};
}

void PromotVideoAspectAdjust::FreshImageSize() {
    if (const engine::RectTransform* limit = limitAreaRect.get()) {
        const engine::Rect area = limit->rect();
        limitAreaSize = engine::Vector2(area.width, area.height);
    }
    // A texture of no size would give infinite scales: the last size the source had stays.
    const std::shared_ptr<engine::Texture> texture = sourceTexture();
    if (texture && texture->width() > 0 && texture->height() > 0) {
        videoSourceSize = engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    targetSize = FitSize(adjustType, limitAreaSize, videoSourceSize, sizeScale);
    if (engine::RectTransform* target = adjustTargetRect()) {
        target->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, targetSize.x);
        target->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, targetSize.y);
    }
}

} // namespace parkgame
