/*
 * Switches four lists between two opposite looks: what belongs to the available look goes on while
 * the rest goes off, and the reverse. Components are handled one by one, game objects a list at a
 * time.
 */
#include "src/promo/PromotVideoPlayerStates.h"

#include "src/promo/PromotDetailFillItem.h"

namespace parkgame {

void PromotVideoPlayerStates::Describe(engine::TypeBuilder<PromotVideoPlayerStates>& t) {
    t.field("availableBehaviours", &PromotVideoPlayerStates::availableBehaviours)
        .field("unAvailableBehaviours", &PromotVideoPlayerStates::unAvailableBehaviours)
        .field("availableItems", &PromotVideoPlayerStates::availableItems)
        .field("unAvailableItems", &PromotVideoPlayerStates::unAvailableItems);
    t.op("SetTargetState", &PromotVideoPlayerStates::SetTargetState);
}

void PromotVideoPlayerStates::SetTargetState(bool available) {
    for (const engine::Ref<engine::Behaviour>& component : availableBehaviours) {
        PromotDetailFillItem::SetEnable(component.get(), available);
    }
    // The order matters for a component listed on both sides: the later call decides, so with
    // `available` true it is asked to be off.
    for (const engine::Ref<engine::Behaviour>& component : unAvailableBehaviours) {
        PromotDetailFillItem::SetEnable(component.get(), !available);
    }
    PromotDetailFillItem::SetActive(availableItems, available);
    PromotDetailFillItem::SetActive(unAvailableItems, !available);
}

} // namespace parkgame
