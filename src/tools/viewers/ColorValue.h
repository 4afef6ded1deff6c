#pragma once

#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace parkgame {

// A colour and its red, green and blue bytes as floats from 0 to 255.
struct ColorValue {
    engine::Color32 color;
    engine::Vector3 colorRGBValue{0, 0, 0};

    void SetColor(engine::Color32 value) {
        color = value;
        colorRGBValue = {static_cast<float>(value.r), static_cast<float>(value.g), static_cast<float>(value.b)};
    }
};

} // namespace parkgame
