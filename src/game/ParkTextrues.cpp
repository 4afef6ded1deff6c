/*
 * Tints the material at the start, then advances its texture offset by speed times the frame time.
 * The offset keeps counting even while there is no renderer or material to receive it.
 */
#include "src/game/ParkTextrues.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace parkgame {

void ParkTextrues::Describe(engine::TypeBuilder<ParkTextrues>& t) {
    t.field("color", &ParkTextrues::color).field("speed", &ParkTextrues::speed).field("vec", &ParkTextrues::vec);
}

void ParkTextrues::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>(); renderer != nullptr && renderer->material()) {
        renderer->material()->SetColor("_TintColor", color);
    }
}

void ParkTextrues::Update() {
    vec.x += speed * engine::Time::deltaTime();
    // Keeps the offset bounded: 0.99 plus 0.02 passes 1 and starts again at 0.
    if (vec.x > 1) {
        vec.x = 0;
    }
    if (auto* renderer = GetComponent<engine::Renderer>(); renderer != nullptr && renderer->material()) {
        renderer->material()->SetTextureOffset("_MainTex", vec);
    }
}

} // namespace parkgame
