/*
 * These tests compare SHA-1 and MD5 results, as lower-case hex, with known digests for the same
 * messages. Each message goes in both as text and as a byte vector, and the two must agree.
 */
#include "engine/platform/Digest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Vector {
    std::string message;
    const char* sha1;
    const char* md5;
};

TEST(Digest, MatchesPublishedVectors) {
    // The third message is 56 bytes long, so its padding and length no longer fit in the first
    // 64-byte block. The last one spans thousands of blocks.
    const std::vector<Vector> vectors = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
         "8215ef0796a20bcaaae116d3876c664a"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f", "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const Vector& vector : vectors) {
        // Cut to 16 characters, because the last message would put a million letters into a
        // failure report.
        SCOPED_TRACE(vector.message.substr(0, 16));
        EXPECT_EQ(engine::Digest::Sha1Hex(vector.message), vector.sha1);
        EXPECT_EQ(engine::Digest::Md5Hex(vector.message), vector.md5);
        const std::vector<std::uint8_t> bytes(vector.message.begin(), vector.message.end());
        EXPECT_EQ(engine::Digest::Sha1Hex(bytes), vector.sha1);
        EXPECT_EQ(engine::Digest::Md5Hex(bytes), vector.md5);
    }
}

TEST(Digest, CoversBytesPastAZero) {
    const std::vector<std::uint8_t> withZero = {'a', 0, 'b'};
    // If hashing stopped at the zero byte, both inputs would be just "a" and the digests would be
    // equal.
    EXPECT_NE(engine::Digest::Sha1Hex(withZero), engine::Digest::Sha1Hex(std::string_view("a")));
}

} // namespace
