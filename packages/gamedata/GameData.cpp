/*
 * Keeps one shared set of records and reads their fields as typed values, next to a preferences
 * store of saved values. Start fills the set from a resource; until it succeeds, lookups find no
 * records. Read looks only at the records and ReadSaved only at the store, so a caller that wants
 * the effective value has to ask both, while Answers consults both itself. Save writes to the
 * store and leaves the records as they were. Kind<T> decides for each field type which file
 * alternatives and which preferences kinds are accepted.
 */
#include "packages/gamedata/GameData.h"

#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "packages/gamedata/DataFile.h"

namespace gamedata {

namespace {

struct ManagerState {
    std::string source;
    // Turns true only once a file has been read; after a failed Start it is false although
    // `source` is already set.
    bool started = false;
    DataFile file;
    // Each problem is reported once: records are rebuilt at every lookup.
    std::set<std::string, std::less<>> reported;
};

// The state is built on first use, so it is ready even for code that runs during static
// initialisation.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// The message text is what identifies a problem: the same text is logged once, while another
// field, record or source makes a new entry. It is logged through `position` because `message` has
// been moved from.
void ReportOnce(std::string message) {
    auto [position, added] = State().reported.insert(std::move(message));
    if (added) {
        engine::Debug::LogError(*position);
    }
}

// Matches the exact alternative and converts nothing, so a boolean in the file is not accepted as
// a number, nor a number as a text.
template <class T> std::optional<T> Alternative(const FieldValue& value) {
    if (const T* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    return std::nullopt;
}

// How each kind of field reads from the resource and from the store, and how it is saved.
template <class T> struct Kind;

template <> struct Kind<bool> {
    static constexpr std::string_view name = "a boolean";
    static std::optional<bool> FromFile(const FieldValue& value) { return Alternative<bool>(value); }
    static std::optional<bool> FromStore(std::string_view key, engine::PrefsKind kind) {
        if (kind != engine::PrefsKind::Int) {
            return std::nullopt;
        }
        // Only 1 is true; a stored 2 reads as false, not as a value of the wrong kind.
        return engine::Prefs::GetInt(key) == 1;
    }
    static void ToStore(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
};

template <> struct Kind<int> {
    static constexpr std::string_view name = "a whole number";
    static std::optional<int> FromFile(const FieldValue& value) {
        if (auto whole = Alternative<std::int64_t>(value)) {
            // Going through double can round an int64 beyond 2^53, but such a number is far
            // outside the int range and is refused either way.
            return InRange(static_cast<double>(*whole));
        }
        // A number written with a fraction counts when the fraction is zero: 3.0 gives 3 and 3.5
        // gives nothing. NaN fails the comparison, and an infinity passes it but is refused by
        // InRange.
        if (auto number = Alternative<double>(value); number && std::trunc(*number) == *number) {
            return InRange(*number);
        }
        return std::nullopt;
    }
    static std::optional<int> FromStore(std::string_view key, engine::PrefsKind kind) {
        if (kind != engine::PrefsKind::Int) {
            return std::nullopt;
        }
        return engine::Prefs::GetInt(key);
    }
    static void ToStore(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }

private:
    // The test has to come before the cast, because converting a double outside the int range is
    // undefined. A double holds both limits exactly, so 2147483647 passes and 2147483648 is
    // refused.
    static std::optional<int> InRange(double number) {
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
};

template <> struct Kind<float> {
    static constexpr std::string_view name = "a number";
    static std::optional<float> FromFile(const FieldValue& value) {
        // The file reader holds a plain 3 as an int64, so a float field has to take both
        // alternatives. Whole numbers beyond 2^24 may be rounded.
        if (auto whole = Alternative<std::int64_t>(value)) {
            return static_cast<float>(*whole);
        }
        if (auto number = Alternative<double>(value)) {
            return static_cast<float>(*number);
        }
        return std::nullopt;
    }
    static std::optional<float> FromStore(std::string_view key, engine::PrefsKind kind) {
        // Stricter than FromFile: an integer in the store does not pass for a float.
        if (kind != engine::PrefsKind::Float) {
            return std::nullopt;
        }
        return engine::Prefs::GetFloat(key);
    }
    static void ToStore(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }
};

template <> struct Kind<std::string> {
    static constexpr std::string_view name = "a text";
    static std::optional<std::string> FromFile(const FieldValue& value) { return Alternative<std::string>(value); }
    static std::optional<std::string> FromStore(std::string_view key, engine::PrefsKind kind) {
        if (kind != engine::PrefsKind::String) {
            return std::nullopt;
        }
        return engine::Prefs::GetString(key);
    }
    static void ToStore(std::string_view key, const std::string& value) { engine::Prefs::SetString(key, value); }
};

template <> struct Kind<engine::Color> {
    static constexpr std::string_view name = "a colour";
    static std::optional<engine::Color> FromFile(const FieldValue& value) { return Alternative<engine::Color>(value); }
    static std::optional<engine::Color> FromStore(std::string_view key, engine::PrefsKind kind) {
        if (kind != engine::PrefsKind::String) {
            return std::nullopt;
        }
        // Text that is no colour gives nothing, just as another preferences kind does, so callers
        // treat both as a mismatch.
        return ColourFromText(engine::Prefs::GetString(key));
    }
    static void ToStore(std::string_view key, const engine::Color& value) {
        engine::Prefs::SetString(key, ColourToText(value));
    }
};

template <> struct Kind<KeyList> {
    static constexpr std::string_view name = "a list of keys";
    static std::optional<KeyList> FromFile(const FieldValue& value) { return Alternative<KeyList>(value); }
    static std::optional<KeyList> FromStore(std::string_view key, engine::PrefsKind kind) {
        if (kind != engine::PrefsKind::String) {
            return std::nullopt;
        }
        return KeyListFromText(engine::Prefs::GetString(key));
    }
    static void ToStore(std::string_view key, const KeyList& value) {
        engine::Prefs::SetString(key, KeyListToText(value));
    }
};

// The object is there for what its constructor registers. Clear drops the records held in memory
// and leaves the saved values in the store.
const engine::SystemRegistration forgetOnReset(engine::Stage::Reset, 0, [] { GameData::Clear(); });

} // namespace

bool GameData::Start(std::string_view resourcePath) {
    // The old records go before the load is tried, so a failed Start leaves none of the previous
    // file's data in use.
    Clear();
    ManagerState& state = State();
    state.source = resourcePath;
    auto asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!asset) {
        engine::Debug::LogError(fmt::format("{}: there is no such text resource", resourcePath));
        return false;
    }
    std::optional<DataFile> file = ReadDataFile(asset->text(), resourcePath);
    if (!file) {
        return false;
    }
    state.file = std::move(*file);
    state.started = true;
    return true;
}

bool GameData::started() {
    return State().started;
}

void GameData::Clear() {
    // Replacing the whole state also empties `reported`, so a problem met after the next Start is
    // logged again. Record pointers from Find and the key lists from KeysOf must not be used after
    // this.
    State() = ManagerState{};
}

const DataDictionary& GameData::dictionary() {
    return State().file.records;
}

const DataRecord* GameData::Find(std::string_view key) {
    const DataDictionary& records = State().file.records;
    auto found = records.find(key);
    return found == records.end() ? nullptr : &found->second;
}

const std::vector<std::string>& GameData::KeysOf(std::string_view schema) {
    // The result is a reference, so an unknown schema needs an empty list that outlives the call.
    static const std::vector<std::string> none;
    const auto& keysBySchema = State().file.keysBySchema;
    auto found = keysBySchema.find(schema);
    return found == keysBySchema.end() ? none : found->second;
}

// The record "car1" and the field "price" give "car1_price". Values already saved are found by
// this form, so changing it would lose them.
std::string GameData::SavedKey(std::string_view key, std::string_view field) {
    std::string saved;
    saved.reserve(key.size() + 1 + field.size());
    saved.append(key).append("_").append(field);
    return saved;
}

// The store is not consulted. A missing field and one of another kind both give T{}, and only the
// logged message tells them apart.
template <FieldType T> T GameData::Read(const DataRecord& record, std::string_view field) {
    const FieldValue* value = record.Find(field);
    if (value == nullptr) {
        ReportOnce(fmt::format("{}: the record \"{}\" has no field \"{}\"", State().source, record.key, field));
        return T{};
    }
    if (std::optional<T> typed = Kind<T>::FromFile(*value)) {
        return std::move(*typed);
    }
    ReportOnce(fmt::format("{}: the field \"{}\" of the record \"{}\" is not {}", State().source, field, record.key,
                           Kind<T>::name));
    return T{};
}

template <FieldType T> std::optional<T> GameData::ReadSaved(std::string_view key, std::string_view field) {
    const std::string saved = SavedKey(key, field);
    // Asking for the kind first separates a field that was never saved, which is normal and
    // silent, from a saved value that doesn't fit, which is reported. Both return nothing, so the
    // caller can go on to Read.
    std::optional<engine::PrefsKind> kind = engine::Prefs::KindOf(saved);
    if (!kind) {
        return std::nullopt;
    }
    if (std::optional<T> value = Kind<T>::FromStore(saved, *kind)) {
        return value;
    }
    ReportOnce(fmt::format("{}: the saved value \"{}\" is not {}; the value from the data stays", State().source, saved,
                           Kind<T>::name));
    return std::nullopt;
}

template <FieldType T> bool GameData::Answers(std::string_view key, std::string_view field, const T& value) {
    const std::string saved = SavedKey(key, field);
    if (std::optional<engine::PrefsKind> kind = engine::Prefs::KindOf(saved)) {
        std::optional<T> stored = Kind<T>::FromStore(saved, *kind);
        return stored && *stored == value;
    }
    // Nothing is reported on this path. An unknown record, a missing field and a field of another
    // kind all count as T{}, so asking whether a missing int field is 0 answers true.
    const DataRecord* record = Find(key);
    const FieldValue* fromFile = record == nullptr ? nullptr : record->Find(field);
    std::optional<T> resourceValue = fromFile == nullptr ? std::nullopt : Kind<T>::FromFile(*fromFile);
    return resourceValue.value_or(T{}) == value;
}

// The records are not checked, so a value can be saved for a key or field that the file does not
// have.
template <FieldType T> void GameData::Save(std::string_view key, std::string_view field, const T& value) {
    Kind<T>::ToStore(SavedKey(key, field), value);
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. A new field type needs a line below, a Kind specialisation and a place in the
// FieldType concept.
#define GAMEDATA_FIELD_TYPE(T)                                                                                         \
    template T GameData::Read<T>(const DataRecord&, std::string_view);                                                 \
    template std::optional<T> GameData::ReadSaved<T>(std::string_view, std::string_view);                              \
    template bool GameData::Answers<T>(std::string_view, std::string_view, const T&);                                  \
    template void GameData::Save<T>(std::string_view, std::string_view, const T&);

GAMEDATA_FIELD_TYPE(bool)
GAMEDATA_FIELD_TYPE(int)
GAMEDATA_FIELD_TYPE(float)
GAMEDATA_FIELD_TYPE(std::string)
GAMEDATA_FIELD_TYPE(engine::Color)
GAMEDATA_FIELD_TYPE(KeyList)

#undef GAMEDATA_FIELD_TYPE

} // namespace gamedata
