#pragma once

#include <string_view>

namespace engine::text {

// Orders UTF-8 text by its UTF-16 code units, as the platform's ordinal comparison does: a
// character beyond U+FFFF sorts before U+E000..U+FFFF, unlike in byte order. Returns -1, 0 or 1.
int CompareOrdinal(std::string_view a, std::string_view b);

// Orders names the way a person reading them expects: letters compare without their case or
// accents first (white space, then punctuation and symbols, then digits, then letters), then
// plain letters before accented ones, then lower case before upper case. Digits compare one by
// one, so "item10" comes before "item2". Returns -1, 0 or 1.
int CompareCulture(std::string_view a, std::string_view b);

} // namespace engine::text
