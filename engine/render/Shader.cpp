#include "engine/render/Shader.h"

#include <map>

#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using ShaderTable = std::map<std::string, std::shared_ptr<Shader>, std::less<>>;

// Built on first use, because ShaderRegistration objects in other source files may run before this
// file's own statics are initialised.
ShaderTable& Registry() {
    static ShaderTable shaders;
    return shaders;
}

// Stand-ins are kept too, so that materials naming the same missing shader share one.
ShaderTable& StandIns() {
    static ShaderTable shaders;
    return shaders;
}

// The material is read once and its values are captured, so later changes to it do not reach a
// function already prepared. The captured pointer also keeps the texture alive. With scale 2 and
// offset 0.5, a u of 0.25 samples at 1.0.
PixelFunction TintedMainTexture(const Material& material) {
    std::shared_ptr<Texture> texture = material.mainTexture();
    Vector2 scale = material.mainTextureScale();
    Vector2 offset = material.mainTextureOffset();
    Color tint = material.color();
    return [texture, scale, offset, tint](const Fragment& fragment) {
        return Shader::SampleOrWhite(texture.get(), fragment.uv * scale + offset) * tint;
    };
}

} // namespace

Shader::Shader(ShaderDefinition definition) : definition_(std::move(definition)) {
    name = definition_.name;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = Registry();
    auto found = shaders.find(name);
    return found != shaders.end() ? found->second : nullptr;
}

std::shared_ptr<Shader> Shader::Register(ShaderDefinition definition) {
    if (definition.name.empty() || !definition.program) {
        Debug::LogError("Shader::Register: a shader needs a name and a program");
        return nullptr;
    }
    auto& shaders = Registry();
    if (shaders.contains(definition.name)) {
        Debug::LogError("Shader::Register: there already is a shader named '" + definition.name + "'");
        return nullptr;
    }
    // Copied before the definition is moved from, as the table still needs the key.
    std::string name = definition.name;
    // The constructor is private, so make_shared can't reach it.
    std::shared_ptr<Shader> shader(new Shader(std::move(definition)));
    shaders.emplace(std::move(name), shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Missing(std::string name) {
    auto& standIns = StandIns();
    if (auto found = standIns.find(name); found != standIns.end()) {
        return found->second;
    }
    ShaderDefinition definition{
        name,
        {{"_MainTex", ShaderPropertyType::Texture, {}}, {"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}}},
        TintedMainTexture};
    std::shared_ptr<Shader> shader(new Shader(std::move(definition)));
    standIns.emplace(std::move(name), shader);
    return shader;
}

// The pointer leads into this shader's own definition and is valid only while the shader lives.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& property : definition_.properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

// The program is never empty here: Register refuses a definition without one and Missing supplies
// its own.
PixelFunction Shader::Prepare(const Material& material) const {
    return definition_.program(material);
}

bool Shader::ShadeWholeTarget(const Material& material, Texture2D& target) const {
    // The first test matters, as calling an empty std::function throws.
    return definition_.wholeTarget && definition_.wholeTarget(material, target);
}

Color Shader::SampleOrWhite(const Texture* texture, Vector2 uv) {
    return texture != nullptr ? texture->Sample(uv) : Color::white();
}

} // namespace engine
