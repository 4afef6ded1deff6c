#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// Makes text safe as one part of a web address: every UTF-8 byte other than A-Z a-z 0-9 - _ . ~
// becomes %XX in upper-case hex. Malformed UTF-8 is escaped as the replacement character.
std::string EscapeDataString(std::string_view text);

} // namespace engine::text
