/*
 * Cuts a selector's results by the sprites of UI images, first removing unwanted sprites and then
 * keeping only wanted ones. A sprite in both lists is therefore removed.
 */
#include "src/tools/selector/SelectorImageCondition.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace parkgame {

void SelectorImageCondition::Describe(engine::TypeBuilder<SelectorImageCondition>& t) {
    t.field("exceptSprites", &SelectorImageCondition::exceptSprites)
        .field("expectSprites", &SelectorImageCondition::expectSprites);
}

void SelectorImageCondition::Reset() {
    SelectorCondition::Reset();
    SetTargetType(engine::Image::StaticType());
}

void SelectorImageCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    for (const auto& sprite : exceptSprites) {
        CullObjectByExceptSprite(sprite);
    }
    // An empty list means no rule; passed on, it would remove every result.
    if (!expectSprites.empty()) {
        CullObjectByExpectSprite(expectSprites);
    }
}

void SelectorImageCondition::CullObjectByExceptSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    // Sprites are compared by pointer, so a null entry removes images without a sprite.
    RemoveWhere<engine::Image>([&](const engine::Image& image) { return image.sprite() == sprite; });
}

void SelectorImageCondition::CullObjectByExpectSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list) {
    // Unlike the removal above, this also drops results that are not images.
    KeepWhere<engine::Image>(
        [&](const engine::Image& image) { return std::find(list.begin(), list.end(), image.sprite()) != list.end(); });
}

} // namespace parkgame
