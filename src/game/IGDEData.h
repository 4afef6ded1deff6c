#pragma once

#include <string>

#include "packages/gamedata/DataRecord.h"

namespace parkgame {

// Common base of the game data records. A record is a plain object built on demand from the game
// data; two requests for the same key give two independent objects that share only the saved values.
class IGDEData {
public:
    virtual ~IGDEData() = default;

    // The record key ("level3", "car2", "UserData"); empty for a record asked for by a key that
    // does not exist.
    std::string Key;

    // Fills the fields from the record's fields in the game data, then calls LoadFromSavedData.
    virtual void LoadFromDict(const std::string& dataKey, const gamedata::DataRecord& dict) = 0;
    // Replaces every field by its saved value where one exists.
    virtual void LoadFromSavedData(const std::string& dataKey) = 0;
    void SetNullDataState() { Key.clear(); }
};

} // namespace parkgame
