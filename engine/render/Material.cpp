/*
 * Stores a material's property values and hands them to drawing. Textures, vectors and floats sit
 * in separate tables keyed by name; colours go through the vector functions and ints through the
 * float ones. The vector and float getters look in the material's own table first, then at the
 * shader's declared default, and end at zero, while the texture getters never ask the shader.
 * SetPass checks the shader and the pass number, then lets the shader prepare itself from this
 * material and makes the result current.
 */
#include "engine/render/Material.h"

#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/render/Graphics.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) {
        Debug::LogError("Material: created without a shader");
    }
}

bool Material::HasProperty(std::string_view name) const {
    // A name counts as set even if only a texture's offset or scale was stored, since that creates
    // the slot too.
    return textures_.contains(name) || vectors_.contains(name) || floats_.contains(name) ||
           (shader_ && shader_->FindProperty(name) != nullptr);
}

const Material::TextureSlot* Material::FindTexture(std::string_view name) const {
    auto found = textures_.find(name);
    return found != textures_.end() ? &found->second : nullptr;
}

// Looks the name up before inserting, so a std::string is built only for a new name. A new slot
// starts with no texture, offset (0, 0) and scale (1, 1), which lets the three texture setters run
// in any order.
Material::TextureSlot& Material::TextureFor(std::string_view name) {
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        found = textures_.emplace(std::string(name), TextureSlot{}).first;
    }
    return found->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A null texture empties the slot but keeps its offset and scale.
    TextureFor(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    TextureFor(name).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->offset : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    TextureFor(name).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->scale : Vector2(1, 1);
}

void Material::SetColor(std::string_view name, Color color) {
    SetVector(name, {color.r, color.g, color.b, color.a});
}

Color Material::GetColor(std::string_view name) const {
    Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

void Material::SetVector(std::string_view name, Vector4 vector) {
    auto found = vectors_.find(name);
    if (found == vectors_.end()) {
        vectors_.emplace(std::string(name), vector);
    } else {
        found->second = vector;
    }
}

Vector4 Material::GetVector(std::string_view name) const {
    if (auto found = vectors_.find(name); found != vectors_.end()) {
        return found->second;
    }
    const ShaderProperty* declared = shader_ ? shader_->FindProperty(name) : nullptr;
    return declared != nullptr ? declared->defaultValue : Vector4(0, 0, 0, 0);
}

void Material::SetFloat(std::string_view name, float value) {
    auto found = floats_.find(name);
    if (found == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

float Material::GetFloat(std::string_view name) const {
    if (auto found = floats_.find(name); found != floats_.end()) {
        return found->second;
    }
    const ShaderProperty* declared = shader_ ? shader_->FindProperty(name) : nullptr;
    // Shader defaults are four-component vectors, and a float property takes its default from x
    // alone.
    return declared != nullptr ? declared->defaultValue.x : 0.0f;
}

int Material::GetInt(std::string_view name) const {
    // SetInt stores a float, so whole numbers beyond 16777216 can come back changed: 16777217
    // reads as 16777216.
    return Math::Truncate(GetFloat(name));
}

bool Material::SetPass(int pass) {
    // Must come before the pass check, which uses the shader for its count and its name.
    if (!shader_) {
        Debug::LogError("SetPass: the material '" + name + "' has no shader");
        return false;
    }
    if (pass < 0 || pass >= shader_->passCount()) {
        Debug::LogError("SetPass: the shader '" + shader_->name + "' has no pass " + std::to_string(pass));
        return false;
    }
    Graphics::UsePass(shader_->Prepare(*this), shader_->blend());
    return true;
}

} // namespace engine
