#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Data files nest a few levels; anything deeper than this is refused before it is parsed, because
// copying, comparing and printing a parsed value recurse once per level.
inline constexpr std::size_t kDeepestNesting = 256;
// The longest piece of a bad value or of a parser message that a log line quotes.
inline constexpr std::size_t kLongestExcerpt = 120;

// Why the text nests deeper than kDeepestNesting, or nothing. Brackets inside strings don't count.
std::optional<std::string> NestingFault(std::string_view text);
// The text cut to kLongestExcerpt characters, with "..." where it was cut.
std::string Shortened(std::string text);

// Parses data from outside the program without throwing: text that is not JSON, a number out of
// range or too deep a nesting gives nothing and a short `error`.
template <class Json> std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    if (std::optional<std::string> fault = NestingFault(text)) {
        error = *fault;
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const typename Json::exception& failure) {
        error = Shortened(failure.what());
        return std::nullopt;
    }
}

// Whether the value is a whole number that an int holds.
template <class Json> bool IsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) {
        return false;
    }
    auto number = value.template get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

namespace detail {
template <class Json> void AppendExcerpt(const Json& value, std::string& text) {
    if (text.size() > kLongestExcerpt) {
        return;
    }
    if (!value.is_structured()) {
        text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    text += value.is_object() ? '{' : '[';
    bool first = true;
    for (auto item = value.begin(); item != value.end() && text.size() <= kLongestExcerpt; ++item) {
        text += first ? "" : ", ";
        first = false;
        if (value.is_object()) {
            text += Json(item.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
        }
        AppendExcerpt(*item, text);
    }
    text += value.is_object() ? '}' : ']';
}
} // namespace detail

// A parsed value as compact text for a message, at most kLongestExcerpt characters long however large
// or deep the value is.
template <class Json> std::string Excerpt(const Json& value) {
    std::string text;
    detail::AppendExcerpt(value, text);
    return Shortened(std::move(text));
}

} // namespace engine
