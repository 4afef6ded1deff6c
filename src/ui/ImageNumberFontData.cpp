/*
 * Loads number fonts from JSON resources and maps the characters of a text to sprites. A
 * character's position in one of three strings is the index into the sprite list that belongs to
 * that string. HasCharacter and GetSourceSprite search the same strings, so the sprites returned
 * match the accepted characters one to one.
 */
#include "src/ui/ImageNumberFontData.h"

#include <algorithm>

#include "engine/render/AssetFileReader.h"
#include "engine/resources/Resources.h"
#include "engine/text/Compare.h"

namespace parkgame {

namespace {

// Failure is checked twice, after parsing and after the fields are read, so a font whose reading
// failed is never handed out half filled.
std::shared_ptr<engine::Asset> LoadFontData(const std::filesystem::path& file, const std::string&) {
    engine::AssetFileReader reader(file);
    if (!reader.Parse()) {
        return nullptr;
    }
    auto data = std::make_shared<ImageNumberFontData>();
    engine::RecordOf<ImageNumberFontData>().Read(data.get(), reader.root(), reader);
    return reader.failed() ? nullptr : data;
}

// Constructing this static object registers the loader for .json files requested as
// ImageNumberFontData.
const engine::ResourceLoaderRegistration fontDataFiles(typeid(ImageNumberFontData), {".json"}, LoadFontData);

// The result is a reference, so the name for a missing sprite has to be a static that outlives the
// call.
const std::string& NameOf(const std::shared_ptr<engine::Sprite>& sprite) {
    static const std::string none;
    return sprite ? sprite->name : none;
}

} // namespace

void ImageNumberFontData::Describe(engine::RecordBuilder<ImageNumberFontData>& t) {
    t.field("numberSpriteArray", &ImageNumberFontData::numberSpriteArray)
        .field("dotSpriteArray", &ImageNumberFontData::dotSpriteArray)
        .field("dollarSpriteArray", &ImageNumberFontData::dollarSpriteArray)
        .field("numberSpriteString", &ImageNumberFontData::numberSpriteString)
        .field("dotSpriteString", &ImageNumberFontData::dotSpriteString)
        .field("dollarSpriteString", &ImageNumberFontData::dollarSpriteString)
        .field("temp", &ImageNumberFontData::temp)
        .field("refreshSpriteArray", &ImageNumberFontData::refreshSpriteArray)
        .field("numberSpriteWidthAndHeight", &ImageNumberFontData::numberSpriteWidthAndHeight)
        .field("dotSpriteWidthAndHeight", &ImageNumberFontData::dotSpriteWidthAndHeight)
        .field("dollarSpriteWidthAndHeight", &ImageNumberFontData::dollarSpriteWidthAndHeight);
}

// Must accept exactly the characters GetSourceSprite handles: ImageNumberFont pairs its filtered
// text with the sprites by position when it hides zeros.
bool ImageNumberFontData::HasCharacter(char character) const {
    return dotSpriteString.find(character) != std::string::npos ||
           dollarSpriteString.find(character) != std::string::npos ||
           numberSpriteString.find(character) != std::string::npos;
}

// With the default strings, "$1.5" gives dollar entry 0, digit entry 1, point entry 0 and digit
// entry 5. A character present in several strings uses the first match, in the order point,
// dollar, digits. A null sprite is still added, which keeps the positions in step.
std::vector<std::shared_ptr<engine::Sprite>> ImageNumberFontData::GetSourceSprite(const std::string& text) const {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (char character : text) {
        if (auto dot = dotSpriteString.find(character); dot != std::string::npos) {
            sprites.push_back(GetSourceSprite(dotSpriteArray, static_cast<int>(dot)));
        } else if (auto dollar = dollarSpriteString.find(character); dollar != std::string::npos) {
            sprites.push_back(GetSourceSprite(dollarSpriteArray, static_cast<int>(dollar)));
        } else if (auto digit = numberSpriteString.find(character); digit != std::string::npos) {
            sprites.push_back(GetSourceSprite(numberSpriteArray, static_cast<int>(digit)));
        }
    }
    return sprites;
}

std::shared_ptr<engine::Sprite>
ImageNumberFontData::GetSourceSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)];
}

// Sorting changes which digit each picture stands for, since entry i is drawn for character i of
// numberSpriteString. Equal names, including those of missing sprites, keep their order.
void ImageNumberFontData::SortNumberSprite() {
    std::stable_sort(numberSpriteArray.begin(), numberSpriteArray.end(), [](const auto& a, const auto& b) {
        return engine::text::CompareCulture(NameOf(a), NameOf(b)) < 0;
    });
}

} // namespace parkgame
