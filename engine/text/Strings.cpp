/*
 * Searches, cuts, trims and pads UTF-8 text held in byte strings. Searching, splitting and cutting
 * use byte positions, while trimming and padding go by decoded characters, so a character of
 * several bytes is trimmed as a whole. The trimming functions share two scans, one for the first
 * character kept and one for the end of the last, and differ only in the test passed to them.
 * Start positions outside the text are moved to its nearest end instead of failing.
 */
#include "engine/text/Strings.h"

#include <algorithm>
#include <functional>

#include "engine/text/Utf.h"

namespace engine::text {

namespace {

constexpr std::string_view Blanks = " \t\n\v\f\r";

int PositionOrMissing(std::size_t position) {
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

// Takes a long long so that a caller can pass the sum of two ints without overflow.
std::size_t ClampedPosition(std::string_view text, long long position) {
    return static_cast<std::size_t>(std::clamp(position, 0LL, static_cast<long long>(text.size())));
}

using CharacterTest = std::function<bool(char32_t)>;

std::size_t FirstKept(std::string_view text, const CharacterTest& trimmed) {
    for (std::size_t at = 0; at < text.size();) {
        // DecodeUtf8 moves `at` past the character, so its start has to be remembered first.
        std::size_t start = at;
        if (!trimmed(DecodeUtf8(text, at))) {
            return start;
        }
    }
    return text.size();
}

// Scans from the front and notes the end of each character that stays; the last one noted is the
// result. It is 0 when nothing stays.
std::size_t EndOfLastKept(std::string_view text, const CharacterTest& trimmed) {
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (!trimmed(DecodeUtf8(text, at))) {
            end = at;
        }
    }
    return end;
}

CharacterTest AnyOf(std::string_view characters) {
    std::u32string set;
    for (std::size_t at = 0; at < characters.size();) {
        set += DecodeUtf8(characters, at);
    }
    // The lambda holds its own copy of the set, so the test remains valid after this function
    // returns.
    return [set](char32_t character) { return set.find(character) != std::u32string::npos; };
}

std::string TrimBoth(std::string_view text, const CharacterTest& trimmed) {
    std::size_t first = FirstKept(text, trimmed);
    // The front is cut first, so the end found next counts from the new start. If everything is
    // trimmed, both steps work on an empty text.
    text.remove_prefix(first);
    return std::string(text.substr(0, EndOfLastKept(text, trimmed)));
}

std::string Padding(std::string_view text, int totalWidth, char padding) {
    auto length = static_cast<long long>(CountCodePoints(text));
    // A width that is negative or not above the present length gives no padding, so padding does
    // not shorten a text. The length comes from CountCodePoints and not from the size in bytes.
    return std::string(static_cast<std::size_t>(std::max(0LL, totalWidth - length)), padding);
}

bool AllWhiteSpace(std::string_view text) {
    return FirstKept(text, IsWhiteSpace) == text.size();
}

} // namespace

bool Contains(std::string_view text, std::string_view value) {
    return text.find(value) != std::string_view::npos;
}
bool Contains(std::string_view text, char value) {
    return text.find(value) != std::string_view::npos;
}
bool StartsWith(std::string_view text, std::string_view value) {
    return text.starts_with(value);
}
bool EndsWith(std::string_view text, std::string_view value) {
    return text.ends_with(value);
}

// An empty value is found at the clamped start itself. A start past the end is moved to the end,
// where nothing but an empty value can be found.
int IndexOf(std::string_view text, std::string_view value, int start) {
    return PositionOrMissing(text.find(value, ClampedPosition(text, start)));
}

int IndexOf(std::string_view text, char value, int start) {
    return PositionOrMissing(text.find(value, ClampedPosition(text, start)));
}

// An empty value is found at the end, so the result is then the size of the text.
int LastIndexOf(std::string_view text, std::string_view value) {
    return PositionOrMissing(text.rfind(value));
}
int LastIndexOf(std::string_view text, char value) {
    return PositionOrMissing(text.rfind(value));
}

std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern would be found again at the same place without advancing, and the loop
    // below would not end.
    if (pattern.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t at = 0;
    for (std::size_t found = text.find(pattern); found != std::string_view::npos; found = text.find(pattern, at)) {
        // The search goes on behind the match in the source text, so the replacement is not
        // searched itself: "aaa" with "aa" replaced by "b" gives "ba".
        result.append(text.substr(at, found - at)).append(replacement);
        at = found + pattern.size();
    }
    return result.append(text.substr(at));
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    // The view points at the parameter, which lives until the call returns; the parts are copies
    // and do not depend on it.
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string> parts;
    auto add = [&](std::string_view part) {
        // With SplitOptions::None "a,,b" gives three parts and an empty text gives one empty part;
        // otherwise empty parts are dropped.
        if (!part.empty() || options == SplitOptions::None) {
            parts.emplace_back(part);
        }
    };
    // An empty separator would match without advancing, so the whole text becomes the only part.
    if (separator.empty()) {
        add(text);
        return parts;
    }
    std::size_t at = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, at)) {
        add(text.substr(at, found - at));
        at = found + separator.size();
    }
    // What follows the last separator is a part too, so "a," ends with an empty one if those are
    // kept.
    add(text.substr(at));
    return parts;
}

