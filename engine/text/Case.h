#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// Case mapping that is the same in every language: ASCII, the Latin letters of U+00C0..U+017F,
// basic Greek and Cyrillic. Other characters, and malformed bytes, are kept as they are.
char32_t ToUpperInvariant(char32_t character);
char32_t ToLowerInvariant(char32_t character);
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
// Whether ToUpperInvariant(text) holds `upperWord`, a text in capitals already. ASCII text is
// compared where it lies, without building the capitalised copy.
bool ContainsUpperInvariant(std::string_view text, std::string_view upperWord);

} // namespace engine::text
