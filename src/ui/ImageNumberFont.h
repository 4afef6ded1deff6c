#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "src/ui/ImageNumberFontData.h"

namespace parkgame {

// A number drawn with picture characters in a row of prepared slots (child objects, each with its
// picture on its first child), aligned to the last slot by default, with leading zeros hidden and an
// optional width the row is scaled down to fit. With a plain text set, the text shows there instead.
class ImageNumberFont : public engine::Behaviour {
    ENGINE_COMPONENT(ImageNumberFont, engine::Behaviour)
public:
    std::shared_ptr<ImageNumberFontData> fontData;
    std::string _text;
    engine::Ref<engine::Text> normalText;
    float limitWidth = 0;
    float CurrentWidth = 0;
    engine::Vector3 targetScale{1, 1, 1};
    std::vector<std::shared_ptr<engine::Sprite>> elementImageTargetSprites;
    std::vector<engine::Ref<engine::GameObject>> elements;
    std::vector<engine::Ref<engine::LayoutElement>> layoutElements;
    std::vector<engine::Ref<engine::Image>> elementImages;
    bool trimHead = true;
    bool fillinfoFromRight = true;

    static void Describe(engine::TypeBuilder<ImageNumberFont>& t);

    void SetText(const std::string& text);
    void FillInfo();
    // The sum of the minimum widths of the visible slots.
    float GetWidth();
    // Set-up: the slots are the children in order, named "Element1", "Element2", ...
    void GetItems();
    void GetLayoutElement();

    void OnEnable() override;
    void OnDisable() override;

private:
    int SlotCount() const { return static_cast<int>(elements.size()); }
    void ShowSlot(int slot, bool shown);
    void SetPicture(int slot, const std::shared_ptr<engine::Sprite>& picture);
    // The characters the pictures stand for, in the order of the pictures.
    std::string KnownCharacters() const;
    void HideLeadingZeros(const std::string& characters, int firstSlot);
    void FitWidth();
};

} // namespace parkgame
