#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A text in the rectangle. Headless, nothing is rasterised: screenshots leave texts out, and the
// size a text asks of a layout comes from its font size, every character being half an em wide and
// every line `lineSpacing` ems high. With `richText`, markup tags such as <color=#ff0000> or <b>
// take no room.
class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    static void Describe(TypeBuilder<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Adds to the end in place, so a long text is not copied for every addition.
    void Append(std::string_view more);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);

    std::shared_ptr<Font> font;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    float lineSpacing = 1;

    // The text as it reads, without markup when rich text is on.
    std::string displayedText() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::string text_;
    int fontSize_ = 14;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::FontStyle, {engine::FontStyle::Normal, "Normal"}, {engine::FontStyle::Bold, "Bold"},
                  {engine::FontStyle::Italic, "Italic"}, {engine::FontStyle::BoldAndItalic, "BoldAndItalic"})
