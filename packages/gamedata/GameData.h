#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "packages/gamedata/DataRecord.h"

namespace gamedata {

// The kinds of value a record field holds. A reference to another record is its key (a string), a
// list of records the list of their keys.
template <class T>
concept FieldType = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, std::string> || std::same_as<T, engine::Color> || std::same_as<T, KeyList>;

// The game's data records, read once from a text resource, with a saved value per field in the
// preferences store that takes precedence over the resource's value.
//
// A field's saved value lives under the record key, "_" and the field name: integers as integers,
// floats as floats, strings as strings, booleans as the integers 1 and 0, colours and key lists as
// their JSON text. Problems with the data (a missing field, a value of another kind, a saved value
// of another kind) are reported once each and read as the field's empty value or its resource value;
// nothing is thrown. Main thread only. Engine::Reset forgets the records.
class GameData {
public:
    // Reads the records from the text resource at `resourcePath`, replacing any read before. A
    // missing or malformed resource is reported and leaves no records (false).
    static bool Start(std::string_view resourcePath);
    static bool started();
    static void Clear();

    static const DataDictionary& dictionary();
    // Null when there is no record with this key.
    static const DataRecord* Find(std::string_view key);
    // The keys of a schema's records in the resource's order; empty for a schema without records.
    static const std::vector<std::string>& KeysOf(std::string_view schema);

    // The field's value in the resource; a field that is missing or holds another kind reads as the
    // empty value (false, 0, "", clear, no keys).
    template <FieldType T> static T Read(const DataRecord& record, std::string_view field);
    // The saved value of a record's field, when the store holds one of the field's kind.
    template <FieldType T> static std::optional<T> ReadSaved(std::string_view key, std::string_view field);
    // Whether the field reads as `value` now: its saved value, or the resource's when none is saved.
    template <FieldType T> static bool Answers(std::string_view key, std::string_view field, const T& value);
    // Saves the value at once; it reads so from then on.
    template <FieldType T> static void Save(std::string_view key, std::string_view field, const T& value);

    // The preferences key of a record's field.
    static std::string SavedKey(std::string_view key, std::string_view field);
};

} // namespace gamedata
