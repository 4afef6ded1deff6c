/*
 * Answers key and record lookups over the game-data dictionary and starts its manager on first
 * use. A lookup runs from FindRecord or ExistKey through GetDataDictionary to InitDataManager, so
 * callers need no start call of their own. The state kept here is initDataFlag, which an engine
 * reset sets again. A miss is logged and comes back as null or false.
 */
#include "src/game/GDEDataExtensions.h"

#include <fmt/format.h>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "packages/gamedata/GameData.h"

namespace parkgame {

namespace {

constexpr std::string_view kDataResource = "gde_data";

// A fresh engine starts the manager again, on the resources of its own data folder.
const engine::SystemRegistration restartOnReset(engine::Stage::Reset, 1,
                                                [] { GDEDataExtensions::initDataFlag = true; });

} // namespace

void GDEDataExtensions::InitDataManager() {
    if (!initDataFlag) {
        return;
    }
    // Cleared before the start, not after it, so a lookup made while Start runs returns at the
    // check above instead of starting the manager again.
    initDataFlag = false;
    if (!gamedata::GameData::Start(kDataResource)) {
        engine::Debug::LogError("Error initializing!");
    }
}

const gamedata::DataDictionary& GDEDataExtensions::GetDataDictionary() {
    InitDataManager();
    return gamedata::GameData::dictionary();
}

std::vector<std::string> GDEDataExtensions::GetKeysList(std::string_view schema) {
    InitDataManager();
    return gamedata::GameData::KeysOf(schema);
}

bool GDEDataExtensions::ExistKey(std::string_view key) {
    if (GetDataDictionary().contains(key)) {
        return true;
    }
    engine::Debug::LogError("Null Item Of Target Key:" + std::string(key));
    return false;
}

const gamedata::DataRecord* GDEDataExtensions::FindRecord(std::string_view key, std::string_view schema,
                                                          std::string_view typeName) {
    const gamedata::DataDictionary& records = GetDataDictionary();
    auto found = records.find(key);
    if (found == records.end()) {
        engine::Debug::LogError(fmt::format("{}: there is no record with the key \"{}\"", typeName, key));
        return nullptr;
    }
    // One dictionary holds the records of different schemas, so a key can exist and still be the
    // wrong type: "level1" asked for as an "Item" ends here.
    if (found->second.schema != schema) {
        engine::Debug::LogError(
            fmt::format("{}: the record \"{}\" is a {} record, not a {}", typeName, key, found->second.schema, schema));
        return nullptr;
    }
    // Points into the manager's dictionary; the caller reads the record and does not own it.
    return &found->second;
}

bool GDEDataExtensions::KeyIsMissing(std::string_view targetKey) {
    if (!targetKey.empty()) {
        return false;
    }
    engine::Debug::LogError("Data Key is null");
    return true;
}

void GDEDataExtensions::ReportNullElement(std::size_t index) {
    engine::Debug::LogError(fmt::format("Error : list[{}] is null!", index));
}

} // namespace parkgame
