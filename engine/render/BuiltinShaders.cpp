/*
 * Turns a material into the function that colours each pixel, and registers the built-in shaders
 * under their names. The entries differ mainly in whether a tint and the vertex colours multiply
 * the texture, and in whether the result is blended. The material's values are copied when the
 * function is made, so a later change to the material shows only once a new function is made from
 * it.
 */
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

// The shaders every build has. Materials in data name them; other folders add their own through
// ShaderRegistration.

namespace engine {

namespace {

const ShaderProperty kMainTextureProperty{"_MainTex", ShaderPropertyType::Texture, {}};
const ShaderProperty kWhiteColorProperty{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}};

// The main texture with its scale and offset, times a tint, times the vertex colours when asked.
PixelFunction MainTexture(const Material& material, Color tint, bool useVertexColor) {
    // The returned function shares ownership of the texture, so the texture stays alive for as
    // long as the function is kept.
    std::shared_ptr<Texture> texture = material.mainTexture();
    Vector2 scale = material.mainTextureScale();
    Vector2 offset = material.mainTextureOffset();
    return [texture, scale, offset, tint, useVertexColor](const Fragment& fragment) {
        // Scale comes before offset: with scale 2 and offset 0.25, a coordinate of 0.5 samples at
        // 1.25.
        Color color = Shader::SampleOrWhite(texture.get(), fragment.uv * scale + offset) * tint;
        return useVertexColor ? color * fragment.color : color;
    };
}

PixelFunction Untinted(const Material& material) {
    return MainTexture(material, Color::white(), false);
}

PixelFunction Tinted(const Material& material) {
    return MainTexture(material, material.color(), false);
}

PixelFunction SpriteColors(const Material& material) {
    return MainTexture(material, material.color(), true);
}

PixelFunction SolidColor(const Material& material) {
    Color color = material.color();
    return [color](const Fragment&) { return color; };
}

const ShaderRegistration unlitTexture({"Unlit/Texture", {kMainTextureProperty}, Untinted});
const ShaderRegistration
    unlitTransparent({"Unlit/Transparent", {kMainTextureProperty}, Untinted, BlendMode::AlphaBlend});
const ShaderRegistration unlitColor({"Unlit/Color", {kWhiteColorProperty}, SolidColor});
const ShaderRegistration blitCopy({"Hidden/BlitCopy", {kMainTextureProperty}, Untinted});
const ShaderRegistration
    sprites({"Sprites/Default", {kMainTextureProperty, kWhiteColorProperty}, SpriteColors, BlendMode::AlphaBlend});
// Draws unlit, as texture times colour; `_Glossiness` and `_Metallic` are properties that Tinted
// does not read.
const ShaderRegistration standard({"Standard",
                                   {kMainTextureProperty,
                                    kWhiteColorProperty,
                                    {"_Glossiness", ShaderPropertyType::Float, {0.5f, 0, 0, 0}},
                                    {"_Metallic", ShaderPropertyType::Float, {}}},
                                   Tinted});

} // namespace

} // namespace engine
