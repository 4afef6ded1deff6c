// The compositor's shader, "Hidden/CompositeMap": one layer over the result so far. Per pixel, with b
// the result so far ("_MainTex"):
// - the mask m: the chosen channel of "cmMask" on all four channels, or its four channels for RGBA;
//   1 - m when "cmInverseMask" is 1; 1 on every channel without a mask;
// - the source s: "cmMap" (white without one) times "cmMul";
// - the blend r by "cmOp": Normal s, Multiply b * s, Add b + s, Subtract b - s, InvSubtract s - b,
//   each channel clamped to 0..1;
// - the output: lerp(b, r, m) on the channels whose "cmWriteMask" is not 0, b on the others.
//
// A blit of a layer whose textures all have the target's size goes through the pixels in one straight
// loop, four pixels at a time, with the layer's values worked out beforehand; anything else is shaded
// pixel by pixel. Both ways share one template of the arithmetic, so they give the same bytes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/tools/compositor/CompositeMap.h"
#include "src/tools/compositor/CompositeMapLayer.h"

namespace parkgame {

namespace {

using Layer = CompositeMapLayer;
using Operation = Layer::eLayerOperation;
using engine::Color32;
using engine::Vector4;

// Four pixels at once in the compiler's vector registers: a lane per pixel, one channel at a time.
// Each lane gets the very operations a single float gets.
using Lanes = float __attribute__((vector_size(16)));
using LaneInts = std::int32_t __attribute__((vector_size(16)));
// Four pixels as they lie in memory, one in each lane; red is the lowest byte.
using LaneWords = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 4;
static_assert(std::endian::native == std::endian::little && sizeof(Color32) == 4);

// The arithmetic below is written once for a channel (float) and for four channels (Lanes).
template <class T> T Blend(T below, T source, Operation operation) {
    switch (operation) {
    case Operation::Normal:
        return source;
    case Operation::Multiply:
        return below * source;
    case Operation::Add:
        return below + source;
    case Operation::Subtract:
        return below - source;
    case Operation::InvSubtract:
        return source - below;
    }
    return below;
}

// std::clamp's comparisons, so that floats and lanes clamp alike.
template <class T> T Clamp01(T value) {
    const T zero = T{};
    const T one = zero + 1.0f;
    return value < zero ? zero : (one < value ? one : value);
}

// The layer over the result so far; `weight` is the mask's, 0 where the layer may not write.
template <class T> T Composite(T below, T source, T weight, Operation operation) {
    return below + (Clamp01(Blend(below, source, operation)) - below) * weight;
}

float Unit(std::uint8_t channel) {
    return static_cast<float>(channel) / 255.0f;
}

// The texture's pixels when it has them in memory at the target's size, else null.
const engine::Texture2D* TexelsOf(const engine::Texture* texture, int width, int height) {
    const engine::Texture2D* pixels = nullptr;
    if (auto* render = dynamic_cast<const engine::RenderTexture*>(texture)) {
        pixels = &render->colorBuffer();
    } else {
        pixels = dynamic_cast<const engine::Texture2D*>(texture);
    }
    return pixels != nullptr && pixels->width() == width && pixels->height() == height ? pixels : nullptr;
}

// Reads one input texture. One of the target's size is read texel by texel, which is what sampling at
// the texel centres gives; another size is sampled with the texture's own filter.
class Input {
public:
    Input(std::shared_ptr<engine::Texture> texture, int width, int height)
        : texture_(std::move(texture)), pixels_(TexelsOf(texture_.get(), width, height)) {}
    bool present() const { return texture_ != nullptr; }
    // Without a texture, or with one of the target's size.
    bool aligned() const { return !present() || pixels_ != nullptr; }
    const engine::Texture2D* pixels() const { return pixels_; }
    Vector4 Read(const engine::Fragment& fragment) const {
        if (pixels_ == nullptr) {
            const engine::Color sampled = texture_->Sample(fragment.uv);
            return {sampled.r, sampled.g, sampled.b, sampled.a};
        }
        const auto x = static_cast<std::size_t>(fragment.position.x);
        const auto y = static_cast<std::size_t>(fragment.position.y);
        const Color32 texel = pixels_->GetPixels32()[y * static_cast<std::size_t>(pixels_->width()) + x];
        return {Unit(texel.r), Unit(texel.g), Unit(texel.b), Unit(texel.a)};
    }

private:
    std::shared_ptr<engine::Texture> texture_;
    const engine::Texture2D* pixels_;
};

// What one layer's pass reads of its material.
struct LayerPass {
    Input below;
    Input mask;
    Input map;
    engine::Color mul;
    Operation operation;
    Layer::eMaskChannel channel;
    bool inverse;
    std::array<bool, 4> writes;

