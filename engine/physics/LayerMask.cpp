/*
 * Translates between layer names and bit masks, using the shared Layers table for lookups. GetMask
 * builds masks for code and the codec reads them from data; they treat unknown names differently.
 */
#include "engine/physics/LayerMask.h"

#include "engine/log/Debug.h"
#include "engine/physics/backend/Layers.h"

namespace engine {

namespace {

// An unknown name is logged and the mask comes back unchanged, so the remaining names still count.
// Layer 4 adds the bit 16.
int AddLayer(int mask, std::string_view name) {
    const int layer = physics::Layers::Get().NameToLayer(name);
    if (layer < 0) {
        Debug::LogError("No layer is named '" + std::string(name) + "'");
        return mask;
    }
    return mask | (1 << layer);
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return physics::Layers::Get().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return physics::Layers::Get().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        mask = AddLayer(mask, name);
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        mask = AddLayer(mask, name);
    }
    return mask;
}

void FieldCodec<LayerMask>::Read(LayerMask& field, const DataNode& node, FieldReadContext& context) {
    if (node.isInteger()) {
        // The cast through unsigned keeps the low 32 bits, so 4294967295 and -1 both select all
        // layers.
        field = static_cast<int>(static_cast<unsigned>(node.asInteger()));
        return;
    }
    if (!node.isArray()) {
        context.Error("expected a layer mask (a number or a list of layer names), got " + node.dump());
        return;
    }
    // Bits gather in a local mask, so a bad entry leaves the field as it was, unlike GetMask,
    // which skips the name. An empty list gives 0.
    int mask = 0;
    for (std::size_t i = 0; i < node.size(); ++i) {
        // An entry that is not a string becomes -1 and takes the same error path as an unknown
        // name.
        const int layer = node[i].isString() ? physics::Layers::Get().NameToLayer(node[i].asString()) : -1;
        if (layer < 0) {
            context.Error("no layer is named " + node[i].dump());
            return;
        }
        mask |= 1 << layer;
    }
    field = mask;
}

} // namespace engine
