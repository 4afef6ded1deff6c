#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "src/tools/selector/SelectorRendererCondition.h"

namespace parkgame {

// Swaps shared materials, pair by pair, on the renderers a renderer condition's selector holds.
class MaterialReplace : public engine::Behaviour {
    ENGINE_COMPONENT(MaterialReplace, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::Material>> oldMaterials;
    std::vector<std::shared_ptr<engine::Material>> newMaterials;
    engine::Ref<SelectorRendererCondition> selector;

    static void Describe(engine::TypeBuilder<MaterialReplace>& t);

    void Reset() override;
    // Works on the results as they stand; pairs apply in order, so a later pair replaces what an
    // earlier one put in. Results that are not renderers are left alone, and only whole pairs count.
    void Replace();
    static void ReplaceMaterial(std::vector<std::shared_ptr<engine::Material>>& materials,
                                const std::shared_ptr<engine::Material>& oldMaterial,
                                const std::shared_ptr<engine::Material>& newMaterial);
};

} // namespace parkgame
