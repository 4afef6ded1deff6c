/*
 * Turns numbers into text by way of a string of decimal digits, so that rounding works on decimal
 * digits and not on binary fractions. Fixed and grouped output expands a float or double exactly,
 * rounds it to the significant digits of its type, rounds again at the requested decimals and then
 * writes it. Integers skip the first rounding, so their digits all survive. Plain output of a
 * float or double takes the shortest digits from std::to_chars and only chooses between two
 * layouts. The functions with a format text parse it first and then call the others.
 */
#include "engine/text/NumberFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace engine::text {

namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
constexpr int MaximumDecimals = 99;

// A finite number as 0.d1d2d3... × 10^exponent, without leading or trailing zero digits; no
// digits means zero.
struct Decimal {
    // May stay set when there are no digits; WriteFixed then leaves out the minus sign.
    bool negative = false;
    std::string digits;
    // Where the decimal point sits, counted from the first digit: 123.45 is 12345 with exponent 3,
    // and 0.05 is 5 with exponent -1.
    int exponent = 0;
};

void TrimTrailingZeros(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
}

// Reads digits of the form "123.456" (or "123") into a decimal.
Decimal FromPlainDigits(std::string_view text, bool negative) {
    Decimal number{negative, {}, 0};
    auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    number.digits.assign(whole);
    if (point != std::string_view::npos) {
        number.digits.append(text.substr(point + 1));
    }
    // The point starts after the whole digits and moves left with each leading zero dropped:
    // "0.05" begins as 005 with exponent 1 and ends as 5 with exponent -1.
    number.exponent = static_cast<int>(whole.size());
    std::size_t leading = 0;
    while (leading < number.digits.size() && number.digits[leading] == '0') {
        ++leading;
    }
    number.digits.erase(0, leading);
    number.exponent -= static_cast<int>(leading);
    TrimTrailingZeros(number);
    if (number.digits.empty()) {
        number.exponent = 0;
    }
    return number;
}

// The exact digits of `magnitude` in 64-bit arithmetic, when its whole part fits in 64 bits and
// its fraction in 60, so that ten times the fraction still fits.
bool ExactDigitsInWords(double magnitude, std::string& text) {
    int exponent = 0;
    // A double has at most 53 significant bits and frexp gives a fraction below 1, so scaling by
    // 2^53 makes an integer and loses nothing.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(magnitude, &exponent), 53));
    if (mantissa == 0) {
        text = "0";
        return true;
    }
    int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    // The value is now mantissa / 2^fractionBits. For 0.375, frexp gives 0.75 with exponent -1;
    // the mantissa reduces to 3 after 51 zero bits, and 53 - 51 + 1 = 3 fraction bits make 3/8.
    int fractionBits = 53 - zeros - exponent;
    if (fractionBits > 60 || static_cast<int>(std::bit_width(mantissa)) - fractionBits > 64) {
        return false;
    }
    if (fractionBits <= 0) {
        // The width check above keeps this shift at 63 or less, since the mantissa has at least
        // one bit.
        text = std::to_string(mantissa << -fractionBits);
        return true;
    }
    std::uint64_t mask = (std::uint64_t{1} << fractionBits) - 1;
    text = std::to_string(mantissa >> fractionBits) + ".";
    // Each multiplication by ten lifts one decimal digit above the fraction bits, and the mask
    // then removes it. For 3/8 the rest goes 30 (digit 3, rest 6), 60 (digit 7, rest 4), 40 (digit
    // 5, rest 0), which writes "375".
    for (std::uint64_t rest = mantissa & mask; rest != 0; rest &= mask) {
        rest *= 10;
        text += static_cast<char>('0' + (rest >> fractionBits));
    }
    return true;
}

// Every digit of the binary value: a double with f fractional bits has exactly f decimals.
Decimal ExactDecimal(double value) {
    double magnitude = std::fabs(value);
    std::string text;
    if (!ExactDigitsInWords(magnitude, text)) {
        int binaryExponent = 0;
        std::frexp(magnitude, &binaryExponent);
        // No set bit of the value is worth less than 2^(binaryExponent - 53), so this many
        // decimals print it without rounding.
        text = fmt::format("{:.{}f}", magnitude, std::max(0, 53 - binaryExponent));
    }
    return FromPlainDigits(text, std::signbit(value));
}

