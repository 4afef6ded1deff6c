/*
 * Compares UTF-8 texts in two ways, both giving -1, 0 or 1. The ordinal way walks the decoded
 * characters and orders the first difference as UTF-16 code units would. The cultural way turns
 * each character into three weights and compares the whole texts on the first weight, then the
 * second, then the third; ordinal order settles what is left.
 */
#include "engine/text/Compare.h"

#include <cstdint>
#include <vector>

#include "engine/text/Case.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf.h"

namespace engine::text {

namespace {

template <class T> int Order(const T& a, const T& b) {
    if (a < b) {
        return -1;
    }
    return b < a ? 1 : 0;
}

// The first UTF-16 code unit a character is written with; characters with the same first unit
// compare by value, which orders their second units too.
char32_t LeadingUnit(char32_t character) {
    // U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D and so sorts before U+FF21, though its value
    // is greater.
    return character < 0x10000 ? character : 0xD800 + ((character - 0x10000) >> 10);
}

int OrderByUnits(char32_t a, char32_t b) {
    char32_t leadA = LeadingUnit(a);
    char32_t leadB = LeadingUnit(b);
    return leadA != leadB ? Order(leadA, leadB) : Order(a, b);
}

// Base letters of U+00E0..U+00FF and of U+0100..U+017F; '-' marks a character without one.
constexpr std::string_view LatinSmallBases = "aaaaaaaceeeeiiiidnooooo-ouuuuy-y";
constexpr std::string_view LatinExtendedBases =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuu"
    "uuuuwwyyyzzzzzzs";

// The order of the enumerators is the sort order, as the group fills the top bits of the primary
// weight.
enum Group : std::uint32_t { Blank, Symbol, Digit, Letter, OtherLetter };

// Primary holds the group and base letter, secondary the accent, tertiary the case. U+00C9 gives
// base 'e', accent 0xE9 and case 1, so it differs from 'e' at the last two levels only.
struct Weights {
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;
    std::uint32_t tertiary = 0;
};

constexpr std::uint32_t Primary(Group group, std::uint32_t weight) {
    // Code points stay below 1 << 24, so a weight never runs into the group bits.
    return group << 24 | weight;
}

char BaseLetter(char32_t small) {
    if (small < 0x80) {
        return static_cast<char>(small);
    }
    if (small == 0xDF) {
        return 's';
    }
    if (small >= 0xE0 && small <= 0xFF) {
        return LatinSmallBases[small - 0xE0];
    }
    if (small >= 0x100 && small <= 0x17F) {
        return LatinExtendedBases[small - 0x100];
    }
    return '-';
}

// Punctuation and symbols of Latin-1 and of the general and CJK punctuation blocks.
bool IsSymbol(char32_t character) {
    if (character < 0x100) {
        return character < 0xC0 || character == 0xD7 || character == 0xF7;
    }
    return (character >= 0x2000 && character <= 0x206F) || (character >= 0x3000 && character <= 0x303F);
}

Weights WeightsOf(char32_t character) {
    char32_t small = ToLowerInvariant(character);
    std::uint32_t tertiary = small != character ? 1 : 0;
    if (character >= '0' && character <= '9') {
        return {Primary(Digit, character - '0'), 0, 0};
    }
    if (IsWhiteSpace(character) || character < 0x20 || (character >= 0x7F && character < 0xA0)) {
        return {Primary(Blank, character), 0, 0};
    }
    char base = BaseLetter(small);
    if (base >= 'a' && base <= 'z') {
        std::uint32_t accent = small == static_cast<char32_t>(base) ? 0 : small;
        return {Primary(Letter, static_cast<std::uint32_t>(base)), accent, tertiary};
    }
    // IsSymbol is also true of ASCII letters and digits, so it may only be asked after those were
    // handled.
    if (IsSymbol(character)) {
        return {Primary(Symbol, character), 0, 0};
    }
    return {Primary(OtherLetter, small), 0, tertiary};
}

std::vector<Weights> WeightsOf(std::string_view text) {
    std::vector<Weights> weights;
    weights.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        weights.push_back(WeightsOf(DecodeUtf8(text, at)));
    }
    return weights;
}

template <class Member> int OrderAtLevel(const std::vector<Weights>& a, const std::vector<Weights>& b, Member level) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (int order = Order(a[i].*level, b[i].*level); order != 0) {
            return order;
        }
    }
    // When one text runs out first, the shorter is smaller. The primary level settles this, so
    // later levels see equal lengths.
    return Order(a.size(), b.size());
}

} // namespace

int CompareOrdinal(std::string_view a, std::string_view b) {
    std::size_t atA = 0;
    std::size_t atB = 0;
    while (atA < a.size() && atB < b.size()) {
        char32_t characterA = DecodeUtf8(a, atA);
        char32_t characterB = DecodeUtf8(b, atB);
        if (characterA != characterB) {
            return OrderByUnits(characterA, characterB);
        }
    }
    return Order(a.size() - atA, b.size() - atB);
}

int CompareCulture(std::string_view a, std::string_view b) {
    std::vector<Weights> weightsA = WeightsOf(a);
    std::vector<Weights> weightsB = WeightsOf(b);
    // A base difference outranks accents, and accents outrank case: "Zoe" comes before "zoé",
    // because the accent decides before the capital Z is looked at.
    for (auto level : {&Weights::primary, &Weights::secondary, &Weights::tertiary}) {
        if (int order = OrderAtLevel(weightsA, weightsB, level); order != 0) {
            return order;
        }
    }
    return CompareOrdinal(a, b);
}

} // namespace engine::text
