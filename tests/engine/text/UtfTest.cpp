/*
 * Checks conversion between UTF-8 and UTF-16, where malformed parts become U+FFFD instead of
 * failing.
 */
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

using namespace engine::text;

namespace {

TEST(Utf, ConvertsBothWays) {
    const std::string text = "A é € 😀";
    const std::u16string units = u"A é € 😀";
    EXPECT_EQ(Utf8ToUtf16(text), units);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    // A character above U+FFFF takes two UTF-16 units but counts as one code point.
    EXPECT_EQ(Utf8ToUtf16("😀").size(), 2u);
    EXPECT_EQ(CountCodePoints(text), 7u);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* bytes;
        std::u16string units;
    };
    // A valid beginning that is cut short gives one replacement for all its bytes; bytes that
    // can't belong to any valid sequence give one each.
    const Case cases[] = {
        {"a\xE2\x82", u"a\uFFFD"},                         // cut short
        {"\xC0\x80", u"\uFFFD\uFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xFF"
         "b",
         u"\uFFFDb"},
        {"\xE2\x82"
         "b",
         u"\uFFFDb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.units) << c.bytes;
    }
    // The closing 0 ends the string.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\uFFFDb\uFFFD");
}

} // namespace
