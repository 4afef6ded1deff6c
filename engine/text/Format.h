#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/NumberFormat.h"

namespace engine::text {

// The text of a value as the game concatenates it: a missing (null) string is empty, a bool is
// "True" or "False", numbers are in their plain form.
inline std::string ToString(std::string_view value) {
    return std::string(value);
}
inline std::string ToString(const char* value) {
    return value == nullptr ? std::string() : std::string(value);
}
inline std::string ToString(char value) {
    return std::string(1, value);
}
inline std::string ToString(bool value) {
    return value ? "True" : "False";
}
inline std::string ToString(float value) {
    return FormatFloat(value);
}
inline std::string ToString(double value) {
    return FormatDouble(value);
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToString(T value) {
    return FormatInt(static_cast<long long>(value));
}

// Replaces each "{N}" in `pattern` by the text of argument N. Nothing else is special: other braces
// pass through, and a placeholder without an argument stays as written (and is reported).
std::string FormatList(std::string_view pattern, std::span<const std::string> arguments);

template <class... Arguments> std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::string texts[] = {std::string(), ToString(arguments)...};
    return FormatList(pattern, std::span<const std::string>(texts).subspan(1));
}

} // namespace engine::text
