/*
 * Cuts a selector's results by object names, ignoring case. The parent rule runs first, then
 * unwanted and wanted words are tested on the object's own name. The rules work on results of any
 * component type, and the selector's type name is left as it is, since Reset is not overridden.
 */
#include "src/tools/selector/SelectorNameCondition.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Case.h"

namespace parkgame {

namespace {

using engine::text::ContainsUpperInvariant;
using engine::text::ToUpperInvariant;

// Capitals are made once per cull step, so the walk over the results does not convert the words
// again for each name.
std::vector<std::string> Upper(const std::vector<std::string>& words) {
    std::vector<std::string> upper;
    upper.reserve(words.size());
    for (const std::string& word : words) {
        upper.push_back(ToUpperInvariant(word));
    }
    return upper;
}

// Whether the name, ignoring case, holds one of the words (given in capitals).
bool HoldsAnyWord(std::string_view name, const std::vector<std::string>& upperWords) {
    return std::any_of(upperWords.begin(), upperWords.end(),
                       [&](const std::string& word) { return ContainsUpperInvariant(name, word); });
}

} // namespace

void SelectorNameCondition::Describe(engine::TypeBuilder<SelectorNameCondition>& t) {
    t.field("parentKeyWords", &SelectorNameCondition::parentKeyWords)
        .field("selfExceptWords", &SelectorNameCondition::selfExceptWords)
        .field("selfExpectWords", &SelectorNameCondition::selfExpectWords);
}

void SelectorNameCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    // Without this check an empty list would remove every result that has a parent, as no word
    // could match.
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
    const std::vector<std::string> words = Upper(list);
    RemoveWhere<engine::Component>([&](const engine::Component& result) {
        const engine::Transform* parent = result.transform()->parent();
        // With the key word "tree", a result under "Old_Trees" stays and one under "Rocks" goes.
        // Only the direct parent is looked at, not higher ancestors.
        return parent != nullptr && !HoldsAnyWord(parent->name(), words);
    });
}

void SelectorNameCondition::CullObjectByExceptSelfName(const std::string& word) {
    // An empty word sets no rule and removes nothing.
    if (word.empty()) {
        return;
    }
    const std::string upper = ToUpperInvariant(word);
    RemoveWhere<engine::Component>(
        [&](const engine::Component& result) { return ContainsUpperInvariant(result.gameObject()->name(), upper); });
}

void SelectorNameCondition::CullObjectByExpectSelfName(const std::vector<std::string>& list) {
    const std::vector<std::string> words = Upper(list);
    // One of the words is enough to keep a result.
    KeepWhere<engine::Component>(
        [&](const engine::Component& result) { return HoldsAnyWord(result.gameObject()->name(), words); });
}

} // namespace parkgame
