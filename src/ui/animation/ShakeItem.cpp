/*
 * ShakeItems first puts the items back to rest through ResetItems, then gives each present item
 * its own delayed scale shake.
 */
#include "src/ui/animation/ShakeItem.h"

#include "engine/core/Vectors.h"
#include "packages/tween/ScaleShakes.h"
#include "packages/tween/Tweens.h"

namespace parkgame {

void ShakeItem::Describe(engine::TypeBuilder<ShakeItem>& t) {
    t.field("duration", &ShakeItem::duration)
        .field("strength", &ShakeItem::strength)
        .field("vibrato", &ShakeItem::vibrato)
        .field("randomness", &ShakeItem::randomness)
        .field("shakeDelay", &ShakeItem::shakeDelay)
        .field("itemDelayOffset", &ShakeItem::itemDelayOffset)
        .field("items", &ShakeItem::items)
        .op("ShakeItems", &ShakeItem::ShakeItems)
        .op("ResetItems", &ShakeItem::ResetItems);
}

void ShakeItem::ShakeItems() {
    // Without this, an item caught in mid-shake would start the new shake from a distorted scale.
    ResetItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) {
            continue;
        }
        // The delay follows the list index: with the defaults, item 2 waits 0 + 0.25 * 2 = 0.5
        // seconds. An empty slot still takes up its turn.
        tween::ShakeScale(items[i].get(), duration, strength, vibrato, randomness)
            .SetDelay(shakeDelay + itemDelayOffset * static_cast<float>(i));
    }
}

void ShakeItem::ResetItems() {
    for (const engine::Ref<engine::Transform>& item : items) {
        if (!item) {
            continue;
        }
        tween::Kill(item.get());
        item->setLocalScale(engine::Vectors::one());
    }
}

} // namespace parkgame
