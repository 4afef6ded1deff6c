#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Message digests as lowercase hexadecimal text. An empty result means the digest could not be
// computed; the reason is in the log.
class Digest {
public:
    static std::string Sha1Hex(std::span<const std::uint8_t> bytes);
    static std::string Sha1Hex(std::string_view text);
    static std::string Md5Hex(std::span<const std::uint8_t> bytes);
    static std::string Md5Hex(std::string_view text);
};

} // namespace engine
