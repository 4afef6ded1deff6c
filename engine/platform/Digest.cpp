/*
 * Computes SHA-1 and MD5 digests through OpenSSL and returns them as lowercase hex. The public
 * overloads differ only in algorithm and input type; all of them pass through DigestHex.
 */
#include "engine/platform/Digest.h"

#include <memory>

#include <openssl/evp.h>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Two digits per byte, high half first, so 0x0a becomes "0a" and leading zeros stay.
std::string ToHex(const unsigned char* data, unsigned int length) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[data[i] >> 4]);
        hex.push_back(digits[data[i] & 0x0f]);
    }
    return hex;
}

// A failure is logged and gives an empty string, which no digest equals: even empty input has 40
// digits in SHA-1 and 32 in MD5. The context is freed on every path.
std::string DigestHex(const EVP_MD* kind, const void* data, std::size_t size, std::string_view name) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), kind, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data, size) != 1 || EVP_DigestFinal_ex(context.get(), value, &length) != 1) {
        Debug::LogError(std::string("Digest: ") + std::string(name) + " could not be computed");
        return {};
    }
    return ToHex(value, length);
}

} // namespace

std::string Digest::Sha1Hex(std::span<const std::uint8_t> bytes) {
    return DigestHex(EVP_sha1(), bytes.data(), bytes.size(), "SHA-1");
}

std::string Digest::Sha1Hex(std::string_view text) {
    return DigestHex(EVP_sha1(), text.data(), text.size(), "SHA-1");
}

std::string Digest::Md5Hex(std::span<const std::uint8_t> bytes) {
    return DigestHex(EVP_md5(), bytes.data(), bytes.size(), "MD5");
}

std::string Digest::Md5Hex(std::string_view text) {
    return DigestHex(EVP_md5(), text.data(), text.size(), "MD5");
}

} // namespace engine
