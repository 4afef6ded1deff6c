#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a preference holds. The numbers are written into the store file; never renumber them.
enum class PrefsKind { Int = 0, Float = 1, String = 2 };

// The game's saved settings and progress: typed values under string keys.
//
// Every set is its own transaction in a write-ahead log, so a killed process keeps every set that
// returned; Save also makes them safe from a power cut. The store is in memory until UseFile.
// Main thread only. Engine::Reset leaves the store alone, so a restarted game finds what it saved.
class Prefs {
public:
    // A Get of another kind than the one stored returns the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // What a key holds, for callers that must report a wrong type; empty when the key is missing.
    static std::optional<PrefsKind> KindOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Makes everything set so far durable. Inside a grouped change (PrefsTransaction) it waits for
    // the outermost group to commit.
    static void Save();

    // The store in `file`, created with its folders when missing. A damaged file is reported, kept
    // aside under a name that says so, and replaced by an empty store; a file that cannot be opened
    // at all leaves the preferences in memory. Neither stops the game.
    static void UseFile(const std::filesystem::path& file);
    // A fresh, empty store in memory.
    static void UseMemory();
};

} // namespace engine
