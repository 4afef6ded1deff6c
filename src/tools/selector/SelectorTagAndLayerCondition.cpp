/*
 * Narrows the selector's results by tag and by layer. CullResult runs up to four steps over the
 * same results: excluded tags, wanted tags, excluded layers, wanted layers. The steps only remove,
 * so a result has to pass each one that is set, and a result that matches both an except and an
 * expect setting is gone.
 */
#include "src/tools/selector/SelectorTagAndLayerCondition.h"

#include "engine/core/GameObject.h"

namespace parkgame {

using BriskenMethodLibrary::BriskenMethod;

void SelectorTagAndLayerCondition::Describe(engine::TypeBuilder<SelectorTagAndLayerCondition>& t) {
    t.field("exceptTags", &SelectorTagAndLayerCondition::exceptTags)
        .field("expectTags", &SelectorTagAndLayerCondition::expectTags)
        .field("exceptLayers", &SelectorTagAndLayerCondition::exceptLayers)
        .field("expectLayers", &SelectorTagAndLayerCondition::expectLayers);
}

void SelectorTagAndLayerCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    for (const auto& tag : exceptTags) {
        CullObjectByExceptTag(tag);
    }
    if (!expectTags.empty()) {
        CullObjectByExpectTag(expectTags);
    }
    if (exceptLayers != 0) {
        CullObjectByExceptLayer(exceptLayers);
    }
    // A mask of 0 names no layer, so here it stands for no demand; run as a filter it would ask
    // for a layer that no object is on.
    if (expectLayers != 0) {
        CullObjectByExpectLayer(expectLayers);
    }
}

void SelectorTagAndLayerCondition::CullObjectByExceptTag(const std::string& tag) {
    // An empty entry is skipped, so a list row left blank removes nothing.
    if (tag.empty()) {
        return;
    }
    RemoveWhere<engine::Component>([&](const engine::Component& result) { return ContainsWord(result.tag(), tag); });
}

void SelectorTagAndLayerCondition::CullObjectByExpectTag(const std::vector<std::string>& list) {
    KeepWhere<engine::Component>([&](const engine::Component& result) { return ContainsAnyWord(result.tag(), list); });
}

void SelectorTagAndLayerCondition::CullObjectByExceptLayer(engine::LayerMask mask) {
    RemoveWhere<engine::Component>(
        [&](const engine::Component& result) { return BriskenMethod::IsInLayerMask(result.gameObject(), mask); });
}

void SelectorTagAndLayerCondition::CullObjectByExpectLayer(engine::LayerMask mask) {
    KeepWhere<engine::Component>(
        [&](const engine::Component& result) { return BriskenMethod::IsInLayerMask(result.gameObject(), mask); });
}

} // namespace parkgame
