#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "packages/gamedata/DataRecord.h"

namespace gamedata {

// The records of a data file, and the keys of each schema in the file's order.
struct DataFile {
    DataDictionary records;
    std::map<std::string, std::vector<std::string>, std::less<>> keysBySchema;
};

// Reads a data file: a JSON object whose members are the records by key, each an object of fields
// with the member "_gdeSchema" naming its schema. Members named "_gdeSchema_..." describe schemas
// and are not records. A record that can't be used is reported with its key and left out; a text
// that is no JSON object is reported and gives nothing. `source` names the file in the log.
std::optional<DataFile> ReadDataFile(std::string_view text, std::string_view source);

// Colours and key lists are saved as text, in the JSON form the data file writes them in:
// {"r": 1, "g": 0.5, "b": 0, "a": 1} and ["car1_Paint1", "car1_Paint2"].
std::string ColourToText(const engine::Color& colour);
std::string KeyListToText(const KeyList& keys);
std::optional<engine::Color> ColourFromText(std::string_view text);
std::optional<KeyList> KeyListFromText(std::string_view text);

} // namespace gamedata
