#include "engine/text/Case.h"

#include <gtest/gtest.h>

using namespace engine::text;

namespace {

TEST(Case, InvariantMappingOfLatinGreekAndCyrillic) {
    EXPECT_EQ(ToUpperInvariant("Loading level_3"), "LOADING LEVEL_3");
    EXPECT_EQ(ToUpperInvariant("straße café ÿ œ ž"), "STRAßE CAFÉ Ÿ Œ Ž");
    EXPECT_EQ(ToLowerInvariant("ÀÉÎÕÜ ĀĞŁŽŸ"), "àéîõü āğłžÿ");
    EXPECT_EQ(ToUpperInvariant("αβς ά жё"), "ΑΒΣ Ά ЖЁ");
    EXPECT_EQ(ToLowerInvariant("ΑΣ ЖЁ"), "ασ жё");
    EXPECT_EQ(ToUpperInvariant("× ÷ µ 1 😀"), "× ÷ µ 1 😀");
}

TEST(Case, KeepsMalformedBytes) {
    EXPECT_EQ(ToUpperInvariant("a\xFF"
                               "b\xC3"),
              "A\xFF"
              "B\xC3");
    EXPECT_EQ(ToLowerInvariant("\xE2\x82X"), "\xE2\x82x");
}

} // namespace
