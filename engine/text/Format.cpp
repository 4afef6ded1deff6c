/*
 * Fills a pattern in one pass from left to right: each '{' is tested as the start of a
 * placeholder, and text that fails the test is copied one character at a time. Inserted arguments
 * are not scanned again, so a "{0}" inside an argument stays as it is.
 */
#include "engine/text/Format.h"

#include <charconv>

#include "engine/log/Debug.h"

namespace engine::text {

namespace {

// The length of a "{N}" placeholder at the start of `text` and its number, or 0.
std::size_t Placeholder(std::string_view text, std::size_t& index) {
    std::size_t close = text.find('}');
    if (text.size() < 3 || text.front() != '{' || close == std::string_view::npos || close < 2) {
        return 0;
    }
    const char* first = text.data() + 1;
    const char* last = text.data() + close;
    auto result = std::from_chars(first, last, index);
    // The number must reach right up to the brace, so "{0:F2}" and "{-1}" give 0 and are copied as
    // ordinary text.
    return result.ec == std::errc() && result.ptr == last ? close + 1 : 0;
}

} // namespace

std::string FormatList(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size();) {
        std::size_t index = 0;
        std::size_t length = pattern[at] == '{' ? Placeholder(pattern.substr(at), index) : 0;
        if (length == 0) {
            text += pattern[at++];
            continue;
        }
        if (index < arguments.size()) {
            text += arguments[index];
        } else {
            Debug::LogError("text format: \"" + std::string(pattern) + "\" has no argument for " +
                            std::string(pattern.substr(at, length)));
            text += pattern.substr(at, length);
        }
        at += length;
    }
    return text;
}

} // namespace engine::text
