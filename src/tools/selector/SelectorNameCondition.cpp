#include "src/tools/selector/SelectorNameCondition.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void SelectorNameCondition::Describe(engine::TypeBuilder<SelectorNameCondition>& t) {
    t.field("parentKeyWords", &SelectorNameCondition::parentKeyWords)
        .field("selfExceptWords", &SelectorNameCondition::selfExceptWords)
        .field("selfExpectWords", &SelectorNameCondition::selfExpectWords);
}

void SelectorNameCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    if (!parentKeyWords.empty()) {
        CullObjectByParentName(parentKeyWords);
    }
    for (const auto& word : selfExceptWords) {
        CullObjectByExceptSelfName(word);
    }
    if (!selfExpectWords.empty()) {
        CullObjectByExpectSelfName(selfExpectWords);
    }
}

void SelectorNameCondition::CullObjectByParentName(const std::vector<std::string>& list) {
    RemoveWhere<engine::Component>([&](const engine::Component& result) {
        const engine::Transform* parent = result.transform()->parent();
        return parent != nullptr && !ContainsAnyWord(parent->name(), list, true);
    });
}

void SelectorNameCondition::CullObjectByExceptSelfName(const std::string& word) {
    if (word.empty()) {
        return;
    }
    RemoveWhere<engine::Component>(
        [&](const engine::Component& result) { return ContainsWord(result.gameObject()->name(), word, true); });
}

void SelectorNameCondition::CullObjectByExpectSelfName(const std::vector<std::string>& list) {
    KeepWhere<engine::Component>(
        [&](const engine::Component& result) { return ContainsAnyWord(result.gameObject()->name(), list, true); });
}

} // namespace parkgame
