#pragma once

#include <string>
#include <vector>

#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Culls by the names of the results' objects and of their parents, ignoring case.
class SelectorNameCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorNameCondition, SelectorCondition)
public:
    std::vector<std::string> parentKeyWords;
    std::vector<std::string> selfExceptWords;
    std::vector<std::string> selfExpectWords;

    static void Describe(engine::TypeBuilder<SelectorNameCondition>& t);

    void CullResult() override;
    // A result without a parent stays; another stays when its parent's name holds one of the words.
    void CullObjectByParentName(const std::vector<std::string>& list);
    void CullObjectByExceptSelfName(const std::string& word);
    void CullObjectByExpectSelfName(const std::vector<std::string>& list);
};

} // namespace parkgame
