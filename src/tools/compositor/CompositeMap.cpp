/*
 * Reads layered texture assets from JSON and draws them into one texture. The registered loader
 * hands a file's text to Parse, which fills the layers through MapReader and gives up on the whole
 * map at a fault the reader reports. Render then sets each enabled layer on one shared material
 * and blits it over the result so far, switching between two temporary targets, and copies the
 * last result into the output texture.
 */
#include "src/tools/compositor/CompositeMap.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"

namespace parkgame {

namespace {

using Json = nlohmann::ordered_json;
using Layer = CompositeMapLayer;

// The layer's own properties; the blit sets the result so far as the main texture.
void SetLayerProperties(engine::Material& material, const Layer& layer) {
    // These names must equal the shader's property names, and the enums go over as their numbers,
    // so their values are part of the agreement with the shader.
    material.SetTexture("cmMask", layer.Mask);
    material.SetTexture("cmMap", layer.Map);
    material.SetColor("cmMul", layer.Mul);
    material.SetInt("cmOp", static_cast<int>(layer.LayerOperation));
    material.SetInt("cmMaskChannel", static_cast<int>(layer.MaskChannel));
    material.SetInt("cmInverseMask", layer.InverseMask ? 1 : 0);
    material.SetVector("cmWriteMask", layer.WriteMask);
}

// A reader of one asset file that reports its faults with the file's name.
class MapReader {
public:
    explicit MapReader(const std::string& source) : source_(source) {}

    // Returns false in every case, so a reader can log and fail in one return statement.
    bool Fail(const std::string& what) {
        engine::Debug::LogError("Composite map " + source_ + ": " + what);
        return false;
    }

    // A missing or null field is no fault and leaves the texture as it was; a path that loads
    // nothing is one.
    bool ReadTexture(const Json& node, const char* field, std::shared_ptr<engine::Texture2D>& texture) {
        if (!node.contains(field) || node[field].is_null()) {
            return true;
        }
        if (!node[field].is_string()) {
            return Fail(std::string(field) + " is not a texture path");
        }
        texture = engine::Resources::Load<engine::Texture2D>(node[field].get<std::string>());
        return texture ? true : Fail("no texture " + node[field].get<std::string>());
    }

    template <class E> bool ReadEnum(const Json& node, const char* field, E& value) {
        if (!node.contains(field)) {
            return true;
        }
        // A value that isn't a string ends up as nullopt, the same as an unknown name, so one
        // message covers both.
        auto parsed = node[field].is_string() ? engine::EnumParse<E>(node[field].get<std::string>()) : std::nullopt;
        if (!parsed) {
            return Fail(std::string(field) + " names no value");
        }
        value = *parsed;
        return true;
    }

    bool ReadFloats(const Json& node, const char* field, float* values, std::size_t count) {
        if (!node.contains(field)) {
            return true;
        }
        const Json& list = node[field];
        // The whole list is checked before the first value is written, so a faulty list leaves the
        // defaults untouched.
        if (!list.is_array() || list.size() != count ||
            !std::all_of(list.begin(), list.end(), [](const Json& item) { return item.is_number(); })) {
            return Fail(std::string(field) + " needs " + std::to_string(count) + " numbers");
        }
        for (std::size_t index = 0; index < count; ++index) {
            values[index] = list[index].get<float>();
        }
        return true;
    }

    bool ReadBool(const Json& node, const char* field, bool& value) {
        if (!node.contains(field)) {
            return true;
        }
        if (!node[field].is_boolean()) {
            return Fail(std::string(field) + " is not true or false");
        }
        value = node[field].get<bool>();
        return true;
    }

