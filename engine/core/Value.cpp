/*
 * Turns a stored value into log text by visiting the variant, with the branch for each alternative
 * picked at compile time. The text is for reading only, since carried values of other types show
 * just their type.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

namespace engine {

std::string Value::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "(none)";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                return fmt::format("{}", v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The quotes tell the string "5" from the number 5; quotes inside the text are not
                // escaped.
                return "\"" + v + "\"";
            } else if constexpr (std::is_same_v<T, Vector2>) {
                return fmt::format("({}, {})", v.x, v.y);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return fmt::format("({}, {}, {})", v.x, v.y, v.z);
            } else if constexpr (std::is_same_v<T, Vector4>) {
                return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
            } else if constexpr (std::is_same_v<T, Color>) {
                return fmt::format("RGBA({}, {}, {}, {})", v.r, v.g, v.b, v.a);
            } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                // The handle is tested first so that an empty one is never dereferenced for its
                // name.
                return v ? v->name() : "null";
            } else {
                // Only std::any reaches this branch, and its contents cannot be formatted without
                // knowing the type.
                return std::string("(") + v.type().name() + ")";
            }
        },
        storage_);
}

} // namespace engine
