#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

// A set of layers as bits, and the names of the 32 layers. Layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are always there; the resource "PhysicsLayers" names the
// others (engine/README.md).
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty for an unnamed one or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; a name that names no layer is reported and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    template <class... Names> static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

// A mask in data is a number (the bits) or a list of layer names.
template <> struct FieldCodec<LayerMask> {
    static void Read(LayerMask& field, const DataNode& node, FieldReadContext& context);
    static void Copy(LayerMask& to, const LayerMask& from, const CloneContext&) { to = from; }
};

} // namespace engine
