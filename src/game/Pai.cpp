/*
 * Starts an endless yoyo tween on the renderer's material colour, eased at both ends; without a
 * renderer or material it does nothing.
 */
#include "src/game/Pai.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "packages/tween/RenderTweens.h"

namespace parkgame {

void Pai::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr || !renderer->material()) {
        return;
    }
    tween::ChangeColor(renderer->material(), engine::Color::white() * 0.5f, 0.8f)
        .SetLoops(-1, tween::LoopType::Yoyo)
        .SetEase(tween::Ease::InOutSine);
}

} // namespace parkgame
