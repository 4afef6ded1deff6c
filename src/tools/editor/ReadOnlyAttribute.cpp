/*
 * Holds the marked fields as pairs of type and field name in one set, so marking a field twice
 * changes nothing.
 */
#include "src/tools/editor/ReadOnlyAttribute.h"

#include <set>
#include <string>
#include <utility>

namespace parkgame {

namespace {

std::set<std::pair<std::string, std::string>, std::less<>>& Marked() {
    // Created on the first call, because ReadOnlyField objects may mark fields during static
    // initialisation.
    static std::set<std::pair<std::string, std::string>, std::less<>> marked;
    return marked;
}

} // namespace

void ReadOnlyAttribute::Mark(std::string_view typeName, std::string_view fieldName) {
    Marked().emplace(std::string(typeName), std::string(fieldName));
}

bool ReadOnlyAttribute::IsOn(std::string_view typeName, std::string_view fieldName) {
    return Marked().contains(std::make_pair(std::string(typeName), std::string(fieldName)));
}

} // namespace parkgame
