/*
 * Percent-encodes text for a web address. Each code point is decoded and written again as UTF-8
 * before its bytes are escaped, so malformed input leaves as the escaped replacement character.
 */
#include "engine/text/Url.h"

#include "engine/text/Utf.h"

namespace engine::text {

namespace {

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

void AppendEscaped(std::string& result, std::string_view bytes) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    for (char each : bytes) {
        // Without the cast a signed char of 0x80 or more would give a negative index into Hex. The
        // byte 0xC3 becomes %C3.
        auto byte = static_cast<unsigned char>(each);
        if (IsUnreserved(byte)) {
            result += each;
            continue;
        }
        result += '%';
        result += Hex[byte >> 4];
        result += Hex[byte & 0x0F];
    }
}

} // namespace

std::string EscapeDataString(std::string_view text) {
    std::string result;
    result.reserve(text.size() * 3);
    std::string character;
    for (std::size_t at = 0; at < text.size();) {
        character.clear();
        AppendUtf8(character, DecodeUtf8(text, at));
        AppendEscaped(result, character);
    }
    return result;
}

} // namespace engine::text
