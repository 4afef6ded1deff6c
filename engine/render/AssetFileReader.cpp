/*
 * Loads one JSON file into a document it owns and acts as the context in which field codecs read
 * it. Parse comes first, then fields are read from the root while the path of entered fields is
 * kept for messages. An error marks the reader as failed for good, whereas a missing asset only
 * logs a warning.
 */
#include "engine/render/AssetFileReader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {

struct AssetFileReader::Document {
    nlohmann::ordered_json json;
};

AssetFileReader::AssetFileReader(std::filesystem::path file)
    : file_(std::move(file)), document_(std::make_unique<Document>()) {}

// Defined here, where Document is complete, as the unique_ptr needs in order to delete it.
AssetFileReader::~AssetFileReader() = default;

bool AssetFileReader::Parse() {
    std::ifstream stream(file_, std::ios::binary);
    if (!stream) {
        Error("the file can't be read");
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = ParseJson<nlohmann::ordered_json>(text.str(), error);
    if (!parsed) {
        Error("the file is not JSON: " + error);
        return false;
    }
    document_->json = std::move(*parsed);
    // Text such as [1] is valid JSON but has no members to read by name.
    if (!document_->json.is_object()) {
        Error("the file holds no JSON object");
        return false;
    }
    return true;
}

DataNode AssetFileReader::root() const {
    return DataNode(&document_->json);
}

std::string AssetFileReader::Where() const {
    std::string field;
    for (const std::string& name : fieldPath_) {
        // Index names join without a dot: "a", "[2]" and "b" give "a[2].b".
        field += (field.empty() || name.starts_with("[") ? "" : ".") + name;
    }
    return field.empty() ? file_.string() : file_.string() + ", field " + field;
}

void AssetFileReader::Error(std::string_view message) {
    failed_ = true;
    Debug::LogError(Where() + ": " + std::string(message));
}

void AssetFileReader::ResolveReference(const DataNode&, std::function<void(Object*)>) {
    Error("an asset file can't refer to scene objects");
}

std::shared_ptr<Asset> AssetFileReader::LoadAsset(const std::type_info& type, const std::string& path) {
    std::shared_ptr<Asset> asset = Resources::Load(type, path);
    if (!asset) {
        Debug::LogWarning(Where() + ": the asset '" + path + "' is missing");
    }
    return asset;
}

} // namespace engine