    LayerPass(const engine::Material& material, int width, int height)
        : below(material.GetTexture("_MainTex"), width, height), mask(material.GetTexture("cmMask"), width, height),
          map(material.GetTexture("cmMap"), width, height), mul(material.GetColor("cmMul")),
          operation(static_cast<Operation>(material.GetInt("cmOp"))),
          channel(static_cast<Layer::eMaskChannel>(material.GetInt("cmMaskChannel"))),
          inverse(material.GetInt("cmInverseMask") == 1) {
        const Vector4 writeMask = material.GetVector("cmWriteMask");
        writes = {writeMask.x != 0, writeMask.y != 0, writeMask.z != 0, writeMask.w != 0};
    }

    float Mul(int channelIndex) const { return std::array{mul.r, mul.g, mul.b, mul.a}[channelIndex]; }
    float WriteWeight(int channelIndex) const { return writes[channelIndex] ? 1.0f : 0.0f; }
    // The mask's weight of one channel from the mask's value for it.
    float Weight(float maskValue, int channelIndex) const {
        return (mask.present() ? (inverse ? 1.0f - maskValue : maskValue) : 1.0f) * WriteWeight(channelIndex);
    }
    // Which channel of the mask weighs a channel of the output.
    int MaskChannelFor(int channelIndex) const {
        return channel == Layer::eMaskChannel::RGBA ? channelIndex : static_cast<int>(channel);
    }

    engine::Color Shade(const engine::Fragment& fragment) const {
        const Vector4 base = below.present() ? below.Read(fragment) : Vector4(0);
        const Vector4 maskValue = mask.present() ? mask.Read(fragment) : Vector4(1);
        const Vector4 source = map.present() ? map.Read(fragment) : Vector4(1);
        std::array<float, 4> out{};
        for (int c = 0; c < 4; ++c) {
            out[c] = Composite(base[c], source[c] * Mul(c), Weight(maskValue[MaskChannelFor(c)], c), operation);
        }
        return {out[0], out[1], out[2], out[3]};
    }
};

// The four pixels of an input from `index` on; a missing input reads its stand-in.
class Stream {
public:
    Stream(const Input& input, const Color32& standIn)
        : pixels_(input.pixels() != nullptr ? input.pixels()->GetPixels32().data() : nullptr),
          standIn_(std::bit_cast<std::uint32_t>(standIn)) {}
    LaneWords Words(std::size_t index) const {
        if (pixels_ == nullptr) {
            return LaneWords{} + standIn_;
        }
        LaneWords words;
        std::memcpy(&words, pixels_ + index, sizeof words);
        return words;
    }
    // The pixel at `index` alone, in every lane.
    LaneWords Word(std::size_t index) const {
        return LaneWords{} + (pixels_ == nullptr ? standIn_ : std::bit_cast<std::uint32_t>(pixels_[index]));
    }

private:
    const Color32* pixels_;
    std::uint32_t standIn_;
};

// One channel of four pixels, 0..1.
Lanes Units(LaneWords words, int channel) {
    const LaneWords bytes = (words >> (8 * channel)) & 0xFFu;
    return __builtin_convertvector(std::bit_cast<LaneInts>(bytes), Lanes) / 255.0f;
}

// Color32::FromChannel on four lanes.
LaneWords ToBytes(Lanes channels) {
    const Lanes zero{};
    const Lanes one = zero + 1.0f;
    const Lanes scaled = (channels > zero ? (channels < one ? channels : one) : zero) * 255.0f;
    const LaneInts whole = __builtin_convertvector(scaled, LaneInts);
    // A true comparison is -1 in every bit.
    const LaneInts roundUp = scaled - __builtin_convertvector(whole, Lanes) >= 0.5f;
    return std::bit_cast<LaneWords>(whole - roundUp);
}

// The layer's values that hold for every pixel.
struct LaneConstants {
    std::array<float, 4> mul;
    std::array<float, 4> writes;
    int maskChannel;
    bool inverse;

    explicit LaneConstants(const LayerPass& pass)
        : mul{pass.mul.r, pass.mul.g, pass.mul.b, pass.mul.a}, writes{pass.WriteWeight(0), pass.WriteWeight(1),
                                                                      pass.WriteWeight(2), pass.WriteWeight(3)},
          maskChannel(pass.channel == Layer::eMaskChannel::RGBA ? -1 : static_cast<int>(pass.channel)),
          inverse(pass.mask.present() && pass.inverse) {}