    bool ReadLayer(const Json& node, Layer& layer) {
        if (!node.is_object()) {
            return Fail("a layer is not an object");
        }
        // The arrays start with the defaults, so a field absent from the file keeps them when they
        // are copied back.
        float mul[4] = {layer.Mul.r, layer.Mul.g, layer.Mul.b, layer.Mul.a};
        float write[4] = {1, 1, 1, 1};
        // The chain stops at the first fault, so a layer logs one message at most. The layer may
        // then be half filled, and Parse discards it.
        const bool read =
            ReadBool(node, "Enabled", layer.Enabled) && ReadTexture(node, "Mask", layer.Mask) &&
            ReadEnum(node, "MaskChannel", layer.MaskChannel) && ReadBool(node, "InverseMask", layer.InverseMask) &&
            ReadFloats(node, "Mul", mul, 4) && ReadTexture(node, "Map", layer.Map) &&
            ReadEnum(node, "LayerOperation", layer.LayerOperation) && ReadFloats(node, "WriteMask", write, 4);
        layer.Mul = {mul[0], mul[1], mul[2], mul[3]};
        layer.WriteMask = {write[0], write[1], write[2], write[3]};
        return read;
    }

private:
    std::string source_;
};

// Registered when the program's statics are set up. A file that can't be opened yields empty text,
// which Parse reports as not being JSON.
const engine::ResourceLoaderRegistration
    loader(typeid(CompositeMap), {".json"}, [](const std::filesystem::path& file, const std::string& path) {
        std::ifstream stream(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        return std::shared_ptr<engine::Asset>(CompositeMap::Parse(text, path));
    });

} // namespace

// Takes the maximum on each axis by itself: layers of 512x64 and 128x256 give 512x256. Disabled
// layers count as 1x1, and so does a map without layers.
engine::Vector2 CompositeMap::GetOutputFileDimensions() const {
    engine::Vector2 size{1, 1};
    for (const Layer& layer : Layers) {
        const engine::Vector2 own = layer.GetDimensions();
        size = {std::max(size.x, own.x), std::max(size.y, own.y)};
    }
    return size;
}

// The shader, the material and the output texture are made on first use and kept for later calls.
void CompositeMap::Render() {
    if (!sh) {
        sh = engine::Shader::Find(kShaderName);
    }
    if (!sh) {
        engine::Debug::LogError("Composite map " + name + ": no shader " + std::string(kShaderName));
        return;
    }
    if (!mat) {
        mat = std::make_shared<engine::Material>(sh);
    }
    // An output texture that exists keeps its size, even if the layers have grown since; the
    // layers are then drawn at that size.
    if (!OutputTexture) {
        const engine::Vector2 size = GetOutputFileDimensions();
        OutputTexture = std::make_shared<engine::Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                            engine::TextureFormat::ARGB32, false);
    }
    const int width = OutputTexture->width();
    const int height = OutputTexture->height();
    // A blit can't read the target it writes, so two targets take turns.
    std::shared_ptr<engine::RenderTexture> targets[2] = {engine::RenderTexture::GetTemporary(width, height, 0),
                                                         engine::RenderTexture::GetTemporary(width, height, 0)};
    // Temporary targets may hold old pixels. The first layer reads the second target as its
    // background, so both have to be cleared.
    for (const auto& target : targets) {
        engine::RenderTexture::setActive(target);
        engine::Graphics::Clear(false, true, engine::Color::clear());
    }
    // With no enabled layer nothing is blitted, and the read below then takes this cleared target.
    engine::RenderTexture::setActive(targets[0]);
    int drawn = 0;
    for (const Layer& layer : Layers) {
        if (!layer.Enabled) {
            continue;
        }
        SetLayerProperties(*mat, layer);
        // Here drawn is the index to write next: the first layer reads target 1 and writes 0, the
        // second reads 0 and writes 1. Disabled layers don't flip it, so the result so far is
        // always in the other target.
        engine::Graphics::Blit(targets[1 - drawn], targets[drawn], mat.get());
        drawn = 1 - drawn;
    }
    // Reads the active target, so it relies on the last blit having left its destination active.
    OutputTexture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    OutputTexture->Apply();
    // No target may stay active once it goes back to the pool.
    engine::RenderTexture::setActive(nullptr);
    for (const auto& target : targets) {
        engine::RenderTexture::ReleaseTemporary(target);
    }
}

// Either a complete map or null comes back, never a partly read one.
std::shared_ptr<CompositeMap> CompositeMap::Parse(std::string_view text, const std::string& source) {
    MapReader reader(source);
    // The false turns exceptions off: malformed text gives a discarded value, tested next.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        reader.Fail("not a JSON object");
        return nullptr;
    }
    auto map = std::make_shared<CompositeMap>();
    if (json.contains("Layers") && !json["Layers"].is_array()) {
        reader.Fail("Layers is not a list");
        return nullptr;
    }
    // A file without Layers is valid and gives a map with none.
    for (const Json& node : json.value("Layers", Json::array())) {
        Layer layer;
        if (!reader.ReadLayer(node, layer)) {
            return nullptr;
        }
        map->Layers.push_back(layer);
    }
    // Unlike the other fields, an OutputPath of the wrong type is passed over without a message.
    if (json.contains("OutputPath") && json["OutputPath"].is_string()) {
        map->OutputPath = json["OutputPath"].get<std::string>();
    }
    if (!reader.ReadTexture(json, "OutputTexture", map->OutputTexture) ||
        !reader.ReadBool(json, "AutoSaveOnClose", map->AutoSaveOnClose)) {
        return nullptr;
    }
    return map;
}

} // namespace parkgame
