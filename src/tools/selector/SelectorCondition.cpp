/*
 * Holds the steps that selection conditions share: binding a selector, searching again, dropping
 * dead results and testing words. Derived classes override CullResult. All cuts act on the
 * selector's own list, so conditions bound to one selector narrow it in turn.
 */
#include "src/tools/selector/SelectorCondition.h"

#include "engine/core/GameObject.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

namespace parkgame {

void SelectorCondition::Describe(engine::TypeBuilder<SelectorCondition>& t) {
    t.field("targetSelector", &SelectorCondition::targetSelector);
    t.op("CullResultWithResearch", &SelectorCondition::CullResultWithResearch)
        .op("CullResult", &SelectorCondition::CullResult);
}

void SelectorCondition::Reset() {
    targetSelector = GetComponent<GameObjectSelector>();
}

void SelectorCondition::CullResultWithResearch() {
    if (!targetSelector) {
        return;
    }
    // The search refills the list, which also discards cuts made earlier by other conditions.
    targetSelector->SearchType();
    CullResult();
}

bool SelectorCondition::CleanResults() {
    if (!targetSelector) {
        return false;
    }
    BriskenMethodLibrary::BriskenMethod::ClearNullItem(targetSelector->results);
    return true;
}

void SelectorCondition::SetTargetType(const engine::TypeInfo& type) {
    if (targetSelector) {
        targetSelector->targetTypeName = type.name();
    }
}

bool SelectorCondition::ContainsAnyWord(std::string_view text, const std::vector<std::string>& words) {
    // An empty word list gives false, but an empty word inside the list is found in every text.
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return ContainsWord(text, word); });
}

} // namespace parkgame
