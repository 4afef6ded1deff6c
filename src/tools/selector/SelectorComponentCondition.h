#pragma once

#include <string>
#include <string_view>

#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Keeps the results whose object has (or, without `expectComponent`, lacks) a component of a type.
class SelectorComponentCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorComponentCondition, SelectorCondition)
public:
    std::string targetComponentName = "Collider";
    bool expectComponent = false;

    static void Describe(engine::TypeBuilder<SelectorComponentCondition>& t);

    void Reset() override;
    void CullResult() override;
    bool CheckComponentWithRequire(const engine::Transform* target, std::string_view componentName,
                                   bool requireFlag) const;
};

} // namespace parkgame
