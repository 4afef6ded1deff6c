#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace engine::text {

// Numbers as the game shows them. Fixed and grouped formats first take a float to 7 significant
// digits and a double to 15, then round half away from zero at the requested decimals, so 1.005f
// with two decimals reads "1.01". A result whose digits are all zero has no minus sign.

// Fixed decimals: FormatFixed(2.5f, 0) is "3", FormatFixed(0.125f, 2) is "0.13".
std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(long long value, int decimals);
template <std::integral T> std::string FormatFixed(T value, int decimals) {
    return FormatFixed(static_cast<long long>(value), decimals);
}

// Fixed decimals with comma group separators: FormatNumber(-1234567, 0) is "-1,234,567".
std::string FormatNumber(float value, int decimals);
std::string FormatNumber(double value, int decimals);
std::string FormatNumber(long long value, int decimals);
template <std::integral T> std::string FormatNumber(T value, int decimals) {
    return FormatNumber(static_cast<long long>(value), decimals);
}

// The shortest text that reads back as the same value: "0.5", "12", "1E-05", "1.5E+15", "NaN",
// "Infinity". Numbers below 1E-04 or from 1E+15 up in magnitude are written in scientific form.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInt(long long value);

// A number by a format text of the kind data files hold: "F2", "f0", "N0", "n2" (F and N without a
// count mean two decimals); an empty text, "G" or "R" give the plain form. Any other format is
// reported and gives the plain form.
std::string ToString(float value, std::string_view format);
std::string ToString(double value, std::string_view format);
std::string ToString(long long value, std::string_view format);
template <std::integral T> std::string ToString(T value, std::string_view format) {
    return ToString(static_cast<long long>(value), format);
}

} // namespace engine::text
