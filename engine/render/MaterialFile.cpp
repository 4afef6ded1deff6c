/*
 * Loads a material from its JSON file and registers that loader for the Material type.
 * LoadMaterial parses the file, finds the shader, then fills the material from the four tables in
 * a fixed order, stopping at the first that fails. One AssetFileReader is passed through all the
 * steps and collects the errors, and its failed state decides whether a table was read well. A
 * file with an error gives null and not a half-filled material.
 */
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/AssetFileReader.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

// A material file in the resources folder:
// {"shader": "Unlit/Texture",
//  "textures": {"_MainTex": {"asset": "CarTex/red", "scale": [1, 1], "offset": [0, 0]}},
//  "colors": {"_Color": [1, 0, 0, 1]}, "vectors": {"_Wind": [1, 0, 0, 0]}, "floats": {"_Glossiness": 0.2}}

namespace engine {

namespace {

std::shared_ptr<Shader> ReadShader(AssetFileReader& reader) {
    std::string name;
    if (!reader.root().has("shader") || !reader.Read("shader", name) || name.empty()) {
        reader.Error("a material needs the name of its shader");
        return nullptr;
    }
    if (auto shader = Shader::Find(name)) {
        return shader;
    }
    Debug::LogWarning("The material file " + reader.file().string() + " names the shader '" + name +
                      "', which this build does not have; it draws as a tinted texture");
    return Shader::Missing(name);
}

// Calls `read(name, node)` for each member of the object `key`; false once one fails.
template <class Read> bool ForEachMember(AssetFileReader& reader, std::string_view key, Read read) {
    DataNode table = reader.root().member(key);
    if (!table.valid()) {
        // Each table is optional, so a missing one counts as read.
        return true;
    }
    if (!table.isObject()) {
        reader.Error(std::string("'") + std::string(key) + "' must map property names to values");
        return false;
    }
    reader.EnterField(key);
    for (const std::string& name : table.keys()) {
        if (!read(name, table.member(name))) {
            // Leaves the loop instead of returning, so that LeaveField still matches the
            // EnterField above. The result then comes from the reader's failed state, not from
            // what `read` returned.
            break;
        }
    }
    reader.LeaveField();
    return !reader.failed();
}

bool ReadTexture(AssetFileReader& reader, Material& material, const std::string& name, const DataNode& node) {
    std::shared_ptr<Texture2D> texture;
    Vector2 scale(1, 1);
    Vector2 offset(0, 0);
    if (!reader.Read(node, name, texture)) {
        return false;
    }
    reader.EnterField(name);
    // A node that is no object has no scale or offset to read, so (1, 1) and (0, 0) stay. The
    // result is kept in a variable so that LeaveField runs on failure too.
    bool good = !node.isObject() || (reader.Read(node.member("scale"), "scale", scale) &&
                                     reader.Read(node.member("offset"), "offset", offset));
    reader.LeaveField();
    material.SetTexture(name, texture);
    material.SetTextureScale(name, scale);
    material.SetTextureOffset(name, offset);
    return good;
}

// Builds the callback ForEachMember expects: read one value of type T, then pass it to `set`. The
// callback holds the reader by reference and must not outlive it; LoadMaterial uses each one
// within a single call.
template <class T, class Set> auto Property(AssetFileReader& reader, Set set) {
    return [&reader, set](const std::string& name, const DataNode& node) {
        T value{};
        if (!reader.Read(node, name, value)) {
            return false;
        }
        set(name, value);
        return true;
    };
}

std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& file, const std::string&) {
    AssetFileReader reader(file);
    if (!reader.Parse()) {
        return nullptr;
    }
    std::shared_ptr<Shader> shader = ReadShader(reader);
    if (!shader) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader);
    Material& m = *material;
    // The order matters for a name listed twice: colours and vectors share one table in the
    // material, so an entry under "vectors" replaces one of the same name under "colors".
    bool good =
        ForEachMember(
            reader, "textures",
            [&](const std::string& name, const DataNode& node) { return ReadTexture(reader, m, name, node); }) &&
        ForEachMember(
            reader, "colors",
            Property<Color>(reader, [&m](const std::string& name, Color value) { m.SetColor(name, value); })) &&
        ForEachMember(
            reader, "vectors",
            Property<Vector4>(reader, [&m](const std::string& name, Vector4 value) { m.SetVector(name, value); })) &&
        ForEachMember(reader, "floats",
                      Property<float>(reader, [&m](const std::string& name, float value) { m.SetFloat(name, value); }));
    return good ? material : nullptr;
}

const ResourceLoaderRegistration materials(typeid(Material), {".json"}, LoadMaterial);

} // namespace

} // namespace engine
