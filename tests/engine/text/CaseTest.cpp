/*
 * Checks upper and lower casing of UTF-8 text that ignores the user's language, and a search for a
 * capitalised word in text of mixed case. The search is held to a plain definition of its result:
 * capitalise the whole text, then look for the word in it.
 */
#include "engine/text/Case.h"

#include <gtest/gtest.h>

using namespace engine::text;

namespace {

TEST(Case, InvariantMappingOfLatinGreekAndCyrillic) {
    EXPECT_EQ(ToUpperInvariant("Loading level_3"), "LOADING LEVEL_3");
    // ß stays, because the mapping doesn't turn one letter into two.
    EXPECT_EQ(ToUpperInvariant("straße café ÿ œ ž"), "STRAßE CAFÉ Ÿ Œ Ž");
    EXPECT_EQ(ToLowerInvariant("ÀÉÎÕÜ ĀĞŁŽŸ"), "àéîõü āğłžÿ");
    EXPECT_EQ(ToUpperInvariant("αβς ά жё"), "ΑΒΣ Ά ЖЁ");
    // A capital Σ at the end of a word gives σ, not the final form ς.
    EXPECT_EQ(ToLowerInvariant("ΑΣ ЖЁ"), "ασ жё");
    EXPECT_EQ(ToUpperInvariant("× ÷ µ 1 😀"), "× ÷ µ 1 😀");
}

TEST(Case, KeepsMalformedBytes) {
    // The literals are split because a hex escape swallows following hex digits, so b would become
    // part of it.
    EXPECT_EQ(ToUpperInvariant("a\xFF"
                               "b\xC3"),
              "A\xFF"
              "B\xC3");
    EXPECT_EQ(ToLowerInvariant("\xE2\x82X"), "\xE2\x82x");
}

TEST(Case, ContainsUpperMatchesFindingInTheCapitalisedCopy) {
    struct Case {
        const char* text;
        const char* upperWord;
    };
    const Case cases[] = {
        {"BrickWall_01", "WALL"},
        {"brickwall", "BRICKWALL"},
        {"Post", "WALL"},
        {"wal", "WALL"},
        {"", ""},
        {"", "A"},
        {"any", ""},
        {"a[b]{c}", "[B]{"},
        {"`@", "@"},
        {"z{", "Z{"},
        {"café", "CAFÉ"},
        {"Café", "FÉ"},
        {"αβς", "ΒΣ"},
        {"straße", "SS"},
        {"a\xFF"
         "b",
         "\xFF"
         "B"},
        {"wall", "wall"},
    };
    for (const Case& test : cases) {
        // The expected result is computed, so a new case needs only its two strings.
        const bool expected = ToUpperInvariant(test.text).find(test.upperWord) != std::string::npos;
        EXPECT_EQ(ContainsUpperInvariant(test.text, test.upperWord), expected) << test.text << " / " << test.upperWord;
    }
    EXPECT_TRUE(ContainsUpperInvariant("Brick_wall", "WALL"));
    EXPECT_FALSE(ContainsUpperInvariant("Brick_wall", "wall"));
}

} // namespace
