/*
 * Finds, loads and caches assets by type and path. Load answers from the cache first, then from a
 * file under the root read by the type's loader, then from a registered built-in; whatever it
 * obtains goes into the cache under the same key. Loaders and built-ins are registered separately
 * and outlive a clearing of the cache.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/resources/TextAsset.h"

namespace engine {

namespace {

struct Kind {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

struct ResourceState {
    std::filesystem::path root = "data/resources";
    std::map<std::type_index, Kind> kinds;
    // The type is part of the key, so one path can name assets of several types side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Asset>()>> builtins;
};

// A function-local static is built on first use, so registrations made during static
// initialisation in other source files find it ready, whatever order they run in.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// An absolute path must be refused because joining it to the root would replace the root. Parts
// are compared whole: "a..b" passes, while "ui/../x" is refused even though it would end up
// inside.
bool SafePath(std::string_view path) {
    // Asset paths come from data files; they stay inside the resources folder.
    std::filesystem::path relative(path);
    if (relative.is_absolute()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, const std::string&) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return nullptr;
    }
    std::ostringstream content;
    content << stream.rdbuf();
    return std::make_shared<TextAsset>(content.str());
}

std::shared_ptr<Asset> LoadBuiltin(const std::pair<std::type_index, std::string>& key) {
    ResourceState& state = State();
    auto builtin = state.builtins.find(key);
    if (builtin == state.builtins.end()) {
        return nullptr;
    }
    std::shared_ptr<Asset> asset = builtin->second();
    // A built-in is named by its whole path, whereas an asset from a file gets only the last part.
    asset->name = key.second;
    state.cache.emplace(key, asset);
    return asset;
}

const ResourceLoaderRegistration textAssets(typeid(TextAsset), {".txt", ".json", ".bytes", ".csv", ".xml"}, LoadText);
const SystemRegistration clearOnReset(Stage::Reset, 0, [] { Resources::Clear(); });

} // namespace

// Cache keys don't include the root, so assets from the old folder would otherwise still be
// returned.
void Resources::SetRoot(const std::filesystem::path& root) {
    State().root = root;
    State().cache.clear();
}

const std::filesystem::path& Resources::root() {
    return State().root;
}

void Resources::RegisterLoader(const std::type_info& type, std::vector<std::string> extensions, Loader loader) {
    State().kinds[std::type_index(type)] = Kind{std::move(extensions), std::move(loader)};
}

void Resources::RegisterBuiltin(const std::type_info& type, std::string path,
                                std::function<std::shared_ptr<Asset>()> make) {
    State().builtins[std::make_pair(std::type_index(type), std::move(path))] = std::move(make);
}

std::optional<std::filesystem::path> Resources::Locate(const std::type_info& type, std::string_view path) {
    ResourceState& state = State();
    auto kind = state.kinds.find(std::type_index(type));
    if (kind == state.kinds.end() || path.empty() || !SafePath(path)) {
        return std::nullopt;
    }
    // The order of registration decides between files: for a TextAsset, "notes.txt" wins over
    // "notes.json".
    for (const std::string& extension : kind->second.extensions) {
        std::filesystem::path file = state.root / (std::string(path) + extension);
        // With an error code, a failing file system query counts as no file instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::Load(const std::type_info& type, std::string_view path) {
    ResourceState& state = State();
    auto key = std::make_pair(std::type_index(type), std::string(path));
    if (auto cached = state.cache.find(key); cached != state.cache.end()) {
        return cached->second;
    }
    // This comes before the built-ins, so a built-in can be reached only if its type also has a
    // loader.
    auto kind = state.kinds.find(std::type_index(type));
    if (kind == state.kinds.end()) {
        Debug::LogError(std::string("Resources can't load assets of type ") + type.name());
        return nullptr;
    }
    auto file = Locate(type, path);
    if (!file) {
        return LoadBuiltin(key);
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = kind->second.loader(*file, std::string(path));
    } catch (const std::exception& error) {
        Debug::LogError("Can't load the resource " + file->string() + ": " + error.what());
    }
    // A file that fails to load does not fall back to a built-in. The failure isn't cached either,
    // so the next Load tries again.
    if (!asset) {
        Debug::LogError("Can't load the resource " + file->string());
        return nullptr;
    }
    if (asset->name.empty()) {
        asset->name = std::filesystem::path(path).filename().string();
    }
    state.cache.emplace(key, asset);
    return asset;
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 means the cache is the only owner. An asset held by another cached asset that
    // goes in this pass may stay until the next call, depending on the order of the entries.
    std::erase_if(State().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::Clear() {
    State().cache.clear();
}

} // namespace engine
