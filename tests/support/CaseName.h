#pragma once

#include <ostream>
#include <string_view>

namespace testing_support {

// Prints a table case by its name, where the test framework would print its bytes. A test file brings
// it in next to its case type with `using testing_support::PrintTo;`.
template <class Case>
    requires requires(const Case& each) { std::string_view(each.name); }
void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

} // namespace testing_support
