#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// Ordinal, case-sensitive operations on UTF-8 text. Positions and lengths count bytes, so a position
// found by IndexOf is one Substring takes. Nothing here throws: positions out of range are clamped.

bool Contains(std::string_view text, std::string_view value);
bool Contains(std::string_view text, char value);
bool StartsWith(std::string_view text, std::string_view value);
bool EndsWith(std::string_view text, std::string_view value);
// The position of the first match at or after `start`, or -1. An empty value is found at `start`.
int IndexOf(std::string_view text, std::string_view value, int start = 0);
int IndexOf(std::string_view text, char value, int start = 0);
// The position of the last match, or -1. An empty value is found at the end.
int LastIndexOf(std::string_view text, std::string_view value);
int LastIndexOf(std::string_view text, char value);

// Every occurrence, left to right; an empty pattern changes nothing.
std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement);

enum class SplitOptions { None, RemoveEmptyEntries };

// The parts between separators, empty ones included unless asked otherwise. An empty separator
// gives the whole text as one part.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
std::string Join(std::string_view separator, std::span<const std::string> parts);

// White space is that of Unicode: ASCII blanks and line breaks, no-break and other wide spaces.
bool IsWhiteSpace(char32_t character);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
// Trims the characters (code points) listed in `characters`.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);

// A missing (null) text counts as empty.
bool IsNullOrEmpty(const char* text);
bool IsNullOrEmpty(std::string_view text);
bool IsNullOrWhiteSpace(const char* text);
bool IsNullOrWhiteSpace(std::string_view text);

// Pads to `totalWidth` characters (code points); longer text is returned as it is.
std::string PadLeft(std::string_view text, int totalWidth, char padding = ' ');
std::string PadRight(std::string_view text, int totalWidth, char padding = ' ');

// The bytes from `start` on, or those of [start, start + length) that lie inside the text; never
// failing.
std::string Substring(std::string_view text, int start);
std::string Substring(std::string_view text, int start, int length);

// The text cut to at most `longest` bytes (never inside a UTF-8 sequence), with "..." where it was cut;
// for quoting outside text in log lines.
std::string Shortened(std::string text, std::size_t longest = 120);

} // namespace engine::text
