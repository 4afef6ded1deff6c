/*
 * Marks the world position plus offset, which is added unrotated along the world axes.
 */
#include "src/tools/transform/ZomaPaintItem.h"

#include "engine/core/Transform.h"

namespace parkgame {

void ZomaPaintItem::OnDrawGizmosSelected() {
    Gizmos::setColor(engine::Color::red());
    Gizmos::DrawSphere(transform()->position() + offset, 0.1f);
}

} // namespace parkgame
