#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Settings shared by everything under an object: an alpha that multiplies down the hierarchy,
// whether controls react, and whether pointer events find the graphics. Groups higher up count
// too, up to a group that ignores its parents.
class CanvasGroup : public Behaviour {
    ENGINE_COMPONENT(CanvasGroup, Behaviour)
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups of this object and its parents give it.
    static float EffectiveAlpha(const Transform& at);
    static bool EffectiveInteractable(const Transform& at);
    static bool EffectiveBlocksRaycasts(const Transform& at);
};

} // namespace engine
