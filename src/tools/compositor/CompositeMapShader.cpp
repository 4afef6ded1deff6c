// The compositor's shader, "Hidden/CompositeMap": one layer over the result so far. Per pixel, with b
// the result so far ("_MainTex"):
// - the mask m: the chosen channel of "cmMask" on all four channels, or its four channels for RGBA;
//   1 - m when "cmInverseMask" is 1; 1 on every channel without a mask;
// - the source s: "cmMap" (white without one) times "cmMul";
// - the blend r by "cmOp": Normal s, Multiply b * s, Add b + s, Subtract b - s, InvSubtract s - b,
//   each channel clamped to 0..1;
// - the output: lerp(b, r, m) on the channels whose "cmWriteMask" is not 0, b on the others.
#include <glm/common.hpp>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/tools/compositor/CompositeMap.h"
#include "src/tools/compositor/CompositeMapLayer.h"

namespace parkgame {

namespace {

using Layer = CompositeMapLayer;
using engine::Vector4;

Vector4 ToVector(const engine::Color& color) {
    return {color.r, color.g, color.b, color.a};
}

// Reads one input texture. One of the target's size is read texel by texel, which is what sampling at
// the texel centres gives; another size is sampled with the texture's own filter.
class Input {
public:
    Input(std::shared_ptr<engine::Texture> texture, int width, int height) : texture_(std::move(texture)) {
        if (auto* render = dynamic_cast<const engine::RenderTexture*>(texture_.get())) {
            pixels_ = &render->colorBuffer();
        } else {
            pixels_ = dynamic_cast<const engine::Texture2D*>(texture_.get());
        }
        if (pixels_ != nullptr && (pixels_->width() != width || pixels_->height() != height)) {
            pixels_ = nullptr;
        }
    }
    bool present() const { return texture_ != nullptr; }
    Vector4 Read(const engine::Fragment& fragment) const {
        if (pixels_ == nullptr) {
            return ToVector(texture_->Sample(fragment.uv));
        }
        const auto x = static_cast<std::size_t>(fragment.position.x);
        const auto y = static_cast<std::size_t>(fragment.position.y);
        const engine::Color32 texel = pixels_->GetPixels32()[y * static_cast<std::size_t>(pixels_->width()) + x];
        return Vector4(texel.r, texel.g, texel.b, texel.a) / 255.0f;
    }

private:
    std::shared_ptr<engine::Texture> texture_;
    const engine::Texture2D* pixels_ = nullptr;
};

Vector4 MaskOf(const Input& mask, const engine::Fragment& fragment, Layer::eMaskChannel channel, bool inverse) {
    if (!mask.present()) {
        return Vector4(1);
    }
    Vector4 value = mask.Read(fragment);
    if (channel != Layer::eMaskChannel::RGBA) {
        value = Vector4(value[static_cast<int>(channel)]);
    }
    return inverse ? Vector4(1) - value : value;
}

Vector4 Blend(const Vector4& below, const Vector4& source, Layer::eLayerOperation operation) {
    switch (operation) {
    case Layer::eLayerOperation::Normal:
        return source;
    case Layer::eLayerOperation::Multiply:
        return below * source;
    case Layer::eLayerOperation::Add:
        return below + source;
    case Layer::eLayerOperation::Subtract:
        return below - source;
    case Layer::eLayerOperation::InvSubtract:
        return source - below;
    }
    return below;
}

engine::PixelFunction Prepare(const engine::Material& material) {
    const auto& target = engine::RenderTexture::active();
    const int width = target ? target->width() : 0;
    const int height = target ? target->height() : 0;
    const Input below(material.GetTexture("_MainTex"), width, height);
    const Input mask(material.GetTexture("cmMask"), width, height);
    const Input map(material.GetTexture("cmMap"), width, height);
    const Vector4 mul = ToVector(material.GetColor("cmMul"));
    const auto operation = static_cast<Layer::eLayerOperation>(material.GetInt("cmOp"));
    const auto channel = static_cast<Layer::eMaskChannel>(material.GetInt("cmMaskChannel"));
    const bool inverse = material.GetInt("cmInverseMask") == 1;
    const Vector4 writeMask = material.GetVector("cmWriteMask");
    const Vector4 writes(writeMask.x != 0, writeMask.y != 0, writeMask.z != 0, writeMask.w != 0);
    return [=](const engine::Fragment& fragment) {
        const Vector4 base = below.present() ? below.Read(fragment) : Vector4(0);
        const Vector4 weight = MaskOf(mask, fragment, channel, inverse) * writes;
        const Vector4 source = (map.present() ? map.Read(fragment) : Vector4(1)) * mul;
        const Vector4 result = glm::clamp(Blend(base, source, operation), 0.0f, 1.0f);
        const Vector4 out = base + (result - base) * weight;
        return engine::Color(out.x, out.y, out.z, out.w);
    };
}

const engine::ShaderRegistration compositeShader(engine::ShaderDefinition{
    std::string(CompositeMap::kShaderName),
    {{"_MainTex", engine::ShaderPropertyType::Texture, {}},
     {"cmMask", engine::ShaderPropertyType::Texture, {}},
     {"cmMap", engine::ShaderPropertyType::Texture, {}},
     {"cmMul", engine::ShaderPropertyType::Color, {1, 1, 1, 1}},
     {"cmOp", engine::ShaderPropertyType::Float, {0, 0, 0, 0}},
     {"cmMaskChannel", engine::ShaderPropertyType::Float, {0, 0, 0, 0}},
     {"cmInverseMask", engine::ShaderPropertyType::Float, {0, 0, 0, 0}},
     {"cmWriteMask", engine::ShaderPropertyType::Vector, {1, 1, 1, 1}}},
    Prepare,
    engine::BlendMode::Opaque});

} // namespace

} // namespace parkgame
