/*
 * Converts between UTF-8, code points and UTF-16, replacing malformed input instead of failing.
 * DecodeUtf8 is the one reader of UTF-8 and AppendUtf8 the one writer; the conversions and the
 * count are loops around them. DecodeUtf8 moves the position by at least one byte on every call,
 * which is what ends those loops.
 */
#include "engine/text/Utf.h"

namespace engine::text {

namespace {

struct LeadByte {
    int continuations = 0;
    char32_t bits = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
};

// The range of the first continuation byte excludes overlong forms, surrogates and values beyond
// U+10FFFF.
bool ReadLead(unsigned char byte, LeadByte& lead) {
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (byte >= 0xC2 && byte <= 0xDF) {
        lead = {1, static_cast<char32_t>(byte & 0x1F)};
        return true;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        lead = {2, static_cast<char32_t>(byte & 0x0F)};
        lead.lowest = byte == 0xE0 ? 0xA0 : 0x80;
        lead.highest = byte == 0xED ? 0x9F : 0xBF;
        return true;
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        lead = {3, static_cast<char32_t>(byte & 0x07)};
        lead.lowest = byte == 0xF0 ? 0x90 : 0x80;
        lead.highest = byte == 0xF4 ? 0x8F : 0xBF;
        return true;
    }
    return false;
}

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

} // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    // The position must be inside the text; there is no check for the end here.
    auto byte = static_cast<unsigned char>(text[position++]);
    if (byte < 0x80) {
        return byte;
    }
    LeadByte lead;
    if (!ReadLead(byte, lead)) {
        return ReplacementCharacter;
    }
    char32_t character = lead.bits;
    for (int i = 0; i < lead.continuations; ++i) {
        if (position >= text.size()) {
            return ReplacementCharacter;
        }
        auto next = static_cast<unsigned char>(text[position]);
        // The offending byte is not consumed, so the next call reads it as a possible lead byte.
        // In E2 41 the first call gives the replacement character and the second gives 'A'.
        if (next < lead.lowest || next > lead.highest) {
            return ReplacementCharacter;
        }
        // Each continuation adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        character = (character << 6) | (next & 0x3F);
        ++position;
        // Only the first continuation byte has a narrowed range.
        lead.lowest = 0x80;
        lead.highest = 0xBF;
    }
    return character;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (IsSurrogate(character) || character > 0x10FFFF) {
        character = ReplacementCharacter;
    }
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        DecodeUtf8(text, at);
    }
    return count;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any input: no sequence gives more units than it has bytes, and four bytes give
    // two.
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t character = DecodeUtf8(text, at);
        if (character < 0x10000) {
            units += static_cast<char16_t>(character);
            continue;
        }
        // U+1F600 leaves 0xF600 here, whose upper ten bits give 0xD83D and lower ten 0xDE00.
        character -= 0x10000;
        units += static_cast<char16_t>(0xD800 | (character >> 10));
        units += static_cast<char16_t>(0xDC00 | (character & 0x3FF));
    }
    return units;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t unit = text[at];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // A high surrogate without a low one after it falls through to AppendUtf8, which writes
        // the replacement character, as it does for a lone low surrogate.
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++at] - 0xDC00);
        }
        AppendUtf8(bytes, unit);
    }
    return bytes;
}

} // namespace engine::text
