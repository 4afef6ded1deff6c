/*
 * Runs both BriskenMethod look-ups from its own object with the same type name and inactive flag,
 * at start and again through the GetComponentList operation, and keeps the results in its fields.
 */
#include "src/tools/scripts/DemoScript1.h"

#include "engine/log/Debug.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"

namespace parkgame {

using BriskenMethodLibrary::BriskenMethod;

void DemoScript1::Describe(engine::TypeBuilder<DemoScript1>& t) {
    t.field("includeInactive", &DemoScript1::includeInactive)
        .field("targetTypeName", &DemoScript1::targetTypeName)
        .field("list", &DemoScript1::list)
        .field("current", &DemoScript1::current);
    t.op("GetComponentList", &DemoScript1::GetComponentList);
}

void DemoScript1::GetComponentList() {
    current = BriskenMethod::GetComponentInChildren(gameObject(), targetTypeName, includeInactive);
    // Cleared first, so that a repeated run replaces the earlier finds instead of adding to them.
    list.clear();
    for (engine::Component* found :
         BriskenMethod::GetComponentsInChildren(gameObject(), targetTypeName, includeInactive)) {
        list.emplace_back(found);
    }
}

} // namespace parkgame
