/*
 * Checks two string orders that answer -1, 0 or 1. The ordinal one compares UTF-16 code units,
 * although the strings are UTF-8. The cultural one puts punctuation before digits and digits
 * before letters, and looks at accents and case only when the letters are equal.
 */
#include "engine/text/Compare.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine::text;

namespace {

TEST(CompareOrdinal, OrdersByUtf16CodeUnits) {
    // U+FF61 is EF BD A1 and U+10000 is F0 90 80 80, but in UTF-16 the latter starts with D800.
    EXPECT_EQ(CompareOrdinal("\uFF61", "\U00010000"), 1);
    EXPECT_EQ(CompareOrdinal("\U00010000", "\uFF61"), -1);
    // Both begin with D800, so the second units, DC00 and DC01, decide.
    EXPECT_EQ(CompareOrdinal("\U00010000", "\U00010001"), -1);
    EXPECT_EQ(CompareOrdinal("\uD7FF", "\U00010000"), -1);
    EXPECT_EQ(CompareOrdinal("B", "a"), -1);
    EXPECT_EQ(CompareOrdinal("ab", "abc"), -1);
    EXPECT_EQ(CompareOrdinal("abc", "abc"), 0);
    EXPECT_EQ(CompareOrdinal("", ""), 0);
}

TEST(CompareCulture, SortsNamesAsReadersExpect) {
    std::vector<std::string> names = {"item2", "B",  "é",  "Item1", "a", "2",      "_x",
                                      "f",     "10", " y", "A",     "e", "item10", "b"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareCulture(a, b) < 0; });
    const std::vector<std::string> expected = {" y", "_x", "10", "2", "a",     "A",      "b",
                                               "B",  "e",  "é",  "f", "Item1", "item10", "item2"};
    EXPECT_EQ(names, expected);
}

TEST(CompareCulture, CaseOnlyBreaksTies) {
    // The second letters decide here; the capital A would count only if they were equal too.
    EXPECT_EQ(CompareCulture("Aa", "ab"), -1);
    EXPECT_EQ(CompareCulture("ab", "AB"), -1);
    EXPECT_EQ(CompareCulture("résumé", "resume"), 1);
    // The accents match, so case decides, and lower case comes first.
    EXPECT_EQ(CompareCulture("Résumé", "résumé"), 1);
    EXPECT_EQ(CompareCulture("num_1", "num_1"), 0);
    EXPECT_EQ(CompareCulture("", "a"), -1);
}

} // namespace
