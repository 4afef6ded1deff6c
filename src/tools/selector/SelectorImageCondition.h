/*
 * Declares a condition that narrows a selector's results to images with, or without, given
 * sprites.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Culls UI images by their sprite.
class SelectorImageCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorImageCondition, SelectorCondition)
public:
    // Images showing one of these are removed; results of other types stay.
    std::vector<std::shared_ptr<engine::Sprite>> exceptSprites;
    // When not empty, only images showing one of these stay.
    std::vector<std::shared_ptr<engine::Sprite>> expectSprites;

    static void Describe(engine::TypeBuilder<SelectorImageCondition>& t);

    void Reset() override;
    void CullResult() override;
    void CullObjectByExceptSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void CullObjectByExpectSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list);
};

} // namespace parkgame
