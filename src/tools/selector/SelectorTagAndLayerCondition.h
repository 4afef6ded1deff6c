#pragma once

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Culls by the tags (a word of the tag, case-sensitive) and layers of the results' objects.
class SelectorTagAndLayerCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorTagAndLayerCondition, SelectorCondition)
public:
    std::vector<std::string> exceptTags;
    std::vector<std::string> expectTags;
    engine::LayerMask exceptLayers;
    engine::LayerMask expectLayers;

    static void Describe(engine::TypeBuilder<SelectorTagAndLayerCondition>& t);

    void CullResult() override;
    void CullObjectByExceptTag(const std::string& tag);
    void CullObjectByExpectTag(const std::vector<std::string>& list);
    void CullObjectByExceptLayer(engine::LayerMask mask);
    void CullObjectByExpectLayer(engine::LayerMask mask);
};

} // namespace parkgame