std::string Join(std::string_view separator, std::span<const std::string> parts) {
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += parts[i];
    }
    return result;
}

bool IsWhiteSpace(char32_t character) {
    // The range is tested before the cast, which would otherwise cut a larger character to one
    // byte: U+0120 would pass as a space.
    if (character < 0x80) {
        return Blanks.find(static_cast<char>(character)) != std::string_view::npos;
    }
    return character == 0x85 || character == 0xA0 || character == 0x1680 ||
           (character >= 0x2000 && character <= 0x200A) || character == 0x2028 || character == 0x2029 ||
           character == 0x202F || character == 0x205F || character == 0x3000;
}

std::string Trim(std::string_view text) {
    return TrimBoth(text, IsWhiteSpace);
}
std::string TrimStart(std::string_view text) {
    return std::string(text.substr(FirstKept(text, IsWhiteSpace)));
}
std::string TrimEnd(std::string_view text) {
    return std::string(text.substr(0, EndOfLastKept(text, IsWhiteSpace)));
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimBoth(text, AnyOf(characters));
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(FirstKept(text, AnyOf(characters))));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(text.substr(0, EndOfLastKept(text, AnyOf(characters))));
}

bool IsNullOrEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}
bool IsNullOrEmpty(std::string_view text) {
    return text.empty();
}
bool IsNullOrWhiteSpace(const char* text) {
    // The null test comes first because a string_view must not be built from a null pointer.
    return text == nullptr || AllWhiteSpace(text);
}
bool IsNullOrWhiteSpace(std::string_view text) {
    return AllWhiteSpace(text);
}

std::string PadLeft(std::string_view text, int totalWidth, char padding) {
    return Padding(text, totalWidth, padding).append(text);
}

std::string PadRight(std::string_view text, int totalWidth, char padding) {
    return std::string(text).append(Padding(text, totalWidth, padding));
}

// Positions are bytes, as IndexOf returns them, so its results can be passed on directly.
std::string Substring(std::string_view text, int start) {
    return std::string(text.substr(ClampedPosition(text, start)));
}

std::string Substring(std::string_view text, int start, int length) {
    std::size_t first = ClampedPosition(text, start);
    // The end is taken from the start as given, not the clamped one: start -2 with length 5 gives
    // the first three bytes. A negative length gives an empty text, since the end is not allowed
    // before the start.
    std::size_t end = std::max(first, ClampedPosition(text, static_cast<long long>(start) + length));
    return std::string(text.substr(first, end - first));
}

// The limit counts bytes and includes the three dots. A text over a limit of 3 or less becomes
// just the dots.
std::string Shortened(std::string text, std::size_t longest) {
    if (text.size() <= longest) {
        return text;
    }
    std::size_t cut = longest > 3 ? longest - 3 : 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to where that
    // character begins. "caféteria" with a limit of 7 would be cut at 4, inside the é; it moves to
    // 3 and gives "caf...".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    return text + "...";
}

} // namespace engine::text
