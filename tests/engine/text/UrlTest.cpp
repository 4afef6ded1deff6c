/*
 * Checks that text is percent-encoded for URLs byte by byte, with capital hex digits.
 */
#include "engine/text/Url.h"

#include <gtest/gtest.h>

using engine::text::EscapeDataString;

namespace {

TEST(EscapeDataString, EscapesAllButUnreservedBytes) {
    // The stray FF first becomes U+FFFD, whose bytes EF BF BD are then escaped.
    const char* cases[][2] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
        {"!*'()+,;:@$[]%", "%21%2A%27%28%29%2B%2C%3B%3A%40%24%5B%5D%25"},
        {"é€", "%C3%A9%E2%82%AC"},
        {"😀", "%F0%9F%98%80"},
        {"a\xFF", "a%EF%BF%BD"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeDataString(c[0]), c[1]) << c[0];
    }
}

} // namespace
