#pragma once

#include <span>
#include <string_view>

namespace analytics {

// A name the SDK defines for callers to use, with the name of its constant.
struct PredefinedName {
    std::string_view constant;
    std::string_view value;
};

inline constexpr std::string_view kUserPropertySignUpMethod = "sign_up_method";

std::span<const PredefinedName> PredefinedEventNames();
std::span<const PredefinedName> PredefinedParameterNames();
std::span<const PredefinedName> PredefinedUserPropertyNames();

} // namespace analytics
