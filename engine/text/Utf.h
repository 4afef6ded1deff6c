#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Reads the code point at `position` and moves past it. A malformed sequence reads as one
// ReplacementCharacter per maximal bad part, as every UTF-8 decoder of the platform does.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);
// Surrogates and values beyond U+10FFFF are written as ReplacementCharacter.
void AppendUtf8(std::string& text, char32_t character);
std::size_t CountCodePoints(std::string_view text);

// Malformed input becomes ReplacementCharacter: bad UTF-8 sequences, and unpaired surrogates.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace engine::text
