#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Types.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A shader and the values of its properties by name. A property the material has not set reads as
// the shader's default for it, else as zero (no texture, a scale of one). Colours and vectors share
// one table, as do floats and ints. A copy has its own tables and shares the textures.
class Material : public Asset {
public:
    // A null shader is reported; such a material keeps its properties but draws nothing.
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Keeps the property values.
    void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
    void setMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void setMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
    void setMainTextureScale(Vector2 scale) { SetTextureScale(kMainTexture, scale); }
    Color color() const { return GetColor(kColor); }
    void setColor(Color color) { SetColor(kColor, color); }

    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 vector);
    Vector4 GetVector(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    // The float value with its fraction dropped.
    int GetInt(std::string_view name) const;

    int passCount() const { return shader_ ? shader_->passCount() : 0; }
    // Makes this material, as it is now, the one immediate drawing uses. False, reported, for a pass the
    // shader does not have.
    bool SetPass(int pass);

    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    const TextureSlot* FindTexture(std::string_view name) const;
    TextureSlot& TextureFor(std::string_view name);

    std::shared_ptr<Shader> shader_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
};

} // namespace engine
