#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packages/gamedata/GameData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDEProperties.h"
#include "src/game/IGDEData.h"

namespace parkgame {

void ReportUnsavedField(std::string_view typeName, std::string_view field);

// How every record type builds and saves its fields. `Derived` lists its fields once, in declaration
// order, with VisitFields(visit), calling visit(field name, member) for each; a member is a plain
// value, a reference to another record (std::shared_ptr) or a list of references.
template <class Derived> class GDERecord : public IGDEData {
public:
    void LoadFromDict(const std::string& dataKey, const gamedata::DataRecord& dict) override {
        Key = dataKey;
        self().VisitFields([&dict](std::string_view field, auto& member) { ReadFromDict(dict, field, member); });
        LoadFromSavedData(dataKey);
    }

    void LoadFromSavedData(const std::string& dataKey) override {
        Key = dataKey;
        self().VisitFields([this](std::string_view field, auto& member) { this->ReadSaved(field, member); });
    }

protected:
    // Stores the value and saves it under Key + "_" + field. The write is skipped only when the field
    // already holds the value (for a reference: the same record object) and the store agrees, so a
    // copy of the record made before another copy changed the field still saves its change. A record
    // that does not exist keeps the value but saves nothing.
    template <class T> void ChangeField(std::string_view field, T& member, GDEPropertyValue<T> value) {
        const bool unchanged = member == value;
        member = value;
        if (Key.empty()) {
            if (!unchanged) {
                ReportUnsavedField(Derived::className, field);
            }
            return;
        }
        const auto& stored = StoredForm(member);
        if (unchanged && gamedata::GameData::Answers(Key, field, stored)) {
            return;
        }
        gamedata::GameData::Save(Key, field, stored);
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    template <gamedata::FieldType T>
    static void ReadFromDict(const gamedata::DataRecord& dict, std::string_view field, T& member) {
        member = gamedata::GameData::Read<T>(dict, field);
    }
    // A reference read from the data holds only its key: LoadFromSavedData builds every reference anew
    // from its saved key or this one, so each referenced record is built once.
    template <class R>
    static void ReadFromDict(const gamedata::DataRecord& dict, std::string_view field, std::shared_ptr<R>& member) {
        member = KeyOnly<R>(gamedata::GameData::Read<std::string>(dict, field));
    }
    template <class R>
    static void ReadFromDict(const gamedata::DataRecord& dict, std::string_view field,
                             std::vector<std::shared_ptr<R>>& member) {
        member.clear();
        for (const std::string& key : gamedata::GameData::Read<gamedata::KeyList>(dict, field)) {
            member.push_back(KeyOnly<R>(key));
        }
    }

    // A field never saved keeps the value it has; references are resolved to new records.
    template <gamedata::FieldType T> void ReadSaved(std::string_view field, T& member) const {
        if (auto saved = gamedata::GameData::ReadSaved<T>(Key, field)) {
            member = std::move(*saved);
        }
    }
    template <class R> void ReadSaved(std::string_view field, std::shared_ptr<R>& member) const {
        auto saved = gamedata::GameData::ReadSaved<std::string>(Key, field);
        member = Reference<R>(saved ? *saved : StoredForm(member));
    }
    template <class R> void ReadSaved(std::string_view field, std::vector<std::shared_ptr<R>>& member) const {
        auto saved = gamedata::GameData::ReadSaved<gamedata::KeyList>(Key, field);
        member = References<R>(saved ? *saved : StoredForm(member));
    }

    template <class R> static std::shared_ptr<R> KeyOnly(const std::string& key) {
        if (key.empty()) {
            return nullptr;
        }
        auto record = std::make_shared<R>();
        record->Key = key;
        return record;
    }
    // No key means no record; a key without a record gives an empty-key record, as any lookup does.
    template <class R> static std::shared_ptr<R> Reference(const std::string& key) {
        if (key.empty()) {
            return nullptr;
        }
        std::shared_ptr<R> record;
        GDEDataExtensions::TryGetCustom(key, record);
        return record;
    }
    template <class R> static std::vector<std::shared_ptr<R>> References(const gamedata::KeyList& keys) {
        std::vector<std::shared_ptr<R>> records;
        records.reserve(keys.size());
        for (const std::string& key : keys) {
            records.push_back(Reference<R>(key));
        }
        return records;
    }

    template <gamedata::FieldType T> static const T& StoredForm(const T& value) { return value; }
    template <class R> static std::string StoredForm(const std::shared_ptr<R>& value) {
        return value == nullptr ? std::string() : value->Key;
    }
    template <class R> static gamedata::KeyList StoredForm(const std::vector<std::shared_ptr<R>>& value) {
        gamedata::KeyList keys;
        keys.reserve(value.size());
        for (const auto& record : value) {
            keys.push_back(StoredForm(record));
        }
        return keys;
    }
};

} // namespace parkgame
