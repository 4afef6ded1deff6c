#pragma once

#include <memory>

#include "engine/core/TypeInfo.h"
#include "engine/render/Sprite.h"

namespace parkgame {

// A character picture with the size it takes in a row.
struct ImageNumberFontChar {
    std::shared_ptr<engine::Sprite> source;
    int minWidth = 0;
    int minHeight = 0;

    static void Describe(engine::RecordBuilder<ImageNumberFontChar>& t) {
        t.field("source", &ImageNumberFontChar::source)
            .field("minWidth", &ImageNumberFontChar::minWidth)
            .field("minHeight", &ImageNumberFontChar::minHeight);
    }
};

} // namespace parkgame
