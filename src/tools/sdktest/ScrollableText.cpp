/*
 * Keeps a console's lines and shows them in a text element that grows with them. Append trims and
 * wraps a message, colours each piece, stores the pieces in messages, fits the element's height
 * and then adds the same pieces to the shown text. The height follows from the number of stored
 * lines, so messages has to change before FitHeight runs. Without a text element the lines are
 * still stored.
 */
#include "src/tools/sdktest/ScrollableText.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"

namespace parkgame {

namespace {

// In UTF-8, bytes 0x80 to 0xBF continue a character: of the pair C3 A9, the second masks to 0x80
// and the first to 0xC0.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte length of the first `count` characters of UTF-8 text, or of all of it.
std::size_t PrefixBytes(std::string_view text, int count) {
    std::size_t end = 0;
    for (int character = 0; character < count && end < text.size(); ++character) {
        // Takes the lead byte unconditionally, so a count of 1 or more on a non-empty text gives
        // at least one byte, even for malformed text. WrapLines relies on this to come to an end.
        ++end;
        while (end < text.size() && IsContinuationByte(text[end])) {
            ++end;
        }
    }
    return end;
}

std::string_view TrimEnd(std::string_view text) {
    // The carriage return is in the set, so lines ending in CR LF lose it too. A line of blanks
    // becomes empty.
    std::size_t end = text.find_last_not_of(" \t\r\f\v");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

} // namespace

void ScrollableText::Describe(engine::TypeBuilder<ScrollableText>& t) {
    t.field("messages", &ScrollableText::messages)
        .field("pageCount", &ScrollableText::pageCount)
        .field("textCompoment", &ScrollableText::textCompoment)
        .field("widthCharLimit", &ScrollableText::widthCharLimit)
        .field("fontSizeScale", &ScrollableText::fontSizeScale)
        .field("scrollbar", &ScrollableText::scrollbar)
        .field("colorFormat", &ScrollableText::colorFormat);
    t.op("ClearMessage", &ScrollableText::ClearMessage);
}

void ScrollableText::Append(std::string_view message) {
    Append(message, engine::Color::white());
}

void ScrollableText::Append(std::string_view message, engine::Color color) {
    // Holds the lines of the latest call only, so it is emptied even when the message turns out to
    // be empty.
    nowMessage.clear();
    if (message.empty()) {
        return;
    }
    const std::string colour = ColorText(color);
    // Wrapping comes before colouring, so the characters that the colour format adds do not count
    // towards the width limit.
    for (const std::string& line : WrapLines(message, widthCharLimit)) {
        nowMessage.push_back(engine::text::Format(colorFormat, colour, line));
    }
    if (nowMessage.empty()) {
        return;
    }
    std::string added;
    for (const std::string& line : nowMessage) {
        // The line break goes in front of each line, which lets the new text follow directly on
        // what is already shown.
        added += '\n';
        added += line;
        messages.push_back(line);
    }
    FitHeight();
    if (textCompoment) {
        textCompoment->Append(added);
    }
}

std::vector<std::string> ScrollableText::WrapLines(std::string_view message, int widthLimit) {
    std::vector<std::string> lines;
    while (true) {
        std::size_t lineEnd = message.find('\n');
        // With no line break left, lineEnd is npos and substr takes the whole rest. A line that is
        // empty after trimming adds nothing, so "a\n\nb" gives two lines.
        std::string_view part = TrimEnd(message.substr(0, lineEnd));
        bool first = true;
        while (!part.empty()) {
            // A limit below 1 turns wrapping off. With a limit of 4, "abcdefghij" gives "abcd",
            // then "efgh" and "ij", each of these two behind the indent.
            std::size_t cut = widthLimit < 1 ? part.size() : PrefixBytes(part, widthLimit);
            lines.push_back((first ? std::string() : std::string(kIndent)) + std::string(part.substr(0, cut)));
            part.remove_prefix(cut);
            first = false;
        }
        if (lineEnd == std::string_view::npos) {
            return lines;
        }
        message.remove_prefix(lineEnd + 1);
    }
}

std::string ScrollableText::ColorText(engine::Color color) {
    const engine::Color32 bytes = engine::Color32::From(color);
    // Two hexadecimal digits per channel with alpha last, so opaque white becomes "#FFFFFFFF".
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

void ScrollableText::ClearMessage() {
    if (scrollbar) {
        scrollbar->setValue(1);
    }
    messages.clear();
    nowMessage.clear();
    if (textCompoment) {
        textCompoment->setText("");
    }
    // With messages now empty, the height falls back to that of pageCount lines.
    FitHeight();
}

float ScrollableText::GetTargetHeight(int lineCount) const {
    const float fontSize = textCompoment ? static_cast<float>(textCompoment->fontSize()) : 0;
    // With a vertical scale of 1.2, a font size of 20 and 10 lines the height is 240; without a
    // text element it is 0.
    return fontSizeScale.y * fontSize * static_cast<float>(lineCount);
}

void ScrollableText::UpdateWidthCharLimit() {
    if (!textCompoment) {
        return;
    }
    const float characterWidth = fontSizeScale.x * static_cast<float>(textCompoment->fontSize());
    const float width = textCompoment->rectTransform()->rect().width;
    // Rounds down to whole characters: a width of 305 at 10 per character gives 30. A character
    // width of 0 gives 0, which means no wrapping. Lines already stored keep their old breaks.
    widthCharLimit = characterWidth > 0 ? static_cast<int>(width / characterWidth) : 0;
}

void ScrollableText::FitHeight() {
    if (!textCompoment) {
        return;
    }
    // The element never gets lower than pageCount lines: with a pageCount of 10, 3 messages still
    // get the height of 10 lines and 12 messages that of 12.
    const int lines = std::max(pageCount, static_cast<int>(messages.size()));
    textCompoment->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                              GetTargetHeight(lines));
}

} // namespace parkgame