    Lanes Weight(Lanes mask, int channel) const { return (inverse ? 1.0f - mask : mask) * writes[channel]; }
};

// One channel of four pixels, shifted to its byte. `channel` is a constant, so the shifts are too;
// with `oneMaskChannel` every channel is weighed by the mask's chosen channel, `singleMask`.
template <Operation operation, bool oneMaskChannel, int channel>
[[gnu::always_inline]] inline LaneWords ShadeChannel(const LaneConstants& layer, Lanes singleMask, LaneWords below,
                                                     LaneWords mask, LaneWords map) {
    Lanes maskUnits = singleMask;
    if constexpr (!oneMaskChannel) {
        maskUnits = Units(mask, channel);
    }
    const Lanes weight = layer.Weight(maskUnits, channel);
    const Lanes shaded = Composite(Units(below, channel), Units(map, channel) * layer.mul[channel], weight, operation);
    return ToBytes(shaded) << (8 * channel);
}

template <Operation operation, bool oneMaskChannel>
[[gnu::always_inline]] inline LaneWords ShadeFour(const LaneConstants& layer, LaneWords below, LaneWords mask,
                                                  LaneWords map) {
    const Lanes singleMask = oneMaskChannel ? Units(mask, layer.maskChannel) : Lanes{};
    return ShadeChannel<operation, oneMaskChannel, 0>(layer, singleMask, below, mask, map) |
           ShadeChannel<operation, oneMaskChannel, 1>(layer, singleMask, below, mask, map) |
           ShadeChannel<operation, oneMaskChannel, 2>(layer, singleMask, below, mask, map) |
           ShadeChannel<operation, oneMaskChannel, 3>(layer, singleMask, below, mask, map);
}

template <Operation operation, bool oneMaskChannel>
void ShadeAll(const LaneConstants& layer, const Stream& below, const Stream& mask, const Stream& map,
              std::span<Color32> target) {
    const std::size_t whole = target.size() - target.size() % kLanes;
    for (std::size_t index = 0; index < whole; index += kLanes) {
        const LaneWords out =
            ShadeFour<operation, oneMaskChannel>(layer, below.Words(index), mask.Words(index), map.Words(index));
        std::memcpy(static_cast<void*>(&target[index]), &out, sizeof out);
    }
    // The last few pixels one at a time.
    for (std::size_t index = whole; index < target.size(); ++index) {
        const LaneWords out =
            ShadeFour<operation, oneMaskChannel>(layer, below.Word(index), mask.Word(index), map.Word(index));
        target[index] = std::bit_cast<Color32>(out[0]);
    }
}

using Shading = void (*)(const LaneConstants&, const Stream&, const Stream&, const Stream&, std::span<Color32>);

// By operation, in the order of eLayerOperation.
template <bool oneMaskChannel>
constexpr std::array<Shading, 5> kShadings = {
    ShadeAll<Operation::Normal, oneMaskChannel>, ShadeAll<Operation::Multiply, oneMaskChannel>,
    ShadeAll<Operation::Add, oneMaskChannel>, ShadeAll<Operation::Subtract, oneMaskChannel>,
    ShadeAll<Operation::InvSubtract, oneMaskChannel>};

bool ShadeWholeTarget(const engine::Material& material, engine::Texture2D& target) {
    const LayerPass pass(material, target.width(), target.height());
    // Anything else, a texture sampled at another size or an unknown operation, is drawn pixel by pixel.
    if (!pass.below.aligned() || !pass.mask.aligned() || !pass.map.aligned()) {
        return false;
    }
    // Stand-ins that give what the pixel function takes without the texture: 0 below, white for the
    // map, and a weight of 1 for the mask (which is then never inverted).
    static const Color32 black{0, 0, 0, 0};
    static const Color32 white{255, 255, 255, 255};
    const LaneConstants layer(pass);
    const Stream below(pass.below, black);
    const Stream mask(pass.mask, white);
    const Stream map(pass.map, white);
    const auto operation = static_cast<std::size_t>(pass.operation);
    if (operation >= kShadings<true>.size()) {
        return false;
    }
    const Shading shade = layer.maskChannel >= 0 ? kShadings<true>[operation] : kShadings<false>[operation];
    shade(layer, below, mask, map, target.pixels32());
    return true;
}

engine::PixelFunction Prepare(const engine::Material& material) {
    const auto& target = engine::RenderTexture::active();
    const int width = target ? target->width() : 0;
    const int height = target ? target->height() : 0;
    return
        [pass = LayerPass(material, width, height)](const engine::Fragment& fragment) { return pass.Shade(fragment); };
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
    engine::BlendMode::Opaque,
    ShadeWholeTarget});

} // namespace

} // namespace parkgame
