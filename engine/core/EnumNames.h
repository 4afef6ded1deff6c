#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Names of the values of an enumeration, declared once with ENGINE_ENUM_NAMES next to it.
template <class E> struct EnumNames { static constexpr bool declared = false; };

template <class E>
concept NamedEnum = std::is_enum_v<E> && EnumNames<E>::declared;

template <NamedEnum E> std::span<const std::pair<E, std::string_view>> EnumEntries() {
    return EnumNames<E>::entries();
}

// The names of the values in declaration order.
template <NamedEnum E> std::vector<std::string> EnumGetNames() {
    std::vector<std::string> names;
    for (const auto& entry : EnumEntries<E>()) {
        names.emplace_back(entry.second);
    }
    return names;
}

// The name of a value; a value without a name reads as its number.
template <NamedEnum E> std::string EnumToString(E value) {
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.first == value) {
            return std::string(entry.second);
        }
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E> std::optional<E> EnumParse(std::string_view name) {
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.second == name) {
            return entry.first;
        }
    }
    return std::nullopt;
}

} // namespace engine

// Use at namespace scope: ENGINE_ENUM_NAMES(ns::Kind, {ns::Kind::A, "A"}, {ns::Kind::B, "B"})
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                                   \
    template <> struct engine::EnumNames<Enum> {                                                                       \
        static constexpr bool declared = true;                                                                         \
        static std::span<const std::pair<Enum, std::string_view>> entries() {                                          \
            static const std::pair<Enum, std::string_view> table[] = {__VA_ARGS__};                                    \
            return table;                                                                                              \
        }                                                                                                              \
    };
