#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "src/tools/viewers/ColorValue.h"

namespace parkgame {

// Lists the reddest, bluest and greenest pixels of a texture, each time the texture changes, and
// mirrors a UI text's colour.
class ColorShow : public engine::Behaviour {
    ENGINE_COMPONENT(ColorShow, engine::Behaviour)
public:
    engine::Ref<engine::Text> targetText;
    engine::Color32 targetColor;
    ColorValue currentMax;
    std::shared_ptr<engine::Texture2D> targetTexture;
    std::shared_ptr<engine::Texture2D> preTexture;
    std::int32_t listCount = 3;
    std::vector<ColorValue> maxR;
    std::vector<ColorValue> maxB;
    std::vector<ColorValue> maxG;

    static void Describe(engine::TypeBuilder<ColorShow>& t);

    void Update() override;
    // Lists at most as many pixels as the texture has; a texture whose pixels can't be read is
    // reported and left out.
    void UpdateValue();
    // A descending order: -1 when a > b, 1 when a < b.
    static int FloatCompare(float a, float b);
};

} // namespace parkgame
