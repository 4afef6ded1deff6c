/*
 * Swaps materials on the renderers in a selector's results, which it reaches through a renderer
 * condition. It neither searches nor culls, so the selection has to be made beforehand.
 */
#include "src/tools/selector/MaterialReplace.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace parkgame {

void MaterialReplace::Describe(engine::TypeBuilder<MaterialReplace>& t) {
    t.field("oldMaterials", &MaterialReplace::oldMaterials)
        .field("newMaterials", &MaterialReplace::newMaterials)
        .field("selector", &MaterialReplace::selector);
    t.op("Replace", &MaterialReplace::Replace);
}

void MaterialReplace::Reset() {
    selector = GetComponent<SelectorRendererCondition>();
}

void MaterialReplace::Replace() {
    if (!selector || !selector->targetSelector) {
        return;
    }
    // Old and new materials are matched by index; with three old and two new ones, the third old
    // one is ignored.
    const std::size_t pairs = std::min(oldMaterials.size(), newMaterials.size());
    for (const auto& result : selector->targetSelector->results) {
        auto* renderer = result ? engine::detail::ComponentAs<engine::Renderer>(result.get()) : nullptr;
        if (renderer == nullptr) {
            continue;
        }
        // The pairs edit a local copy, and the renderer gets the outcome once, after the last
        // pair.
        auto materials = renderer->sharedMaterials();
        for (std::size_t index = 0; index < pairs; ++index) {
            ReplaceMaterial(materials, oldMaterials[index], newMaterials[index]);
        }
        renderer->setSharedMaterials(std::move(materials));
    }
}

void MaterialReplace::ReplaceMaterial(std::vector<std::shared_ptr<engine::Material>>& materials,
                                      const std::shared_ptr<engine::Material>& oldMaterial,
                                      const std::shared_ptr<engine::Material>& newMaterial) {
    // Compares pointers and changes every matching slot, so a null old material fills empty slots.
    // Neither reference may point into `materials`, since its elements are overwritten during the
    // walk.
    std::replace(materials.begin(), materials.end(), oldMaterial, newMaterial);
}

} // namespace parkgame
