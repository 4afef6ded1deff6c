#pragma once

#include <string_view>

namespace parkgame {

// Marks a described field that the scene editor's inspector shows without letting it be edited.
class ReadOnlyAttribute {
public:
    static void Mark(std::string_view typeName, std::string_view fieldName);
    static bool IsOn(std::string_view typeName, std::string_view fieldName);
};

// Marks a field when the program starts.
struct ReadOnlyField {
    ReadOnlyField(std::string_view typeName, std::string_view fieldName) {
        ReadOnlyAttribute::Mark(typeName, fieldName);
    }
};

} // namespace parkgame
