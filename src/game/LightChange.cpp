/*
 * Cycles the colour of the Light on the same object through red, green and blue without end; an
 * object without a Light is left alone.
 */
#include "src/game/LightChange.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/Tweens.h"

namespace parkgame {

void LightChange::Start() {
    engine::Ref<engine::Light> light(GetComponent<engine::Light>());
    if (!light) {
        return;
    }
    // Builds one half-second colour tween. Getter and setter check the handle each time, since the
    // light may be destroyed while the tween runs.
    auto to = [light](engine::Color colour) {
        return tween::To([light] { return light ? light->color : engine::Color::clear(); },
                         [light](engine::Color value) {
                             if (light) {
                                 light->color = value;
                             }
                         },
                         colour, 0.5f)
            .SetTarget(light);
    };
    // Three steps make a 1.5 second pass, which Yoyo then plays backwards, so the colour never
    // jumps from blue to red.
    tween::NewSequence()
        .Append(to(engine::Color::red()))
        .Append(to(engine::Color::green()))
        .Append(to(engine::Color::blue()))
        .SetLoops(-1, tween::LoopType::Yoyo)
        .SetTarget(this);
}

} // namespace parkgame
