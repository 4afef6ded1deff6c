/*
 * Drives a house-ad widget from Update, which calls CheckInfoState either to poll for a first game
 * or to replace the shown one. CheckInfoState asks the subclass through the two virtual calls,
 * fills or clears the cards and restarts the timer. The waitToShow flag links the two, being set
 * while nothing is ready.
 */
#include "src/promo/PromotItem.h"

#include "engine/time/Time.h"

namespace parkgame {

void PromotItem::Describe(engine::TypeBuilder<PromotItem>& t) {
    t.field("itemRoot", &PromotItem::itemRoot)
        .field("updateBanenrTimeInterval", &PromotItem::updateBanenrTimeInterval)
        .field("detailItem", &PromotItem::detailItem)
        .field("additionDetailItems", &PromotItem::additionDetailItems)
        .op("CheckInfoState", &PromotItem::CheckInfoState)
        .op("Hide", static_cast<void (PromotItem::*)()>(&PromotItem::Hide));
}

void PromotItem::Update() {
    // This poll on every 30th frame runs even when a non-positive interval switches off the timed
    // refresh below.
    if (waitToShow && engine::Time::frameCount() % 30 == 0) {
        CheckInfoState();
        return;
    }
    if (updateBanenrTimeInterval <= 0) {
        return;
    }
    if (updateBanenrTimeLeft <= 0) {
        CheckInfoState();
    } else {
        updateBanenrTimeLeft -= engine::Time::unscaledDeltaTime();
    }
}

void PromotItem::CheckInfoState() {
    const bool ready = IsPromotInfoReady();
    if (ready) {
        // The game now on the main card goes along as cullItem, so that the new pick can leave it
        // out.
        DisplayInfo(GetPromotInfo(detailItem ? detailItem->gameInfo : nullptr));
        waitToShow = false;
    } else {
        waitToShow = true;
        DisplayInfo(nullptr);
    }
    updateBanenrTimeLeft = updateBanenrTimeInterval;
    PromotDetailFillItem::SetActive(itemRoot.get(), ready);
}

void PromotItem::DisplayInfo(const PromotGame& game) {
    DisplayInfo(detailItem.get(), game);
    for (const engine::Ref<PromotDetailFillItem>& card : additionDetailItems) {
        DisplayInfo(card.get(), game);
    }
}

void PromotItem::DisplayInfo(PromotDetailFillItem* card, const PromotGame& game) {
    if (card == nullptr) {
        return;
    }
    if (!game) {
        card->ClearInfo();
        return;
    }
    card->FillInfo(game);
    // Each filled card sends its own event: a main card with two additional ones reports three per
    // pick.
    card->SendDisplayedPromotEvent(true);
}

} // namespace parkgame
