#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace parkgame {

// Shakes the scale of its items one after another, each `itemDelayOffset` seconds after the one before.
class ShakeItem : public engine::Behaviour {
    ENGINE_COMPONENT(ShakeItem, engine::Behaviour)
public:
    float duration = 1;
    float strength = 1;
    int vibrato = 10;
    float randomness = 90;
    float shakeDelay = 0;
    float itemDelayOffset = 0.25f;
    std::vector<engine::Ref<engine::Transform>> items;

    static void Describe(engine::TypeBuilder<ShakeItem>& t);

    void ShakeItems();
    void ResetItems();
};

} // namespace parkgame
