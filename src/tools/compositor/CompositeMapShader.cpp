// The compositor's shader, "Hidden/CompositeMap": one layer over the result so far. Per pixel, with b
// the result so far ("_MainTex"):
// - the mask m: the chosen channel of "cmMask" on all four channels, or its four channels for RGBA;
//   1 - m when "cmInverseMask" is 1; 1 on every channel without a mask;
// - the source s: "cmMap" (white without one) times "cmMul";
// - the blend r by "cmOp": Normal s, Multiply b * s, Add b + s, Subtract b - s, InvSubtract s - b,
//   each channel clamped to 0..1;
// - the output: lerp(b, r, m) on the channels whose "cmWriteMask" is not 0, b on the others.
#include <algorithm>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/tools/compositor/CompositeMap.h"
#include "src/tools/compositor/CompositeMapLayer.h"

namespace parkgame {

namespace {

using Layer = CompositeMapLayer;

float Channel(const engine::Color& color, int index) {
    const float channels[4] = {color.r, color.g, color.b, color.a};
    return channels[index];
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
    engine::Color Read(const engine::Fragment& fragment) const {
        if (pixels_ == nullptr) {
            return texture_->Sample(fragment.uv);
        }
        const auto x = static_cast<std::size_t>(fragment.position.x);
        const auto y = static_cast<std::size_t>(fragment.position.y);
        const engine::Color32 texel = pixels_->GetPixels32()[y * static_cast<std::size_t>(pixels_->width()) + x];
        return {texel.r / 255.0f, texel.g / 255.0f, texel.b / 255.0f, texel.a / 255.0f};
    }

private:
    std::shared_ptr<engine::Texture> texture_;
    const engine::Texture2D* pixels_ = nullptr;
};

engine::Color MaskOf(const Input& mask, const engine::Fragment& fragment, Layer::eMaskChannel channel, bool inverse) {
    if (!mask.present()) {
        return engine::Color::white();
    }
    engine::Color value = mask.Read(fragment);
    if (channel != Layer::eMaskChannel::RGBA) {
        const float one = Channel(value, static_cast<int>(channel));
        value = {one, one, one, one};
    }
    return inverse ? engine::Color::white() - value : value;
}

float Blend(float below, float source, Layer::eLayerOperation operation) {
    switch (operation) {
    case Layer::eLayerOperation::Normal:
        return std::clamp(source, 0.0f, 1.0f);
    case Layer::eLayerOperation::Multiply:
        return std::clamp(below * source, 0.0f, 1.0f);
    case Layer::eLayerOperation::Add:
        return std::clamp(below + source, 0.0f, 1.0f);
    case Layer::eLayerOperation::Subtract:
        return std::clamp(below - source, 0.0f, 1.0f);
    case Layer::eLayerOperation::InvSubtract:
        return std::clamp(source - below, 0.0f, 1.0f);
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
    const engine::Color mul = material.GetColor("cmMul");
    const auto operation = static_cast<Layer::eLayerOperation>(material.GetInt("cmOp"));
    const auto channel = static_cast<Layer::eMaskChannel>(material.GetInt("cmMaskChannel"));
    const bool inverse = material.GetInt("cmInverseMask") == 1;
    const engine::Vector4 writeMask = material.GetVector("cmWriteMask");
    return [=](const engine::Fragment& fragment) {
        const engine::Color base = below.present() ? below.Read(fragment) : engine::Color::clear();
        const engine::Color weight = MaskOf(mask, fragment, channel, inverse);
        const engine::Color source = (map.present() ? map.Read(fragment) : engine::Color::white()) * mul;
        float out[4];
        for (int index = 0; index < 4; ++index) {
            const float b = Channel(base, index);
            const float result = Blend(b, Channel(source, index), operation);
            out[index] = writeMask[index] != 0 ? b + (result - b) * Channel(weight, index) : b;
        }
        return engine::Color(out[0], out[1], out[2], out[3]);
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
