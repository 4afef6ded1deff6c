/*
 * Checks that numbered placeholders are replaced by arguments, that other braces stay as text, and
 * that a placeholder without an argument is kept and logged as an error.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"

using engine::text::Format;

namespace {

TEST(Format, ReplacesPositionalPlaceholders) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Format("{0} {1} {2} {3}", 0.5f, 0.25, true, 'x'), "0.5 0.25 True x");
    const char* missing = nullptr;
    EXPECT_EQ(Format("[{0}]", missing), "[]");
}

TEST(Format, LeavesOtherBracesAsTheyAre) {
    engine::LogCapture log;
    // Doubled braces are no escape: in "{{0}}" the inner {0} becomes 7 and the outer pair stays.
    const char* cases[][2] = {
        {"{", "{"},
        {"}", "}"},
        {"{x}", "{x}"},
        {"{{0}}", "{7}"},
        {"{0:f2}", "{0:f2}"},
        {"{ 0}", "{ 0}"},
        {"{-1}", "{-1}"},
        {"a{0", "a{0"},
        {"{}", "{}"},
        {"{0}{", "7{"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c[0], 7), c[1]) << c[0];
    }
    // Even the index with too many digits counts as plain text, not as a missing argument.
    EXPECT_TRUE(log.lines().empty());
}

TEST(Format, KeepsAndReportsAPlaceholderWithoutAnArgument) {
    engine::LogCapture log;
    EXPECT_EQ(Format("{0} and {2}", "x", "y"), "x and {2}");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "{2}"));
}

} // namespace
