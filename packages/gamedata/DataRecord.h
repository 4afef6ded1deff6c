#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Types.h"

namespace gamedata {

// The keys of the records a list field names, in order.
using KeyList = std::vector<std::string>;

// A field as the data file holds it. A null, or a value of a kind no record uses (a number array,
// an object that is no colour), is the empty alternative.
using FieldValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, KeyList, engine::Color>;

// One record of the data file: its key, its schema and its fields in the file's order.
struct DataRecord {
    std::string key;
    std::string schema;
    std::vector<std::pair<std::string, FieldValue>> fields;

    // Null when the record has no such field.
    const FieldValue* Find(std::string_view field) const;
};

// Every record of the data file by key.
using DataDictionary = std::map<std::string, DataRecord, std::less<>>;

} // namespace gamedata
