#include "engine/prefs/Prefs.h"

#include <unordered_map>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsGroupHooks.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

PrefsStore& Current() {
    static PrefsStore store = PrefsStore::OpenMemory();
    return store;
}

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// What the store holds, as far as it has been read or written in this run. Every change goes
// through here, so the copy never goes stale, and a game that reads its saved values often (the
// game data reads every field at each start) does not go to the file each time.
std::unordered_map<std::string, std::optional<PrefsValue>, KeyHash, std::equal_to<>>& Cache() {
    static std::unordered_map<std::string, std::optional<PrefsValue>, KeyHash, std::equal_to<>> cache;
    return cache;
}

const std::optional<PrefsValue>& Read(std::string_view key) {
    auto& cache = Cache();
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    return cache.emplace(std::string(key), Current().Read(key)).first->second;
}

void Write(std::string_view key, PrefsValue value) {
    detail::NotePrefsChange(key);
    Current().Write(key, value);
    Cache().insert_or_assign(std::string(key), std::optional<PrefsValue>(std::move(value)));
}

template <class T> std::optional<T> ReadAs(std::string_view key) {
    const std::optional<PrefsValue>& value = Read(key);
    if (!value || !std::holds_alternative<T>(*value)) {
        return std::nullopt;
    }
    return std::get<T>(*value);
}

} // namespace

namespace detail {

PrefsStore& CurrentPrefsStore() {
    return Current();
}
void ForgetPrefsCopy(std::string_view key) {
    if (auto found = Cache().find(key); found != Cache().end()) {
        Cache().erase(found);
    }
}
void ForgetAllPrefsCopies() {
    Cache().clear();
}

} // namespace detail

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return ReadAs<int>(key).value_or(defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Write(key, PrefsValue(value));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return ReadAs<float>(key).value_or(defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, PrefsValue(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (std::optional<std::string> text = ReadAs<std::string>(key)) {
        return std::move(*text);
    }
    return std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefsValue(std::string(value)));
}

bool Prefs::HasKey(std::string_view key) {
    return Read(key).has_value();
}

std::optional<PrefsKind> Prefs::KindOf(std::string_view key) {
    const std::optional<PrefsValue>& value = Read(key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<PrefsKind>(value->index());
}

void Prefs::DeleteKey(std::string_view key) {
    detail::NotePrefsChange(key);
    Current().Delete(key);
    Cache().insert_or_assign(std::string(key), std::nullopt);
}
void Prefs::DeleteAll() {
    detail::NotePrefsChangeOfAll();
    Current().DeleteAll();
    Cache().clear();
}
void Prefs::Save() {
    if (detail::DeferPrefsSave()) {
        return;
    }
    Current().Checkpoint();
}

void Prefs::UseFile(const std::filesystem::path& file) {
    // The old connection closes first: the file may be the one it had open.
    Current() = PrefsStore();
    Cache().clear();
    Current() = OpenPrefsFile(file);
}

void Prefs::UseMemory() {
    Current() = PrefsStore::OpenMemory();
    Cache().clear();
}

} // namespace engine
