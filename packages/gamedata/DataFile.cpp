/*
 * Turns the text of a data file into typed records, and converts colours and key lists to and from
 * JSON text. ReadDataFile parses the whole text, then hands each member that is not a schema
 * definition to AddRecord, which converts the fields through FieldFromJson. One bad entry does not
 * stop the rest: a bad record is left out, and a bad field becomes the empty alternative. The text
 * readers at the end share their converters with the file, so saved text obeys the same rules.
 */
#include "packages/gamedata/DataFile.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/log/Debug.h"

namespace gamedata {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSchemaMember = "_gdeSchema";
// The trailing underscore matters: a top-level member named exactly "_gdeSchema" does not match
// and is handled as a record.
constexpr std::string_view kSchemaDefinitionPrefix = "_gdeSchema_";

// One element that is not a string refuses the whole list: ["a", 1] gives nothing, while [] gives
// an empty list.
std::optional<KeyList> KeyListFromJson(const Json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    KeyList keys;
    keys.reserve(value.size());
    for (const Json& element : value) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        keys.push_back(element.get<std::string>());
    }
    return keys;
}

// `missing` stands in only for an absent channel. One that is present but no number gives nothing,
// so "a": "x" refuses the colour even though alpha has a default.
std::optional<float> ChannelFromJson(const Json& colour, const char* name, std::optional<float> missing) {
    auto channel = colour.find(name);
    if (channel == colour.end()) {
        return missing;
    }
    if (!channel->is_number()) {
        return std::nullopt;
    }
    return channel->get<float>();
}

// Alpha may be left out and is then opaque; any other member makes it no colour, so that a
// misspelt channel is noticed instead of reading as 0.
std::optional<engine::Color> ColourFromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    for (const auto& [name, channel] : value.items()) {
        if (name != "r" && name != "g" && name != "b" && name != "a") {
            return std::nullopt;
        }
    }
    auto r = ChannelFromJson(value, "r", std::nullopt);
    auto g = ChannelFromJson(value, "g", std::nullopt);
    auto b = ChannelFromJson(value, "b", std::nullopt);
    auto a = ChannelFromJson(value, "a", 1.0f);
    if (!r || !g || !b || !a) {
        return std::nullopt;
    }
    return engine::Color(*r, *g, *b, *a);
}

FieldValue FieldFromJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return value.get<std::int64_t>();
    // The parser types non-negative integers as unsigned, so a plain 5 arrives here and has to
    // become an int64 to count as a whole number. Above 9223372036854775807 it would not fit, so
    // it is kept as a double and may lose its low digits.
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(number);
        }
        return static_cast<double>(number);
    }
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::array:
        if (auto keys = KeyListFromJson(value)) {
            return std::move(*keys);
        }
        return std::monostate{};
    case Json::value_t::object:
        if (auto colour = ColourFromJson(value)) {
            return *colour;
        }
        return std::monostate{};
    default:
        return std::monostate{};
    }
}

// Every check comes before the first write to `file`, so a record that is left out appears neither
// in the records nor under its schema.
void AddRecord(DataFile& file, const std::string& key, const Json& value, std::string_view source) {
    if (key.empty()) {
        engine::Debug::LogError(fmt::format("{}: a record without a key is left out", source));
        return;
    }
    if (!value.is_object()) {
        engine::Debug::LogError(fmt::format("{}: \"{}\" is not a record object and is left out", source, key));
        return;
    }
    auto schema = value.find(kSchemaMember);
    // The order of the tests matters: get_ref throws on a value that is not a string, so is_string
    // has to come first.
    if (schema == value.end() || !schema->is_string() || schema->get_ref<const std::string&>().empty()) {
        engine::Debug::LogError(
            fmt::format("{}: \"{}\" names no schema in \"{}\" and is left out", source, key, kSchemaMember));
        return;
    }
    DataRecord record{key, schema->get<std::string>(), {}};
    // The schema member is known to be present here, so the size is at least 1 and the subtraction
    // can't wrap.
    record.fields.reserve(value.size() - 1);
    for (const auto& [name, field] : value.items()) {
        if (name != kSchemaMember) {
            record.fields.emplace_back(name, FieldFromJson(field));
        }
    }
    // This has to precede the emplace, which moves `record` and its schema name away.
    file.keysBySchema[record.schema].push_back(key);
    file.records.emplace(key, std::move(record));
}

} // namespace

std::optional<DataFile> ReadDataFile(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<Json> parsed = engine::ParseJson<Json>(text, error);
    if (!parsed) {
        engine::Debug::LogError(fmt::format("{}: not JSON: {}", source, error));
        return std::nullopt;
    }
    const Json& document = *parsed;
    if (!document.is_object()) {
        engine::Debug::LogError(fmt::format("{}: holds no object of records", source));
        return std::nullopt;
    }
    // An empty object is a valid file: {} gives a DataFile without records, not a failure.
    DataFile file;
    for (const auto& [key, value] : document.items()) {
        if (!key.starts_with(kSchemaDefinitionPrefix)) {
            AddRecord(file, key, value, source);
        }
    }
    return file;
}

std::string ColourToText(const engine::Color& colour) {
    return fmt::format(R"({{"r": {}, "g": {}, "b": {}, "a": {}}})", colour.r, colour.g, colour.b, colour.a);
}

std::string KeyListToText(const KeyList& keys) {
    // A key that is not valid UTF-8 must not stop the save.
    return Json(keys).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<engine::Color> ColourFromText(std::string_view text) {
    // With exceptions turned off, malformed or empty text gives a discarded value instead of
    // throwing.
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? std::nullopt : ColourFromJson(value);
}

std::optional<KeyList> KeyListFromText(std::string_view text) {
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? std::nullopt : KeyListFromJson(value);
}

} // namespace gamedata
