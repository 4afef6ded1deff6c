#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::physics {

// The names of the 32 layers and which pairs of layers collide. The built-in names are always there;
// the resource "PhysicsLayers" is read for the others the first time they are needed after a reset.
class Layers {
public:
    static constexpr int kCount = 32;

    static Layers& Get();

    int NameToLayer(std::string_view name);
    std::string LayerToName(int layer);
    bool Collide(int layer1, int layer2) {
        EnsureLoaded();
        return (collides_[layer1 & 31] >> (layer2 & 31) & 1u) != 0;
    }
    void SetCollide(int layer1, int layer2, bool collide);
    // No pair of layers passes through each other, so that a pair of objects needs no look at theirs.
    bool EveryLayerCollides() {
        EnsureLoaded();
        return everyLayerCollides_;
    }
    void Reset();
    void EnsureLoaded() {
        if (!loaded_) {
            Load();
        }
    }

private:
    Layers();
    void Load();
    // {"8": "Vehicle", ...}: layer numbers and their names.
    void ReadNames(const nlohmann::ordered_json& layers);
    // [["Vehicle", "Water"], ...]: pairs of layers that pass through each other.
    void ReadIgnoredPairs(const nlohmann::ordered_json& pairs);

    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> collides_;
    bool everyLayerCollides_ = true;
    bool loaded_ = false;
};

} // namespace engine::physics
