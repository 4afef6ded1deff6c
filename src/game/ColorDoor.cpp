/*
 * Starts an endless colour sequence on the renderer's material, and does nothing if there is no
 * renderer or material.
 */
#include "src/game/ColorDoor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "packages/tween/RenderTweens.h"
#include "packages/tween/Sequence.h"

namespace parkgame {

void ColorDoor::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr || !renderer->material()) {
        return;
    }
    auto material = renderer->material();
    // One pass takes 3 × 0.3 = 0.9 s, and -1 repeats it without end. The target links the sequence
    // to this component.
    tween::NewSequence()
        .Append(tween::ChangeColor(material, engine::Color::red() * 0.5f, 0.3f))
        .Append(tween::ChangeColor(material, engine::Color::green() * 0.5f, 0.3f))
        .Append(tween::ChangeColor(material, engine::Color::yellow() * 0.5f, 0.3f))
        .SetEase(tween::Ease::Linear)
        .SetLoops(-1, tween::LoopType::Restart)
        .SetTarget(this);
}

} // namespace parkgame
