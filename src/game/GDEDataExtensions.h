#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packages/gamedata/DataRecord.h"
#include "src/game/IGDEData.h"

namespace parkgame {

// Access to the game data records. Any access starts the game-data manager first. A record type T
// names itself in `T::className`; its schema is that name without the leading "GDE" and the
// trailing "Data" (GDECarData reads the schema "Car", GDELevelDataData "LevelData").
class GDEDataExtensions {
public:
    // The game-data manager has not been started yet.
    static inline bool initDataFlag = true;

    // Starts the manager on "gde_data" once; a failed start is not tried again.
    static void InitDataManager();
    static const gamedata::DataDictionary& GetDataDictionary();

    // The record keys of a schema, in the order of the game data.
    static std::vector<std::string> GetKeysList(std::string_view schema);
    template <class T> static std::vector<std::string> GetKeysList() { return GetKeysList(SchemaOf<T>()); }
    template <class T> static std::vector<std::string> GetKeysList(const std::vector<std::shared_ptr<T>>& dataValues);

    // A new record of the key. When there is no such record, `value` is still a record, with an
    // empty key, and the miss is logged.
    template <class T> static bool TryGetCustom(const std::string& key, std::shared_ptr<T>& value);
    // A new record of the key, or null.
    template <class T> static std::shared_ptr<T> TryGetCustom(const std::string& key);
    // The record of the key in a list (the list's own object), or null.
    template <class T>
    static bool TryGetCustom(const std::vector<std::shared_ptr<T>>& dataList, std::string_view key,
                             std::shared_ptr<T>& value);
    template <class T>
    static std::shared_ptr<T> TryGetCustom(const std::vector<std::shared_ptr<T>>& dataList, std::string_view key);

    // New records, one per key in key order; keys without a record are left out.
    template <class T> static std::vector<std::shared_ptr<T>> GetDataList() { return GetDataList<T>(GetKeysList<T>()); }
    template <class T> static std::vector<std::shared_ptr<T>> GetDataList(std::string_view schema) {
        return GetDataList<T>(GetKeysList(schema));
    }
    template <class T> static std::vector<std::shared_ptr<T>> GetDataList(const std::vector<std::string>& dataKeys);

    // Index of the first record of the list with the key, else -1.
    template <class T>
    static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, std::string_view targetKey);
    template <class T>
    static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& data) {
        return GetElementIndex(list, IsNullOrEmpty(data) ? std::string_view() : std::string_view(data->Key));
    }

    // The test every caller uses to learn that a record does not exist.
    static bool IsNullOrEmpty(const IGDEData* value) { return value == nullptr || value->Key.empty(); }
    template <class T> static bool IsNullOrEmpty(const std::shared_ptr<T>& value) {
        return IsNullOrEmpty(static_cast<const IGDEData*>(value.get()));
    }

    // Whether the game data holds the key; a missing key is logged.
    static bool ExistKey(std::string_view key);

    template <class T> static constexpr std::string_view SchemaOf() {
        std::string_view name = T::className;
        if (name.starts_with("GDE")) {
            name.remove_prefix(3);
        }
        if (name.ends_with("Data")) {
            name.remove_suffix(4);
        }
        return name;
    }

private:
    // The record of the key when it belongs to the schema; a miss is logged with the type's name.
    static const gamedata::DataRecord* FindRecord(std::string_view key, std::string_view schema,
                                                  std::string_view typeName);
    static bool KeyIsMissing(std::string_view targetKey);
    static void ReportNullElement(std::size_t index);
};

template <class T>
std::vector<std::string> GDEDataExtensions::GetKeysList(const std::vector<std::shared_ptr<T>>& dataValues) {
    std::vector<std::string> keys;
    keys.reserve(dataValues.size());
    for (const auto& value : dataValues) {
        keys.push_back(value == nullptr ? std::string() : value->Key);
    }
    return keys;
}

template <class T> bool GDEDataExtensions::TryGetCustom(const std::string& key, std::shared_ptr<T>& value) {
    value = std::make_shared<T>();
    if (const gamedata::DataRecord* record = FindRecord(key, SchemaOf<T>(), T::className)) {
        value->LoadFromDict(key, *record);
        return true;
    }
    value->LoadFromSavedData(key);
    value->SetNullDataState();
    return false;
}

template <class T> std::shared_ptr<T> GDEDataExtensions::TryGetCustom(const std::string& key) {
    std::shared_ptr<T> value;
    return TryGetCustom(key, value) ? value : nullptr;
}

template <class T>
bool GDEDataExtensions::TryGetCustom(const std::vector<std::shared_ptr<T>>& dataList, std::string_view key,
                                     std::shared_ptr<T>& value) {
    const int index = GetElementIndex(dataList, key);
    value = index < 0 ? nullptr : dataList[index];
    return index >= 0;
}

template <class T>
std::shared_ptr<T> GDEDataExtensions::TryGetCustom(const std::vector<std::shared_ptr<T>>& dataList,
                                                   std::string_view key) {
    std::shared_ptr<T> value;
    TryGetCustom(dataList, key, value);
    return value;
}

template <class T>
std::vector<std::shared_ptr<T>> GDEDataExtensions::GetDataList(const std::vector<std::string>& dataKeys) {
    std::vector<std::shared_ptr<T>> records;
    records.reserve(dataKeys.size());
    for (const std::string& key : dataKeys) {
        if (auto record = TryGetCustom<T>(key)) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

template <class T>
int GDEDataExtensions::GetElementIndex(const std::vector<std::shared_ptr<T>>& list, std::string_view targetKey) {
    if (KeyIsMissing(targetKey)) {
        return -1;
    }
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (IsNullOrEmpty(list[index])) {
            ReportNullElement(index);
            continue;
        }
        if (list[index]->Key == targetKey) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace parkgame
