#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite in its object's x-y plane, its size in world units the sprite's pixels over its pixels
// per unit, placed by its pivot.
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, Renderer)
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // Nothing to draw without a sprite.
    bool WorldBounds(Bounds& box) const override;
};

} // namespace engine
