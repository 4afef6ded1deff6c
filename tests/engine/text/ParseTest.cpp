/*
 * Checks the parsing of integers, floats and doubles from text in one fixed notation, whatever the
 * user's language. The whole text must be a number, apart from blanks around it. A value too large
 * for the type is refused, while one too small to hold is accepted as zero.
 */
#include "engine/text/Parse.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine::text;

namespace {

TEST(TryParseInt, DigitsWithSignAndBlanks) {
    struct Case {
        const char* text;
        bool parses;
        int value;
    };
    // The lowest int is written as a subtraction because 2147483648 alone doesn't fit in an int,
    // and the minus sign is applied only afterwards.
    const Case cases[] = {
        {"42", true, 42},
        {" -17\t", true, -17},
        {"+7", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"1.0", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so finding it afterwards shows that a failed parse left the output
        // alone.
        int value = 99;
        EXPECT_EQ(TryParseInt(c.text, value), c.parses) << c.text;
        EXPECT_EQ(value, c.parses ? c.value : 99) << c.text;
    }
}

TEST(TryParseFloat, InvariantDecimalText) {
    struct Case {
        const char* text;
        bool parses;
        float value;
    };
    // 1e40 is beyond the largest float, about 3.4e38, and fails; 1e-50 is below the smallest and
    // gives 0.
    const Case cases[] = {
        {"3.5", true, 3.5f},     {" -1.25e2 ", true, -125}, {".5", true, 0.5f},  {"5.", true, 5},
        {"+1E-3", true, 0.001f}, {"1e-50", true, 0},        {"-0", true, -0.0f}, {"1,5", false, 0},
        {"1e", false, 0},        {"e5", false, 0},          {".", false, 0},     {"1.5f", false, 0},
        {"inf", false, 0},       {"1e40", false, 0},        {"abc", false, 0},   {"", false, 0},
        {"- 1", false, 0},       {"0x1p3", false, 0},
    };
    for (const Case& c : cases) {
        float value = 99;
        EXPECT_EQ(TryParseFloat(c.text, value), c.parses) << c.text;
        EXPECT_EQ(value, c.parses ? c.value : 99) << c.text;
    }
    // These are kept out of the table because NaN doesn't equal itself.
    float special = 0;
    EXPECT_TRUE(TryParseFloat(" Infinity ", special));
    EXPECT_TRUE(std::isinf(special) && special > 0);
    EXPECT_TRUE(TryParseFloat("-infinity", special));
    EXPECT_TRUE(std::isinf(special) && special < 0);
    EXPECT_TRUE(TryParseFloat("NaN", special));
    EXPECT_TRUE(std::isnan(special));
}

TEST(TryParseDouble, KeepsDoublePrecision) {
    double value = 0;
    EXPECT_TRUE(TryParseDouble("0.1", value));
    EXPECT_EQ(value, 0.1);
    EXPECT_TRUE(TryParseDouble("1e308", value));
    EXPECT_EQ(value, 1e308);
    EXPECT_FALSE(TryParseDouble("1e309", value));
    EXPECT_FALSE(TryParseDouble(std::string(400, '9'), value));
    // Here the exponent itself is too long for an integer type.
    EXPECT_FALSE(TryParseDouble("1e99999999999999999999", value));
    EXPECT_TRUE(TryParseDouble("0." + std::string(400, '0') + "1", value));
    EXPECT_EQ(value, 0);
    // The value is already 0 from the check before, so it is set to 1 to show that the next call
    // writes it.
    value = 1;
    EXPECT_TRUE(TryParseDouble("-5e-99999999999999999999", value));
    EXPECT_EQ(value, 0);
}

} // namespace
