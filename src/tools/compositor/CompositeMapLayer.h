/*
 * Holds the settings of a single layer as plain data, filled from the asset file and turned into
 * material properties at render time. The defaults describe a layer that writes opaque white to
 * all channels.
 */
#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace parkgame {

// One layer of a composite map: a mask, a colour multiplier, a map, a blend operation and the
// channels it may write.
struct CompositeMapLayer {
    // Red to Alpha serve as channel indices in the shader, so their numbers must stay; RGBA is no
    // index but means that each channel is weighed by its own.
    enum class eMaskChannel { Red = 0, Green = 1, Blue = 2, Alpha = 3, RGBA = 4 };
    // The shader picks its shading function from a table by this number, so order and table must
    // change together.
    enum class eLayerOperation { Normal = 0, Multiply = 1, Add = 2, Subtract = 3, InvSubtract = 4 };

    bool Enabled = true;
    std::shared_ptr<engine::Texture2D> Mask;
    eMaskChannel MaskChannel = eMaskChannel::Red;
    bool InverseMask = false;
    engine::Color Mul = engine::Color::white();
    std::shared_ptr<engine::Texture2D> Map;
    eLayerOperation LayerOperation = eLayerOperation::Normal;
    // Each component is a switch, not a weight: 0.5 lets a channel be written just as fully as 1.
    engine::Vector4 WriteMask{1, 1, 1, 1};

    CompositeMapLayer() = default;
    explicit CompositeMapLayer(std::shared_ptr<engine::Texture2D> mask) : Mask(std::move(mask)) {}

    // (1, 1) when disabled; else the mask's size, widened to the map's.
    engine::Vector2 GetDimensions() const;
};

} // namespace parkgame

// Asset files use these names for their enum fields, so renaming one makes files that hold the old
// name fail to load.
ENGINE_ENUM_NAMES(parkgame::CompositeMapLayer::eMaskChannel, {parkgame::CompositeMapLayer::eMaskChannel::Red, "Red"},
                  {parkgame::CompositeMapLayer::eMaskChannel::Green, "Green"},
                  {parkgame::CompositeMapLayer::eMaskChannel::Blue, "Blue"},
                  {parkgame::CompositeMapLayer::eMaskChannel::Alpha, "Alpha"},
                  {parkgame::CompositeMapLayer::eMaskChannel::RGBA, "RGBA"})
ENGINE_ENUM_NAMES(parkgame::CompositeMapLayer::eLayerOperation,
                  {parkgame::CompositeMapLayer::eLayerOperation::Normal, "Normal"},
                  {parkgame::CompositeMapLayer::eLayerOperation::Multiply, "Multiply"},
                  {parkgame::CompositeMapLayer::eLayerOperation::Add, "Add"},
                  {parkgame::CompositeMapLayer::eLayerOperation::Subtract, "Subtract"},
                  {parkgame::CompositeMapLayer::eLayerOperation::InvSubtract, "InvSubtract"})
