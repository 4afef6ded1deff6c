#pragma once

#include <string_view>

namespace engine::text {

// Numbers as data and players type them, the same in every language: an optional sign, digits
// with '.' as the decimal point and an optional exponent ("1.5e3"), or "Infinity", "-Infinity",
// "NaN" in any case. Blanks around the number are allowed; anything else fails, as does a value
// beyond the range of the type. On failure `value` is left as it was.
bool TryParseInt(std::string_view text, int& value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);

} // namespace engine::text
