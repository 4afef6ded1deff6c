/*
 * Declares the link between a Loading and an ImageSlot, both registered as fields in Describe.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "src/shell/Loading.h"
#include "src/ui/ImageSlot.h"

namespace parkgame {

// Shows the loading scene's progress in a gauge.
class LoadingSlot : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingSlot, engine::Behaviour)
public:
    // Either reference may be empty: Update then leaves the gauge alone, and Start needs only
    // `targetSlot`.
    engine::Ref<Loading> targetLoading;
    engine::Ref<ImageSlot> targetSlot;

    static void Describe(engine::TypeBuilder<LoadingSlot>& t) {
        t.field("targetLoading", &LoadingSlot::targetLoading).field("targetSlot", &LoadingSlot::targetSlot);
    }

    void Start() override;
    void Update() override;
};

} // namespace parkgame
