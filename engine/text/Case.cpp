/*
 * Maps letters between small and capital with two tables: ranges shifted by a fixed offset, and
 * ranges where capitals and small letters alternate. The text versions decode UTF-8 one character
 * at a time and pass each to the single-character mapping. A character in neither table comes back
 * unchanged.
 */
#include "engine/text/Case.h"

#include <algorithm>

#include "engine/text/Utf.h"

namespace engine::text {

namespace {

// Lower-case letters in [first, last] whose capitals lie `offset` away.
struct ShiftedRange {
    char32_t first;
    char32_t last;
    // Added to a small letter to get its capital and subtracted to go back: 0x61 - 32 = 0x41, and
    // 0xFF + 121 = 0x178.
    int offset;
    // Final sigma has a capital but is not the lower case of it.
    bool bothWays = true;
};

// The Latin range breaks at 0xF7, the division sign, which would otherwise turn into the
// multiplication sign 0xD7.
constexpr ShiftedRange ShiftedRanges[] = {
    {0x61, 0x7A, -32},   {0xE0, 0xF6, -32},   {0xF8, 0xFE, -32},   {0xFF, 0xFF, 0x178 - 0xFF},
    {0x3AC, 0x3AC, -38}, {0x3AD, 0x3AF, -37}, {0x3B1, 0x3C1, -32}, {0x3C2, 0x3C2, -31, false},
    {0x3C3, 0x3CB, -32}, {0x3CC, 0x3CC, -64}, {0x3CD, 0x3CE, -63}, {0x430, 0x44F, -32},
    {0x450, 0x45F, -80},
};

// Capital and small letters taking turns from `first`, which is a capital.
struct AlternatingRange {
    char32_t first;
    char32_t last;
};

// Each range must start on a capital and end on a small letter, because case is told by the
// distance from `first`. The break at 0x138 lets the next range have its capitals on odd codes.
constexpr AlternatingRange AlternatingRanges[] = {
    {0x100, 0x12F}, {0x132, 0x137}, {0x139, 0x148}, {0x14A, 0x177}, {0x179, 0x17E},
};

const AlternatingRange* AlternatingRangeOf(char32_t character) {
    for (const auto& range : AlternatingRanges) {
        if (character >= range.first && character <= range.last) {
            return &range;
        }
    }
    return nullptr;
}

bool IsCapitalIn(const AlternatingRange& range, char32_t character) {
    return (character - range.first) % 2 == 0;
}

template <class Mapping> std::string MapEach(std::string_view text, Mapping map) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t start = at;
        char32_t character = DecodeUtf8(text, at);
        char32_t mapped = map(character);
        // Copies the source bytes of an unmapped character instead of encoding it again, so
        // malformed input passes through unchanged.
        if (mapped == character) {
            result.append(text.substr(start, at - start));
        } else {
            AppendUtf8(result, mapped);
        }
    }
    return result;
}

} // namespace

char32_t ToUpperInvariant(char32_t character) {
    for (const auto& range : ShiftedRanges) {
        if (character >= range.first && character <= range.last) {
            return character + range.offset;
        }
    }
    const AlternatingRange* range = AlternatingRangeOf(character);
    if (range != nullptr && !IsCapitalIn(*range, character)) {
        return character - 1;
    }
    return character;
}

char32_t ToLowerInvariant(char32_t character) {
    for (const auto& range : ShiftedRanges) {
        // Capital sigma 0x3A3 matches only the range of 0x3C3, since the final sigma 0x3C2 is left
        // out of this direction.
        if (range.bothWays && character >= range.first + range.offset && character <= range.last + range.offset) {
            return character - range.offset;
        }
    }
    const AlternatingRange* range = AlternatingRangeOf(character);
    if (range != nullptr && IsCapitalIn(*range, character) && character < range->last) {
        return character + 1;
    }
    return character;
}

std::string ToUpperInvariant(std::string_view text) {
    return MapEach(text, [](char32_t character) { return ToUpperInvariant(character); });
}

std::string ToLowerInvariant(std::string_view text) {
    return MapEach(text, [](char32_t character) { return ToLowerInvariant(character); });
}

bool ContainsUpperInvariant(std::string_view text, std::string_view upperWord) {
    const auto isAscii = [](char character) { return static_cast<unsigned char>(character) < 0x80; };
    if (!std::all_of(text.begin(), text.end(), isAscii)) {
        return ToUpperInvariant(text).find(upperWord) != std::string::npos;
    }
    const auto sameUpper = [](char textCharacter, char wordCharacter) {
        const bool small = textCharacter >= 'a' && textCharacter <= 'z';
        return static_cast<char>(small ? textCharacter - ('a' - 'A') : textCharacter) == wordCharacter;
    };
    // An empty word is found at the start, which in an empty text is also the end; the second test
    // makes that count as a match.
    return std::search(text.begin(), text.end(), upperWord.begin(), upperWord.end(), sameUpper) != text.end() ||
           upperWord.empty();
}

} // namespace engine::text
