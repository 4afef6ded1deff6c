#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Sprite.h"
#include "src/ui/ImageNumberFontChar.h"

namespace parkgame {

// The pictures of a number font: digits, the point and the dollar sign. The picture of a character is
// the entry of its list at the character's position in the list's string. Loaded from a JSON file of
// the resources folder, {"numberSpriteArray": [{"asset": "Font/0"}, ...], ...}, so fonts can share it.
class ImageNumberFontData : public engine::Asset {
public:
    std::vector<std::shared_ptr<engine::Sprite>> numberSpriteArray;
    std::vector<std::shared_ptr<engine::Sprite>> dotSpriteArray;
    std::vector<std::shared_ptr<engine::Sprite>> dollarSpriteArray;
    std::string numberSpriteString = "0123456789";
    std::string dotSpriteString = ".";
    std::string dollarSpriteString = "$";
    std::vector<ImageNumberFontChar> temp;
    bool refreshSpriteArray = true;
    engine::Vector2 numberSpriteWidthAndHeight{0, 0};
    engine::Vector2 dotSpriteWidthAndHeight{0, 0};
    engine::Vector2 dollarSpriteWidthAndHeight{0, 0};

    static void Describe(engine::RecordBuilder<ImageNumberFontData>& t);

    // Whether the font has a picture list for the character.
    bool HasCharacter(char character) const;
    // The pictures of the known characters of the text, in order; a known character whose list is
    // too short gives none. Other characters are left out.
    std::vector<std::shared_ptr<engine::Sprite>> GetSourceSprite(const std::string& text) const;
    // The entry at the index; none when out of range.
    static std::shared_ptr<engine::Sprite> GetSourceSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                                           int index);
    // Sorts the digit pictures by their names, the way a reader orders them.
    void SortNumberSprite();
};

} // namespace parkgame
