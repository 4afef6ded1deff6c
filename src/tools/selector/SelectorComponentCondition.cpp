/*
 * Cuts a selector's results by whether each result's own object carries a component of the named
 * type. Reset binds the selector and sets it to search for transforms.
 */
#include "src/tools/selector/SelectorComponentCondition.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void SelectorComponentCondition::Describe(engine::TypeBuilder<SelectorComponentCondition>& t) {
    t.field("targetComponentName", &SelectorComponentCondition::targetComponentName)
        .field("expectComponent", &SelectorComponentCondition::expectComponent);
}

void SelectorComponentCondition::Reset() {
    // The base must bind the selector first, because SetTargetType does nothing without one.
    SelectorCondition::Reset();
    SetTargetType(engine::Transform::StaticType());
}

void SelectorComponentCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    RemoveWhere<engine::Component>([&](const engine::Component& result) {
        return !CheckComponentWithRequire(result.transform(), targetComponentName, expectComponent);
    });
}

bool SelectorComponentCondition::CheckComponentWithRequire(const engine::Transform* target,
                                                           std::string_view componentName, bool requireFlag) const {
    // A null target counts as lacking the component, so it passes when `requireFlag` is false.
    const bool has = target != nullptr && target->gameObject()->GetComponent(componentName) != nullptr;
    return has == requireFlag;
}

} // namespace parkgame
