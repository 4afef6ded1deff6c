/*
 * Holds a string and estimates the room it needs by counting characters and lines, without asking
 * the font. Both measures start from the displayed text, which loses its markup when rich text is
 * on. Changing the string or the font size through the methods marks the layout dirty, but only if
 * something really changed.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

bool IsTagName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/';
}

// A '<' opens a tag only if a letter or '/' follows and a '>' comes later: "<b>hi</b>" becomes
// "hi", while "a < b" stays whole.
std::string WithoutMarkup(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && i + 1 < text.size() && IsTagName(text[i + 1])) {
            std::size_t end = text.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

// Characters, not bytes: continuation bytes of UTF-8 do not count.
int CharacterCount(std::string_view line) {
    return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

void Text::Describe(TypeBuilder<Text>& t) {
    t.property("text", &Text::text, &Text::setText)
        .property("fontSize", &Text::fontSize, &Text::setFontSize)
        .field("font", &Text::font)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing);
    t.op("setText", &Text::setText);
}

void Text::setText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    SetLayoutDirty();
}

void Text::Append(std::string_view more) {
    if (more.empty()) {
        return;
    }
    text_.append(more);
    SetLayoutDirty();
}

void Text::setFontSize(int size) {
    if (size == fontSize_) {
        return;
    }
    fontSize_ = size;
    SetLayoutDirty();
}

std::string Text::displayedText() const {
    return richText ? WithoutMarkup(text_) : text_;
}

float Text::preferredWidth() const {
    std::string shown = displayedText();
    std::string_view rest = shown;
    int longest = 0;
    while (true) {
        std::size_t end = rest.find('\n');
        // On the last line end is npos, and substr then takes all that is left.
        longest = std::max(longest, CharacterCount(rest.substr(0, end)));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    // Lines of 3 and 5 characters at size 14 ask for 5 * 14 * 0.5 = 35; a negative size counts as
    // 0.
    return static_cast<float>(longest) * static_cast<float>(std::max(fontSize_, 0)) * 0.5f;
}

float Text::preferredHeight() const {
    std::string shown = displayedText();
    if (shown.empty()) {
        return 0;
    }
    // A closing newline opens one more line, so "a\n" counts as 2.
    auto lines = static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1);
    return lines * static_cast<float>(std::max(fontSize_, 0)) * lineSpacing;
}

} // namespace engine
