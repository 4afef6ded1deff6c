/*
 * Reads numbers without regard to locale. Blanks are removed first; for real numbers the sign is
 * then taken off and the grammar checked before std::from_chars converts the rest. That check is
 * needed because from_chars stops at the first character it cannot use and also knows words such
 * as "inf". Results are built in local variables and reach the caller only on success.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::text {

namespace {

constexpr std::string_view Blanks = " \t\n\v\f\r";

std::string_view WithoutBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Returns true only for a minus. A plus is removed too, but gives false like a missing sign.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '-' && text.front() != '+')) {
        return false;
    }
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return at;
}

// digits [. digits] [e [sign] digits], with at least one digit before the exponent.
bool IsDecimal(std::string_view text) {
    std::size_t at = SkipDigits(text, 0);
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
    std::size_t digits = at;
    if (at < text.size() && text[at] == '.') {
        std::size_t end = SkipDigits(text, at + 1);
        digits += end - at - 1;
        at = end;
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        std::size_t end = SkipDigits(text, at);
        if (end == at) {
            return false;
        }
        at = end;
    }
    return at == text.size();
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Setting bit 0x20 makes ASCII letters lower case. This is exact only because the words
        // compared against consist of letters.
        if ((text[i] | 0x20) != (word[i] | 0x20)) {
            return false;
        }
    }
    return true;
}

long long SaturatedExponent(std::string_view text) {
    bool negative = TakeSign(text);
    long long exponent = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), exponent).ec != std::errc()) {
        // An exponent too long for the type becomes half the maximum, which leaves room for IsHuge
        // to add the digit position without overflow.
        exponent = std::numeric_limits<long long>::max() / 2;
    }
    return negative ? -exponent : exponent;
}

// A number out of range is either huge or tiny; where its first significant digit sits tells which.
bool IsHuge(std::string_view number) {
    std::size_t exponentAt = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, exponentAt);
    std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::size_t first = mantissa.find_first_not_of("0.");
    // The distance of the first significant digit from the point: 2 for "12.5", -2 for "0.05".
    // "0.001e400" gives -3 + 400 = 397 and is huge. The sign is enough, because values out of
    // range lie far from 1.
    long long place = first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point);
    if (exponentAt != std::string_view::npos) {
        place += SaturatedExponent(number.substr(exponentAt + 1));
    }
    return place > 0;
}

template <class F> bool ParseReal(std::string_view text, F& value) {
    text = WithoutBlanks(text);
    std::string_view body = text;
    bool negative = TakeSign(body);
    F sign = negative ? F(-1) : F(1);
    if (EqualsIgnoringCase(body, "Infinity")) {
        value = sign * std::numeric_limits<F>::infinity();
        return true;
    }
    // The sizes differ once a sign has been taken off, so "-NaN" is refused here and then fails as
    // a decimal.
    if (EqualsIgnoringCase(body, "NaN") && body.size() == text.size()) {
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (!IsDecimal(body)) {
        return false;
    }
    F parsed = 0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large a value fails, but one too small to represent counts as zero and keeps its
        // sign: "-1e-400" gives negative zero.
        if (IsHuge(body)) {
            return false;
        }
        parsed = 0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = sign * parsed;
    return true;
}

} // namespace

bool TryParseInt(std::string_view text, int& value) {
    text = WithoutBlanks(text);
    // std::from_chars does not read a plus sign, so it is removed here. Without the test for a
    // minus after it, "+-5" would read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return false;
        }
    }
    int parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used, which refuses "12px" and "1.5".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool TryParseFloat(std::string_view text, float& value) {
    return ParseReal(text, value);
}
bool TryParseDouble(std::string_view text, double& value) {
    return ParseReal(text, value);
}

} // namespace engine::text
