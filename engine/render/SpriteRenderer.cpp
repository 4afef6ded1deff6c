/*
 * Exposes the sprite's settings to the type description and works out the box it covers in the
 * world.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

bool SpriteRenderer::WorldBounds(Bounds& box) const {
    if (!sprite || sprite->pixelsPerUnit() <= 0) {
        return false;
    }
    Vector2 size = sprite->rect().size() / sprite->pixelsPerUnit();
    // The offset from the object's origin to the rectangle's middle. A 100 x 50 sprite at 100
    // pixels per unit with pivot (0, 0) has size (1, 0.5) and centre (0.5, 0.25); flipX mirrors it
    // about the pivot, to (-0.5, 0.25).
    Vector2 centre = (Vector2(0.5f, 0.5f) - sprite->pivot()) * size;
    centre.x = flipX ? -centre.x : centre.x;
    centre.y = flipY ? -centre.y : centre.y;
    Bounds local(Vector3(centre, 0), Vector3(size, 0));
    box = local.Transformed(transform()->localToWorldMatrix());
    return true;
}

} // namespace engine
