/*
 * Works out how large a target one layer asks for: a 256x256 mask with a 512x128 map gives
 * 512x256.
 */
#include "src/tools/compositor/CompositeMapLayer.h"

#include <algorithm>

namespace parkgame {

engine::Vector2 CompositeMapLayer::GetDimensions() const {
    engine::Vector2 size{1, 1};
    // 1x1 is neutral in the map's maximum, so a disabled layer never enlarges the output.
    if (!Enabled) {
        return size;
    }
    if (Mask) {
        size = {static_cast<float>(Mask->width()), static_cast<float>(Mask->height())};
    }
    if (Map) {
        size = {std::max(size.x, static_cast<float>(Map->width())),
                std::max(size.y, static_cast<float>(Map->height()))};
    }
    return size;
}

} // namespace parkgame
