/*
 * Turns a string into a row of character pictures spread over existing slots. SetText stores the
 * string and FillInfo rebuilds the whole row from it: clear, place pictures, hide unused slots,
 * trim zeros, fit the width. The later steps read the visibility left by the earlier ones, so
 * their order matters. The lists of slot objects, images and layout elements are parallel, with
 * one index standing for the same slot in each, and GetItems fills them from the children.
 */
#include "src/ui/ImageNumberFont.h"

#include <algorithm>

#include "engine/core/Vectors.h"
#include "engine/log/Debug.h"

namespace parkgame {

void ImageNumberFont::Describe(engine::TypeBuilder<ImageNumberFont>& t) {
    t.field("fontData", &ImageNumberFont::fontData)
        .field("_text", &ImageNumberFont::_text)
        .field("normalText", &ImageNumberFont::normalText)
        .field("limitWidth", &ImageNumberFont::limitWidth)
        .field("CurrentWidth", &ImageNumberFont::CurrentWidth)
        .field("targetScale", &ImageNumberFont::targetScale)
        .field("elementImageTargetSprites", &ImageNumberFont::elementImageTargetSprites)
        .field("elements", &ImageNumberFont::elements)
        .field("layoutElements", &ImageNumberFont::layoutElements)
        .field("elementImages", &ImageNumberFont::elementImages)
        .field("trimHead", &ImageNumberFont::trimHead)
        .field("fillinfoFromRight", &ImageNumberFont::fillinfoFromRight)
        .op("SetText", &ImageNumberFont::SetText)
        .op("FillInfo", &ImageNumberFont::FillInfo)
        .op("GetItems", &ImageNumberFont::GetItems);
}

void ImageNumberFont::SetText(const std::string& text) {
    _text = text;
    FillInfo();
}

void ImageNumberFont::FillInfo() {
    // A plain text takes over completely: the slots are hidden and no pictures are looked up.
    if (normalText) {
        normalText->setText(_text);
        for (int slot = 0; slot < SlotCount(); ++slot) {
            ShowSlot(slot, false);
        }
        return;
    }
    elementImageTargetSprites = fontData ? fontData->GetSourceSprite(_text) : decltype(elementImageTargetSprites){};
    // Each slot is emptied and shown again first; otherwise a shorter text would keep old
    // pictures, and slots hidden by the previous fill would stay hidden.
    for (int slot = 0; slot < SlotCount(); ++slot) {
        SetPicture(slot, nullptr);
        ShowSlot(slot, true);
    }
    int count = static_cast<int>(elementImageTargetSprites.size());
    if (count > SlotCount()) {
        engine::Debug::LogWarning("ImageNumberFont -> " + name() + " : the text (" + _text + ") has " +
                                      std::to_string(count) + " characters for " + std::to_string(SlotCount()) +
                                      " slots; the first ones are shown",
                                  this);
    }
    int shown = std::min(count, SlotCount());
    // With 6 slots and "125", shown is 3, so filling from the right starts at slot 3 and uses
    // slots 3, 4 and 5; filling from the left uses 0, 1 and 2.
    int firstSlot = fillinfoFromRight ? SlotCount() - shown : 0;
    for (int k = 0; k < shown; ++k) {
        SetPicture(firstSlot + k, elementImageTargetSprites[static_cast<std::size_t>(k)]);
    }
    // This hides slots beyond the text as well as those whose known character has no sprite in the
    // font.
    for (int slot = 0; slot < SlotCount(); ++slot) {
        std::size_t index = static_cast<std::size_t>(slot);
        bool hasPicture = index < elementImages.size() && elementImages[index] && elementImages[index]->sprite();
        if (!hasPicture) {
            ShowSlot(slot, false);
        }
    }
    if (trimHead) {
        // Characters the font doesn't know get no picture, so zeros are counted in the filtered
        // string, where position i matches slot firstSlot + i. The cut to shown leaves out
        // characters that found no slot.
        HideLeadingZeros(KnownCharacters().substr(0, static_cast<std::size_t>(shown)), firstSlot);
    }
    if (limitWidth > 0) {
        FitWidth();
    }
}

std::string ImageNumberFont::KnownCharacters() const {
    std::string characters;
    if (fontData) {
        std::copy_if(_text.begin(), _text.end(), std::back_inserter(characters),
                     [this](char character) { return fontData->HasCharacter(character); });
    }
    return characters;
}

// The last character is never hidden, so "007" shows as "7" and "000" as "0".
void ImageNumberFont::HideLeadingZeros(const std::string& characters, int firstSlot) {
    // Counted from the slot of the first character, so a text shorter than the row is trimmed too.
    for (std::size_t i = 0; i + 1 < characters.size() && characters[i] == '0'; ++i) {
        ShowSlot(firstSlot + static_cast<int>(i), false);
    }
}

void ImageNumberFont::FitWidth() {
    float width = GetWidth();
    // A row 300 wide with a limit of 200 is scaled to 2/3. A row that fits goes back to scale one,
    // which undoes the shrinking for an earlier, longer text.
    targetScale = width > limitWidth ? engine::Vectors::one() * (limitWidth / width) : engine::Vectors::one();
    transform()->setLocalScale(targetScale);
}

float ImageNumberFont::GetWidth() {
    float width = 0;
    // Hidden slots don't count, so the width is right only after unused slots and leading zeros
    // have been hidden.
    for (std::size_t slot = 0; slot < elements.size() && slot < layoutElements.size(); ++slot) {
        const engine::Ref<engine::LayoutElement>& layout = layoutElements[slot];
        // An unset minimum (-1) takes no room.
        if (elements[slot] && elements[slot]->activeSelf() && layout && layout->minWidth() > 0) {
            width += layout->minWidth();
        }
    }
    CurrentWidth = width;
    return width;
}

void ImageNumberFont::ShowSlot(int slot, bool shown) {
    const engine::Ref<engine::GameObject>& element = elements[static_cast<std::size_t>(slot)];
    if (element) {
        element->SetActive(shown);
    }
}

void ImageNumberFont::SetPicture(int slot, const std::shared_ptr<engine::Sprite>& picture) {
    std::size_t index = static_cast<std::size_t>(slot);
    // The image list can be shorter than the slot list or have empty entries; such a slot is
    // skipped here, and FillInfo then hides it.
    if (index >= elementImages.size() || !elementImages[index]) {
        return;
    }
    elementImages[index]->setSprite(picture);
    if (picture) {
        elementImages[index]->SetNativeSize();
    }
}

// A child without a picture still adds an empty image entry, which keeps the lists aligned.
// GetLayoutElement comes last because it walks the finished slot list.
void ImageNumberFont::GetItems() {
    elements.clear();
    elementImages.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        child->gameObject()->setName("Element" + std::to_string(i + 1));
        elements.emplace_back(child->gameObject());
        engine::Transform* picture = child->childCount() > 0 ? child->GetChild(0) : nullptr;
        elementImages.emplace_back(picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr);
    }
    GetLayoutElement();
}

void ImageNumberFont::GetLayoutElement() {
    layoutElements.clear();
    for (const engine::Ref<engine::GameObject>& element : elements) {
        layoutElements.emplace_back(element ? element->GetComponent<engine::LayoutElement>() : nullptr);
    }
}

// The plain text's object is switched on and off together with this component.
void ImageNumberFont::OnEnable() {
    if (normalText) {
        normalText->gameObject()->SetActive(true);
    }
}

void ImageNumberFont::OnDisable() {
    if (normalText) {
        normalText->gameObject()->SetActive(false);
    }
}

} // namespace parkgame
