/*
 * Cuts a selector's results by the shared materials of renderers, and by the textures and shaders
 * of those materials. Each rule walks the same list and leaves less for the next: slot count
 * first, then materials, textures and shaders, with unwanted items removed before wanted ones are
 * required. The Contain functions test one renderer against one item, and the cull methods turn
 * their answers into removals.
 */
#include "src/tools/selector/SelectorRendererCondition.h"

#include <algorithm>

namespace parkgame {

namespace {

// Taking the list by reference keeps a temporary one alive until the call ends. An empty list
// gives false.
template <class Item, class Test> bool AnyOf(const std::vector<Item>& list, Test test) {
    return std::any_of(list.begin(), list.end(), test);
}

} // namespace

void SelectorRendererCondition::Describe(engine::TypeBuilder<SelectorRendererCondition>& t) {
    t.field("exceptMaterials", &SelectorRendererCondition::exceptMaterials)
        .field("expectMaterials", &SelectorRendererCondition::expectMaterials)
        .field("exceptTextures", &SelectorRendererCondition::exceptTextures)
        .field("expectTextures", &SelectorRendererCondition::expectTextures)
        .field("exceptShaders", &SelectorRendererCondition::exceptShaders)
        .field("expectShaders", &SelectorRendererCondition::expectShaders)
        .field("requireSingleMatetrial", &SelectorRendererCondition::requireSingleMatetrial)
        .field("requireMultiMatetrial", &SelectorRendererCondition::requireMultiMatetrial)
        .field("texturePropertyName", &SelectorRendererCondition::texturePropertyName);
}

void SelectorRendererCondition::Reset() {
    // The selector has to be bound before its type can be set to renderers.
    SelectorCondition::Reset();
    SetTargetType(engine::Renderer::StaticType());
}

void SelectorRendererCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    CullMaterialArrayLength();
    for (const auto& material : exceptMaterials) {
        CullObjectByExceptMaterial(material);
    }
    // An empty wanted list means no rule; without the check it would remove every result. The
    // texture and shader lists below are guarded for the same reason.
    if (!expectMaterials.empty()) {
        CullObjectByExpectMaterial(expectMaterials);
    }
    for (const auto& texture : exceptTextures) {
        // All texture rules look at the one property named by `texturePropertyName`; textures in
        // other properties of a material are not seen.
        CullObjectByExceptTexture(texturePropertyName, texture);
    }
    if (!expectTextures.empty()) {
        CullObjectByExpectTexture(texturePropertyName, expectTextures);
    }
    for (const auto& shader : exceptShaders) {
        CullObjectByExceptShader(shader);
    }
    if (!expectShaders.empty()) {
        CullObjectByExpectShader(expectShaders);
    }
}

void SelectorRendererCondition::CullMaterialArrayLength() {
    // Equal flags, both off or both on, set no rule on the slot count.
    if (requireSingleMatetrial == requireMultiMatetrial) {
        return;
    }
    RemoveWhere<engine::Renderer>([this](const engine::Renderer& renderer) {
        // Counts slots rather than distinct materials, so the same material used twice counts as
        // two, and an empty slot counts as well.
        const std::size_t slots = renderer.sharedMaterials().size();
        // A renderer with no slots passes the single rule and fails the multi rule.
        return requireSingleMatetrial ? slots > 1 : slots <= 1;
    });
}

void SelectorRendererCondition::CullObjectByExceptMaterial(const std::shared_ptr<engine::Material>& material) {
    // One matching slot is enough to remove the renderer, whatever its other slots hold.
    RemoveWhere<engine::Renderer>(
        [&](const engine::Renderer& renderer) { return ContainTargetMaterial(renderer, material); });
}

void SelectorRendererCondition::CullObjectByExpectMaterial(const std::vector<std::shared_ptr<engine::Material>>& list) {
    KeepWhere<engine::Renderer>([&](const engine::Renderer& renderer) {
        // One slot holding one of the listed materials is enough; the renderer need not hold them
        // all. Results that are not renderers are dropped.
        return AnyOf(list, [&](const auto& material) { return ContainTargetMaterial(renderer, material); });
    });
}

void SelectorRendererCondition::CullObjectByExceptTexture(const std::string& propertyName,
                                                          const std::shared_ptr<engine::Texture>& texture) {
    RemoveWhere<engine::Renderer>(
        [&](const engine::Renderer& renderer) { return ContainTargetTexture(renderer, propertyName, texture); });
}

void SelectorRendererCondition::CullObjectByExpectTexture(const std::string& propertyName,
                                                          const std::vector<std::shared_ptr<engine::Texture>>& list) {
    KeepWhere<engine::Renderer>([&](const engine::Renderer& renderer) {
        // The wanted texture may sit in any slot, so a renderer with materials A and B stays when
        // only B uses it.
        return AnyOf(list, [&](const auto& texture) { return ContainTargetTexture(renderer, propertyName, texture); });
    });
}

void SelectorRendererCondition::CullObjectByExceptShader(const std::shared_ptr<engine::Shader>& shader) {
    RemoveWhere<engine::Renderer>(
        [&](const engine::Renderer& renderer) { return ContainTargetShader(renderer, shader); });
}

void SelectorRendererCondition::CullObjectByExpectShader(const std::vector<std::shared_ptr<engine::Shader>>& list) {
    KeepWhere<engine::Renderer>([&](const engine::Renderer& renderer) {
        // A renderer stays when at least one of its materials uses a listed shader, even if the
        // others use different ones.
        return AnyOf(list, [&](const auto& shader) { return ContainTargetShader(renderer, shader); });
    });
}

bool SelectorRendererCondition::ContainTargetMaterial(const engine::Renderer& renderer,
                                                      const std::shared_ptr<engine::Material>& material) {
    // Compares pointers, so a null material matches an empty slot.
    return AnyOf(renderer.sharedMaterials(), [&](const auto& slot) { return slot == material; });
}

bool SelectorRendererCondition::ContainTargetTexture(const engine::Renderer& renderer, const std::string& propertyName,
                                                     const std::shared_ptr<engine::Texture>& texture) {
    // Empty slots are skipped before the material is read and so never match, not even a null
    // texture. A null texture does match a material whose GetTexture gives null.
    return AnyOf(renderer.sharedMaterials(),
                 [&](const auto& slot) { return slot && slot->GetTexture(propertyName) == texture; });
}

bool SelectorRendererCondition::ContainTargetShader(const engine::Renderer& renderer,
                                                    const std::shared_ptr<engine::Shader>& shader) {
    // The check on `slot` guards the call, so a renderer whose slots are all empty matches no
    // shader: unwanted shaders leave it in, wanted ones remove it.
    return AnyOf(renderer.sharedMaterials(), [&](const auto& slot) { return slot && slot->shader() == shader; });
}

} // namespace parkgame
