/*
 * Keeps the names of the 32 layers and a symmetric table of bits saying which pairs collide. A
 * reset restores the built-in names and lets every pair collide; the next query then loads the
 * settings resource. Names are read before the ignored pairs, because the pairs are given by name.
 * A bad entry is logged and skipped, and the rest still counts.
 */
#include "engine/physics/backend/Layers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace engine::physics {

namespace {

constexpr const char* kSettings = "PhysicsLayers";

// Layer 3 is not among these, so the settings may name it, like those from 6 up.
bool BuiltIn(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

void Report(const std::string& message) {
    Debug::LogError(std::string(kSettings) + ": " + message);
}

// The layer a key of the "layers" object names, or -1.
int LayerNumber(const std::string& key) {
    // At most two digits reach stoi, so it cannot overflow: "31" gives 31, "32" gives -1 below,
    // and "8a" or "-1" stop here.
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    int layer = std::stoi(key);
    return layer < Layers::kCount ? layer : -1;
}

} // namespace

Layers& Layers::Get() {
    static Layers layers;
    return layers;
}

Layers::Layers() {
    Reset();
}

void Layers::Reset() {
    names_ = {};
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    collides_.fill(~0u);
    everyLayerCollides_ = true;
    loaded_ = false;
}

int Layers::NameToLayer(std::string_view name) {
    EnsureLoaded();
    // Unnamed layers hold an empty string, which an empty name would otherwise match.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < kCount; ++layer) {
        if (names_[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    EnsureLoaded();
    return layer >= 0 && layer < kCount ? names_[layer] : std::string();
}

void Layers::SetCollide(int layer1, int layer2, bool collide) {
    EnsureLoaded();
    // Both layers must be from 0 to 31, as they are shift counts and array places here.
    const std::uint32_t bit1 = 1u << layer1;
    const std::uint32_t bit2 = 1u << layer2;
    if (collide) {
        // Both rows change together, so Collide answers the same in either order: ignoring 8 and 4
        // clears bit 4 of row 8 and bit 8 of row 4.
        collides_[layer1] |= bit2;
        collides_[layer2] |= bit1;
    } else {
        collides_[layer1] &= ~bit2;
        collides_[layer2] &= ~bit1;
    }
    // Worked out afresh, since allowing one pair does not tell whether another is still ignored.
    everyLayerCollides_ =
        std::all_of(collides_.begin(), collides_.end(), [](std::uint32_t each) { return each == ~0u; });
}

void Layers::Load() {
    // Set before anything is read: the readers below call NameToLayer and SetCollide, whose
    // EnsureLoaded would otherwise start this load again without end.
    loaded_ = true;
    auto asset = Resources::Load<TextAsset>(kSettings);
    if (!asset) {
        return;
    }
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = ParseJson<nlohmann::ordered_json>(asset->text(), error);
    if (!parsed || !parsed->is_object()) {
        Report("not a JSON object; only the built-in layers are named");
        return;
    }
    const nlohmann::ordered_json& json = *parsed;
    ReadNames(json.value("layers", nlohmann::ordered_json::object()));
    ReadIgnoredPairs(json.value("ignoreCollisions", nlohmann::ordered_json::array()));
}

void Layers::ReadNames(const nlohmann::ordered_json& layers) {
    if (!layers.is_object()) {
        Report("'layers' must map layer numbers to names");
        return;
    }
    for (const auto& [key, value] : layers.items()) {
        const int layer = LayerNumber(key);
        // A value that is not a string becomes an empty name, and is reported as one.
        const std::string name = value.is_string() ? value.get<std::string>() : std::string();
        if (layer < 0) {
            Report("'" + key + "' is no layer number from 0 to 31");
        } else if (BuiltIn(layer)) {
            Report("layer " + key + " is built in and keeps its name '" + names_[layer] + "'");
        } else if (name.empty()) {
            Report("layer " + key + " needs a name");
        } else if (NameToLayer(name) >= 0) {
            Report("the name '" + name + "' is already taken; layer " + key + " stays unnamed");
        } else {
            names_[layer] = name;
        }
    }
}

void Layers::ReadIgnoredPairs(const nlohmann::ordered_json& pairs) {
    if (!pairs.is_array()) {
        Report("'ignoreCollisions' must be a list of pairs of layer names");
        return;
    }
    for (const auto& pair : pairs) {
        const bool twoNames = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
        const int first = twoNames ? NameToLayer(pair[0].get<std::string>()) : -1;
        const int second = twoNames ? NameToLayer(pair[1].get<std::string>()) : -1;
        if (first < 0 || second < 0) {
            Report("ignored pair " + Excerpt(pair) + " is not two names of layers");
            continue;
        }
        SetCollide(first, second, false);
    }
}

} // namespace engine::physics
