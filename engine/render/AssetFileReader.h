#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataNode.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// Reads the small JSON files of the rendering assets (materials, meshes, render textures) with the
// field codecs of the scene files. Every problem is logged with the file and the field; a reader that
// has reported one is failed, and its loader gives no asset.
class AssetFileReader final : public FieldReadContext {
public:
    explicit AssetFileReader(std::filesystem::path file);
    ~AssetFileReader() override;

    // Reads the file; false, reported, when it is missing or is no JSON object.
    bool Parse();
    DataNode root() const;
    const std::filesystem::path& file() const { return file_; }
    bool failed() const { return failed_; }

    // Reads the member `key` of the root when it is there.
    template <class T> bool Read(std::string_view key, T& value) { return Read(root().member(key), key, value); }
    // Reads `node` when it is valid; false when its value was bad.
    template <class T> bool Read(const DataNode& node, std::string_view name, T& value) {
        if (!node.valid()) {
            return !failed_;
        }
        EnterField(name);
        FieldCodec<T>::Read(value, node, *this);
        LeaveField();
        return !failed_;
    }

    void Error(std::string_view message) override;
    void ResolveReference(const DataNode& node, std::function<void(Object*)> assign) override;
    // A missing asset is a warning: the property it was for stays empty.
    std::shared_ptr<Asset> LoadAsset(const std::type_info& type, const std::string& path) override;
    void EnterField(std::string_view name) override { fieldPath_.emplace_back(name); }
    void LeaveField() override { fieldPath_.pop_back(); }

private:
    std::string Where() const;

    struct Document;
    std::filesystem::path file_;
    std::unique_ptr<Document> document_;
    std::vector<std::string> fieldPath_;
    bool failed_ = false;
};

} // namespace engine
