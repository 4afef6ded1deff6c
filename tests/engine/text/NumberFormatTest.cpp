/*
 * Checks how numbers become text: with fixed decimals, in groups of three, as the shortest text
 * that reads back, and by a format string such as "F2". Fixed formatting rounds twice, first to 7
 * significant digits for a float or 15 for a double, then to the decimals asked for, with halves
 * going away from zero. Unusable formats still give a number, but are logged.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>
#include <limits>

#include "engine/log/Debug.h"

using namespace engine::text;

namespace {

constexpr float FloatInfinity = std::numeric_limits<float>::infinity();

TEST(FormatFixed, FloatsTakeSevenDigitsThenRoundHalvesAway) {
    struct Case {
        float value;
        int decimals;
        const char* expected;
    };
    // 1.005f is stored as about 1.004999995. Seven digits make it 1.005 again, and the half then
    // goes up to 1.01; rounding the stored value directly would give 1.00. Digits beyond the
    // seventh become zeros, so 123456789 ends in 800. A result that rounds to zero loses its minus
    // sign.
    const Case cases[] = {
        {1.005f, 2, "1.01"},
        {0.125f, 2, "0.13"},
        {2.5f, 0, "3"},
        {0.5f, 0, "1"},
        {1.5f, 0, "2"},
        {-2.5f, 0, "-3"},
        {-1.25f, 1, "-1.3"},
        {0, 2, "0.00"},
        {-0.0f, 2, "0.00"},
        {-0.001f, 2, "0.00"},
        {999.995f, 2, "1000.00"},
        {0.45f, 1, "0.5"},
        {3.14159f, 4, "3.1416"},
        {123456789.0f, 0, "123456800"},
        {1e20f, 2, "100000000000000000000.00"},
        {1.5e-10f, 3, "0.000"},
        {0.1f, 10, "0.1000000000"},
        {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
        {FloatInfinity, 2, "Infinity"},
        {-FloatInfinity, 0, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " f" << c.decimals;
    }
}

TEST(FormatFixed, DoublesTakeFifteenDigitsThenRoundHalvesAway) {
    struct Case {
        double value;
        int decimals;
        std::string expected;
    };
    // The largest double has 309 digits before the point: 15 are kept and 294 zeros follow.
    const Case cases[] = {
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {123456789.123456789, 3, "123456789.123"},
        {1e15 + 0.3, 1, "1000000000000000.0"},
        {5e-324, 2, "0.00"},
        {1.7976931348623157e308, 0, "179769313486232" + std::string(294, '0')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " f" << c.decimals;
    }
    EXPECT_EQ(FormatFixed(42, 2), "42.00");
    EXPECT_EQ(FormatFixed(-7LL, 0), "-7");
}

TEST(FormatNumber, SeparatesGroupsOfThree) {
    EXPECT_EQ(FormatNumber(1234567, 0), "1,234,567");
    EXPECT_EQ(FormatNumber(-1234, 0), "-1,234");
    EXPECT_EQ(FormatNumber(999, 0), "999");
    EXPECT_EQ(FormatNumber(1000, 2), "1,000.00");
    EXPECT_EQ(FormatNumber(0, 0), "0");
    // This value has no positive counterpart in long long, so it can't be formatted by negating it
    // in that type.
    EXPECT_EQ(FormatNumber(std::numeric_limits<long long>::min(), 0), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(1234.5f, 2), "1,234.50");
    // Rounding must come before grouping, since it can add a digit and with it a separator.
    EXPECT_EQ(FormatNumber(-999999.5, 0), "-1,000,000");
    EXPECT_EQ(FormatNumber(0.4f, 0), "0");
    EXPECT_EQ(FormatNumber(-0.4f, 0), "0");
}

TEST(FormatFloat, ShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* expected;
    };
    // 0.0001 and 1e14 are still written out, while 1e-5 and 1.5e15 take an exponent with a sign
    // and at least two digits. A third needs eight digits, because 0.3333333 reads back as a
    // neighbouring float.
    const Case cases[] = {
        {0.5f, "0.5"},
        {12, "12"},
        {1e-5f, "1E-05"},
        {1.5e15f, "1.5E+15"},
        {-3.25f, "-3.25"},
        {0.1f, "0.1"},
        {0.0001f, "0.0001"},
        {1.234e-5f, "1.234E-05"},
        {1e14f, "100000000000000"},
        {123456.7f, "123456.7"},
        {1.0f / 3, "0.33333334"},
        {0, "0"},
        {-0.0f, "0"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {FloatInfinity, "Infinity"},
        {-FloatInfinity, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.expected);
    }
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(FormatDouble(1e100), "1E+100");
    EXPECT_EQ(FormatDouble(5e-324), "5E-324");
    EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(FormatDouble(-1e-6), "-1E-06");
    EXPECT_EQ(FormatInt(-42), "-42");
}

TEST(FormatByText, FormatsNamedInDataFiles) {
    EXPECT_EQ(ToString(3.14159f, "F2"), "3.14");
    EXPECT_EQ(ToString(2.5f, "f0"), "3");
    // N and F without a number mean two decimals.
    EXPECT_EQ(ToString(1234.5f, "N"), "1,234.50");
    EXPECT_EQ(ToString(1234567, "n0"), "1,234,567");
    EXPECT_EQ(ToString(2.5, "F"), "2.50");
    EXPECT_EQ(ToString(0.5f, ""), "0.5");
    EXPECT_EQ(ToString(0.5f, "G"), "0.5");
    // P multiplies by 100 before rounding, so 0.425 becomes 42.5 and then 43.
    EXPECT_EQ(ToString(0.425f, "P0"), "43 %");
    EXPECT_EQ(ToString(12.5, "p1"), "1,250.0 %");

    engine::LogCapture log;
    EXPECT_EQ(ToString(0.5f, "X7"), "0.5");
    EXPECT_EQ(ToString(7, "F100"), "7");
    EXPECT_EQ(FormatFixed(1.25f, -1), "1");
    // The three calls above fall back to the shortest text, the plain integer and zero decimals.
    EXPECT_EQ(log.lines().size(), 3u);
}

} // namespace
