/*
 * Checks searching, replacing, splitting, joining, trimming, padding and cutting of UTF-8 strings.
 * Out-of-range positions and lengths give a clamped or empty result or -1 instead of an error, and
 * a null pointer counts as empty text where emptiness is tested.
 */
#include "engine/text/Strings.h"

#include <gtest/gtest.h>

using namespace engine::text;
using Parts = std::vector<std::string>;

namespace {

TEST(StringsSearch, OrdinalAndCaseSensitive) {
    EXPECT_TRUE(Contains("Loading", "Load"));
    EXPECT_FALSE(Contains("Loading", "load"));
    EXPECT_TRUE(Contains("abc", ""));
    EXPECT_TRUE(StartsWith("Level_3", "Level"));
    EXPECT_FALSE(StartsWith("Lev", "Level"));
    EXPECT_TRUE(EndsWith("icon.png", ".png"));
    EXPECT_EQ(IndexOf("abcabc", "c"), 2);
    EXPECT_EQ(IndexOf("abcabc", 'c', 3), 5);
    EXPECT_EQ(IndexOf("abcabc", "x"), -1);
    // An empty search text is found at the start position itself, and by LastIndexOf at the very
    // end.
    EXPECT_EQ(IndexOf("abc", "", 2), 2);
    EXPECT_EQ(IndexOf("abc", "a", 10), -1);
    // A negative start counts as 0.
    EXPECT_EQ(IndexOf("abc", "a", -5), 0);
    EXPECT_EQ(LastIndexOf("abcabc", "bc"), 4);
    EXPECT_EQ(LastIndexOf("abcabc", 'x'), -1);
    EXPECT_EQ(LastIndexOf("abc", ""), 3);
}

TEST(StringsReplace, EveryOccurrenceLeftToRight) {
    EXPECT_EQ(Replace("a.b.c", ".", "::"), "a::b::c");
    // Matches don't overlap: the first two letters become b and the third is left over.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("abc", "b", ""), "ac");
    EXPECT_EQ(Replace("", "a", "b"), "");
}

TEST(StringsSplit, KeepsEmptyPartsUnlessAsked) {
    // Without the option there is one part more than there are separators: four commas give five
    // parts.
    EXPECT_EQ(Split(",a,,b,", ','), (Parts{"", "a", "", "b", ""}));
    EXPECT_EQ(Split(",a,,b,", ',', SplitOptions::RemoveEmptyEntries), (Parts{"a", "b"}));
    // Four dashes are two separators with an empty part between them.
    EXPECT_EQ(Split("a--b----c", "--"), (Parts{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a,b", ""), (Parts{"a,b"}));
    EXPECT_EQ(Split("", ','), (Parts{""}));
    EXPECT_EQ(Split("", ',', SplitOptions::RemoveEmptyEntries), Parts{});
    EXPECT_EQ(Join(", ", Parts{"a", "", "c"}), "a, , c");
    EXPECT_EQ(Join("-", Parts{}), "");
}

TEST(StringsTrim, WhiteSpaceOrGivenCharacters) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    // These blanks take two or three bytes each in UTF-8, so trimming has to go by characters.
    EXPECT_EQ(Trim("\u00A0\u3000x\u2009"), "x");
    EXPECT_EQ(TrimStart("  x  "), "x  ");
    EXPECT_EQ(TrimEnd("  x  "), "  x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("--x-y--", "-"), "x-y");
    // The second argument is a set of characters, not a prefix, so both marks go, in whatever
    // order they stand.
    EXPECT_EQ(TrimStart("«»x»", "«»"), "x»");
    EXPECT_EQ(TrimEnd("0.500", "0"), "0.5");
    // A malformed byte is no white space and stops the trimming at both ends.
    EXPECT_EQ(Trim("\xFF x \xFF"), "\xFF x \xFF");
}

TEST(StringsEmpty, NullCountsAsEmpty) {
    const char* missing = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(missing));
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_FALSE(IsNullOrEmpty(" "));
    EXPECT_TRUE(IsNullOrWhiteSpace(missing));
    EXPECT_TRUE(IsNullOrWhiteSpace(" \t\u00A0"));
    EXPECT_FALSE(IsNullOrWhiteSpace(std::string(" x ")));
}

TEST(StringsPadAndSubstring, CountCharactersAndClamp) {
    EXPECT_EQ(PadLeft("7", 3, '0'), "007");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    // é is two bytes but one character, so two blanks are added.
    EXPECT_EQ(PadLeft("é", 3), "  é");
    EXPECT_EQ(PadLeft("long", 2), "long");
    EXPECT_EQ(PadLeft("x", -4), "x");
    EXPECT_EQ(Substring("Loading", 4), "ing");
    EXPECT_EQ(Substring("Loading", 0, 4), "Load");
    EXPECT_EQ(Substring("Loading", 4, 100), "ing");
    EXPECT_EQ(Substring("Loading", 20), "");
    // A negative start uses up part of the length: -2 to 2 leaves only 0 to 2.
    EXPECT_EQ(Substring("Loading", -2, 4), "Lo");
    EXPECT_EQ(Substring("Loading", 2, -1), "");
}

} // namespace