// Keeps `count` leading digits, rounding half away from zero.
void RoundAt(Decimal& number, int count) {
    // The cut lies at least one place before the first digit, so the value is less than a tenth of
    // the last place kept and becomes zero.
    if (count < 0) {
        number.digits.clear();
        return;
    }
    if (static_cast<std::size_t>(count) >= number.digits.size()) {
        return;
    }
    bool up = number.digits[count] >= '5';
    number.digits.resize(count);
    // The carry runs left through nines: 0.996 cut to two digits turns 99 into 00 with a carry
    // left over, so a 1 goes in front and the exponent grows to 1. With a count of 0 the loop does
    // not run, and 0.5 becomes 1 in the same way.
    for (int i = count - 1; up && i >= 0; --i) {
        up = number.digits[i] == '9';
        number.digits[i] = up ? '0' : static_cast<char>(number.digits[i] + 1);
    }
    if (up) {
        number.digits.insert(number.digits.begin(), '1');
        ++number.exponent;
    }
    TrimTrailingZeros(number);
}

// This first rounding removes the tail left by the binary form. 1.005f is really 1.00499999...,
// which would round down at two decimals; at seven digits it becomes 1.005 and then rounds up.
Decimal Significant(double value, int significantDigits) {
    Decimal number = ExactDecimal(value);
    RoundAt(number, significantDigits);
    return number;
}

// Positions outside the stored digits read as zero, which supplies the zeros that were trimmed:
// 1200 is held as 12 with exponent 4, and the first decimal of 0.05 is at index -1.
char DigitAt(const Decimal& number, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= number.digits.size()) {
        return '0';
    }
    return number.digits[index];
}

std::string WholePart(const Decimal& number, bool grouped) {
    if (number.exponent <= 0) {
        return "0";
    }
    std::string whole;
    for (int i = 0; i < number.exponent; ++i) {
        // A comma goes where a multiple of three whole digits remains: 1234567 has exponent 7, so
        // commas precede indexes 1 and 4.
        if (grouped && i > 0 && (number.exponent - i) % 3 == 0) {
            whole += ',';
        }
        whole += DigitAt(number, i);
    }
    return whole;
}

// A count out of range is reported and moved to the nearest limit, so a number is still written.
int CheckedDecimals(int decimals) {
    if (decimals < 0 || decimals > MaximumDecimals) {
        Debug::LogError(fmt::format("number format: {} decimals is out of the range 0..{}", decimals, MaximumDecimals));
    }
    return std::clamp(decimals, 0, MaximumDecimals);
}

std::string WriteFixed(Decimal number, int decimals, bool grouped) {
    decimals = CheckedDecimals(decimals);
    // The digits to keep are the whole ones plus the decimals. For small values this can be zero
    // or negative: 0.004 at two decimals has exponent -2, keeps 0 digits, and its 4 rounds down to
    // nothing.
    RoundAt(number, number.exponent + decimals);
    // The sign is decided after rounding, so -0.004 at two decimals reads "0.00".
    std::string text = number.negative && !number.digits.empty() ? "-" : "";
    text += WholePart(number, grouped);
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i) {
            text += DigitAt(number, number.exponent + i);
        }
    }
    return text;
}

const char* NonFiniteName(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string Fixed(double value, int significantDigits, int decimals, bool grouped) {
    if (!std::isfinite(value)) {
        return NonFiniteName(value);
    }
    return WriteFixed(Significant(value, significantDigits), decimals, grouped);
}

Decimal IntegerDecimal(long long value) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
    // not fit in the signed type.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    return FromPlainDigits(std::to_string(magnitude), value < 0);
}

// The digits of the scientific form std::to_chars gives ("1.5e+15", "-1e-05").
Decimal FromScientific(std::string_view scientific) {
    Decimal number;
    number.negative = scientific.starts_with('-');
    if (number.negative) {
        scientific.remove_prefix(1);
    }
    auto e = scientific.find('e');
    std::string_view exponentText = scientific.substr(e + 1);
    // std::from_chars reads a minus sign but not a plus sign.
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), number.exponent);
    // The scientific form has one digit before the point and Decimal has none, so "1.5e+15" gets
    // exponent 16.
    ++number.exponent;
    number.digits.assign(scientific.substr(0, e));
    std::erase(number.digits, '.');
    TrimTrailingZeros(number);
    return number;
}

std::string WriteScientific(const Decimal& number) {
    std::string text = number.negative ? "-" : "";
    // Needs at least one digit; ShortestOf returns before this for zero.
    text += number.digits.front();
    if (number.digits.size() > 1) {
        text += '.';
        text.append(number.digits, 1);
    }
    int exponent = number.exponent - 1;
    return text + fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
}

