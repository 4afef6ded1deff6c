/*
 * Checks bracket depth in raw text before it is parsed and shortens message text. ParseJson runs
 * the depth check first, then shortens whatever the parser reports.
 */
#include "engine/core/JsonText.h"

namespace engine {

std::optional<std::string> NestingFault(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestNesting) {
                return "values nest more than " + std::to_string(kDeepestNesting) + " deep (at character " +
                       std::to_string(i) + ")";
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth zero is passed over and left to the parser.
            --depth;
        }
    }
    return std::nullopt;
}

std::string Shortened(std::string text) {
    if (text.size() <= kLongestExcerpt) {
        return text;
    }
    // Leaves room for the dots: 200 ASCII bytes become 117 plus three.
    std::size_t cut = kLongestExcerpt - 3;
    // Never cut a UTF-8 sequence in two.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    return text + "...";
}

} // namespace engine
