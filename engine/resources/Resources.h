#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// Loads assets by path under the resources folder (data/resources), without the file's extension:
// Resources::Load<Template>("FadeCanvas") reads data/resources/FadeCanvas.json. Loaded assets are
// shared and kept until UnloadUnusedAssets.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& path)>;

    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();

    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), path));
    }
    // Null when nothing is there; a file that is there but can't be read is also reported in the log.
    static std::shared_ptr<Asset> Load(const std::type_info& type, std::string_view path);
    // Forgets the assets nobody holds any more.
    static void UnloadUnusedAssets();
    static void Clear();

    // An asset kind: the file extensions to try in order, and how to read one.
    static void RegisterLoader(const std::type_info& type, std::vector<std::string> extensions, Loader loader);
    // The file an asset path names, when there is one.
    static std::optional<std::filesystem::path> Locate(const std::type_info& type, std::string_view path);
    // An asset that exists without a file (the built-in meshes), made afresh after each Clear. A file
    // of the same kind and path comes first.
    static void RegisterBuiltin(const std::type_info& type, std::string path,
                                std::function<std::shared_ptr<Asset>()> make);
};

// Registers an asset kind when the program starts.
struct ResourceLoaderRegistration {
    ResourceLoaderRegistration(const std::type_info& type, std::vector<std::string> extensions,
                               Resources::Loader loader) {
        Resources::RegisterLoader(type, std::move(extensions), std::move(loader));
    }
};

// Registers a built-in asset when the program starts.
struct BuiltinAssetRegistration {
    BuiltinAssetRegistration(const std::type_info& type, std::string path,
                             std::function<std::shared_ptr<Asset>()> make) {
        Resources::RegisterBuiltin(type, std::move(path), std::move(make));
    }
};

} // namespace engine