std::string WritePlain(const Decimal& number) {
    std::string text = number.negative ? "-" : "";
    text += WholePart(number, false);
    // For 0.05 this is 1 + 1 = 2 decimals; for 1200 it is 2 - 4, so no point is written.
    int fractionDigits = static_cast<int>(number.digits.size()) - number.exponent;
    if (fractionDigits > 0) {
        text += '.';
        for (int i = 0; i < fractionDigits; ++i) {
            text += DigitAt(number, number.exponent + i);
        }
    }
    return text;
}

template <class F> std::string ShortestOf(F value) {
    if (!std::isfinite(value)) {
        return NonFiniteName(value);
    }
    char buffer[64];
    // Without a precision the result is the shortest that reads back as the same F. A float must
    // therefore not be widened first: 0.1f gives one digit, but the same value as a double needs
    // many more.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    Decimal number = FromScientific(std::string_view(buffer, result.ptr - buffer));
    // Zero arrives as "0e+00" and loses its only digit to the trimming, so negative zero also
    // reads "0".
    if (number.digits.empty()) {
        return "0";
    }
    int exponent = number.exponent - 1;
    // The choice goes by the power of ten of the first digit: 0.0001 has -4 and stays plain,
    // 0.00001 has -5 and does not.
    return exponent <= -5 || exponent >= 15 ? WriteScientific(number) : WritePlain(number);
}

enum class FormatKind { Plain, Fixed, Grouped, Percent };

struct FormatRequest {
    FormatKind kind = FormatKind::Plain;
    int decimals = 2;
};

// A count of decimals after the format letter: none, or one or two digits.
bool ReadDecimalCount(std::string_view count, int& decimals) {
    if (count.empty()) {
        return true;
    }
    const char* end = count.data() + count.size();
    return count.size() <= 2 && std::from_chars(count.data(), end, decimals).ptr == end;
}

FormatRequest ParseFormat(std::string_view format) {
    if (format.empty()) {
        return {};
    }
    // Clearing bit 0x20 makes an ASCII letter upper case, so both cases are accepted.
    char letter = static_cast<char>(format.front() & ~0x20);
    std::string_view count = format.substr(1);
    FormatRequest request;
    // A failed read may already have changed the decimals, but the kind is then still Plain and
    // they are not used.
    if ((letter == 'F' || letter == 'N' || letter == 'P') && ReadDecimalCount(count, request.decimals)) {
        request.kind = letter == 'F' ? FormatKind::Fixed : letter == 'N' ? FormatKind::Grouped : FormatKind::Percent;
        return request;
    }
    if (count.empty() && (letter == 'G' || letter == 'R')) {
        return request;
    }
    Debug::LogError(fmt::format("number format: unknown format \"{}\"; writing the plain form", format));
    return request;
}

// T selects the overloads called here, so each type keeps its own number of significant digits.
template <class T> std::string Formatted(T value, std::string_view format, std::string (*plain)(T)) {
    FormatRequest request = ParseFormat(format);
    switch (request.kind) {
    case FormatKind::Fixed:
        return FormatFixed(value, request.decimals);
    case FormatKind::Grouped:
        return FormatNumber(value, request.decimals);
    case FormatKind::Percent:
        // A double of 0.256 with "P1" gives "25.6 %".
        return FormatNumber(value * 100, request.decimals) + " %";
    case FormatKind::Plain:
        break;
    }
    return plain(value);
}

} // namespace

std::string FormatFixed(float value, int decimals) {
    // Widening a float to double is exact, so only the digit limit differs from the double
    // version.
    return Fixed(value, FloatDigits, decimals, false);
}
std::string FormatFixed(double value, int decimals) {
    return Fixed(value, DoubleDigits, decimals, false);
}
std::string FormatFixed(long long value, int decimals) {
    return WriteFixed(IntegerDecimal(value), decimals, false);
}

std::string FormatNumber(float value, int decimals) {
    return Fixed(value, FloatDigits, decimals, true);
}
std::string FormatNumber(double value, int decimals) {
    return Fixed(value, DoubleDigits, decimals, true);
}
std::string FormatNumber(long long value, int decimals) {
    return WriteFixed(IntegerDecimal(value), decimals, true);
}

std::string FormatFloat(float value) {
    return ShortestOf(value);
}
std::string FormatDouble(double value) {
    return ShortestOf(value);
}
std::string FormatInt(long long value) {
    return std::to_string(value);
}

std::string ToString(float value, std::string_view format) {
    return Formatted(value, format, &FormatFloat);
}
std::string ToString(double value, std::string_view format) {
    return Formatted(value, format, &FormatDouble);
}
std::string ToString(long long value, std::string_view format) {
    return Formatted(value, format, &FormatInt);
}

} // namespace engine::text
