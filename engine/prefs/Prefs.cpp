#include "engine/prefs/Prefs.h"

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

PrefsStore& Current() {
    static PrefsStore store = PrefsStore::OpenMemory();
    return store;
}

template <class T> std::optional<T> ReadAs(std::string_view key) {
    std::optional<PrefsValue> value = Current().Read(key);
    if (!value || !std::holds_alternative<T>(*value)) {
        return std::nullopt;
    }
    return std::get<T>(std::move(*value));
}

} // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return ReadAs<int>(key).value_or(defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Current().Write(key, PrefsValue(value));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return ReadAs<float>(key).value_or(defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Current().Write(key, PrefsValue(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (std::optional<std::string> text = ReadAs<std::string>(key)) {
        return std::move(*text);
    }
    return std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().Write(key, PrefsValue(std::string(value)));
}

bool Prefs::HasKey(std::string_view key) {
    return Current().Read(key).has_value();
}

std::optional<PrefsKind> Prefs::KindOf(std::string_view key) {
    std::optional<PrefsValue> value = Current().Read(key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<PrefsKind>(value->index());
}

void Prefs::DeleteKey(std::string_view key) {
    Current().Delete(key);
}
void Prefs::DeleteAll() {
    Current().DeleteAll();
}
void Prefs::Save() {
    Current().Checkpoint();
}

void Prefs::UseFile(const std::filesystem::path& file) {
    // The old connection closes first: the file may be the one it had open.
    Current() = PrefsStore();
    Current() = OpenPrefsFile(file);
}

void Prefs::UseMemory() {
    Current() = PrefsStore::OpenMemory();
}

} // namespace engine
