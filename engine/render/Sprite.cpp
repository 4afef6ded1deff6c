/*
 * Builds a sprite from a texture, rectangle, pivot and scale, storing them as given.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    // A sprite may be made without a texture; its name is then left as it was.
    if (sprite->texture_) {
        sprite->name = sprite->texture_->name;
    }
    return sprite;
}

} // namespace engine
