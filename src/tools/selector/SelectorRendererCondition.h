/*
 * Declares a selector step that judges renderers in the results by what their materials use. The
 * settings come in pairs: an except list names what a result must not use, an expect list what it
 * should use. The except steps take one item per call, while the expect steps take a whole list.
 * The static tests look at one renderer and one item, so they need no component.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Culls renderers by their shared materials: how many slots, which materials, the textures under one
// property and the shaders they use.
class SelectorRendererCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorRendererCondition, SelectorCondition)
public:
    // The lists share ownership, so an asset named here stays alive at least as long as the
    // component lists it.
    std::vector<std::shared_ptr<engine::Material>> exceptMaterials;
    std::vector<std::shared_ptr<engine::Material>> expectMaterials;
    std::vector<std::shared_ptr<engine::Texture>> exceptTextures;
    std::vector<std::shared_ptr<engine::Texture>> expectTextures;
    std::vector<std::shared_ptr<engine::Shader>> exceptShaders;
    std::vector<std::shared_ptr<engine::Shader>> expectShaders;
    // Both switches start off, so a new component demands neither kind of slot count.
    bool requireSingleMatetrial = false;
    bool requireMultiMatetrial = false;
    // The static ContainTargetTexture cannot read this field, which is why it gets the property
    // name as a parameter.
    std::string texturePropertyName = "_MainTex";

    static void Describe(engine::TypeBuilder<SelectorRendererCondition>& t);

    void Reset() override;
    void CullResult() override;
    void CullMaterialArrayLength();
    void CullObjectByExceptMaterial(const std::shared_ptr<engine::Material>& material);
    void CullObjectByExpectMaterial(const std::vector<std::shared_ptr<engine::Material>>& list);
    void CullObjectByExceptTexture(const std::string& propertyName, const std::shared_ptr<engine::Texture>& texture);
    void CullObjectByExpectTexture(const std::string& propertyName,
                                   const std::vector<std::shared_ptr<engine::Texture>>& list);
    void CullObjectByExceptShader(const std::shared_ptr<engine::Shader>& shader);
    void CullObjectByExpectShader(const std::vector<std::shared_ptr<engine::Shader>>& list);

    // Empty slots take part: a missing material matches an empty slot.
    static bool ContainTargetMaterial(const engine::Renderer& renderer,
                                      const std::shared_ptr<engine::Material>& material);
    static bool ContainTargetTexture(const engine::Renderer& renderer, const std::string& propertyName,
                                     const std::shared_ptr<engine::Texture>& texture);
    static bool ContainTargetShader(const engine::Renderer& renderer, const std::shared_ptr<engine::Shader>& shader);
};

} // namespace parkgame
