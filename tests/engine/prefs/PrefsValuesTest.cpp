/*
 * Checks that values come back from the preferences exactly as they were set, by kind, in a memory
 * store, a file store and a file store that is opened again before reading. A parameterized
 * fixture hides the choice of store behind two steps, Open before the writes and Reopen before the
 * reads. A table of cases pairs a write with what each getter should then return. The writes of
 * all cases run before the first read, so the order within the table matters where a key is set
 * twice.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Engine.h"
#include "tests/engine/prefs/PrefsFolder.h"

namespace engine::testing {
namespace {

enum class Store { Memory, File, FileReopened };

const char* StoreName(Store store) {
    switch (store) {
    case Store::Memory:
        return "Memory";
    case Store::File:
        return "File";
    case Store::FileReopened:
        return "FileReopened";
    }
    return "Unknown";
}
// GoogleTest finds this overload by argument lookup and prints the store's name when a
// parameterized test fails.
void PrintTo(Store store, std::ostream* out) {
    *out << StoreName(store);
}

// None of the three defaults is a value that a case stores, so getting one back shows that the
// getter found nothing of its kind.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kStringDefault = "default";

// What each getter should return after the write. A read that a case leaves out stays at the
// default, because a value of one kind is not converted for another getter.
struct ValueCase {
    const char* name;
    std::function<void()> set;
    std::string key;
    // Empty means that the key must not exist afterwards.
    std::optional<PrefsKind> kind;
    int intRead = kIntDefault;
    float floatRead = kFloatDefault;
    std::string stringRead = kStringDefault;
};

std::vector<ValueCase> Cases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The length is given because construction from a plain literal would stop at the zero byte.
    // The six bytes are a, zero, b, a space and the two bytes of one UTF-8 character.
    const std::string withZero("a\0b \xc3\xbc", 6);
    const std::string longText(100000, 'q');
    // Pasted into an SQL statement this key would close the literal and drop the table. It must be
    // stored as an ordinary key.
    const std::string injection = "x'); DROP TABLE preferences; --";
    // The case named int, for example, expects 42 from GetInt, but -7.5 and "default" from the
    // other two getters.
    return {
        {"int", [] { Prefs::SetInt("score", 42); }, "score", PrefsKind::Int, 42},
        {"lowest int", [] { Prefs::SetInt("low", std::numeric_limits<int>::min()); }, "low", PrefsKind::Int,
         std::numeric_limits<int>::min()},
        {"highest int", [] { Prefs::SetInt("high", std::numeric_limits<int>::max()); }, "high", PrefsKind::Int,
         std::numeric_limits<int>::max()},
        {"float", [] { Prefs::SetFloat("volume", 0.25f); }, "volume", PrefsKind::Float, kIntDefault, 0.25f},
        {"negative zero", [] { Prefs::SetFloat("zero", -0.0f); }, "zero", PrefsKind::Float, kIntDefault, -0.0f},
        {"not a number", [nan] { Prefs::SetFloat("nan", nan); }, "nan", PrefsKind::Float, kIntDefault, nan},
        {"infinity", [] { Prefs::SetFloat("inf", std::numeric_limits<float>::infinity()); }, "inf", PrefsKind::Float,
         kIntDefault, std::numeric_limits<float>::infinity()},
        {"tiny float", [] { Prefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min()); }, "tiny",
         PrefsKind::Float, kIntDefault, std::numeric_limits<float>::denorm_min()},
        {"string", [] { Prefs::SetString("name", "Driver"); }, "name", PrefsKind::String, kIntDefault, kFloatDefault,
         "Driver"},
        {"empty string is a value", [] { Prefs::SetString("empty", std::string_view{}); }, "empty", PrefsKind::String,
         kIntDefault, kFloatDefault, ""},
        {"string with a zero byte", [withZero] { Prefs::SetString("zero byte", withZero); }, "zero byte",
         PrefsKind::String, kIntDefault, kFloatDefault, withZero},
        {"long string", [longText] { Prefs::SetString("long", longText); }, "long", PrefsKind::String, kIntDefault,
         kFloatDefault, longText},
        {"number-like string stays text", [] { Prefs::SetString("digits", "12"); }, "digits", PrefsKind::String,
         kIntDefault, kFloatDefault, "12"},
        {"empty key", [] { Prefs::SetInt(std::string_view{}, 5); }, "", PrefsKind::Int, 5},
        {"key with quotes", [injection] { Prefs::SetInt(injection, 1); }, injection, PrefsKind::Int, 1},
        {"key with a zero byte", [] { Prefs::SetInt(std::string_view("k\0x", 3), 3); }, std::string("k\0x", 3),
         PrefsKind::Int, 3},
        {"keys differ by case", [] { Prefs::SetInt("Case", 1), Prefs::SetInt("case", 2); }, "Case", PrefsKind::Int, 1},
        {"other kind replaces", [] { Prefs::SetInt("changes", 1), Prefs::SetString("changes", "text"); }, "changes",
         PrefsKind::String, kIntDefault, kFloatDefault, "text"},
        {"deleted key", [] { Prefs::SetInt("gone", 3), Prefs::DeleteKey("gone"); }, "gone", std::nullopt},
        {"missing key", [] {}, "never set", std::nullopt},
    };
}

class PrefsValues : public PrefsFolder, public ::testing::WithParamInterface<Store> {
protected:
    void Open() {
        if (GetParam() == Store::Memory) {
            Prefs::UseMemory();
            return;
        }
        Prefs::UseFile(file);
    }
    // Does something for FileReopened alone. Passing through memory drops the current store, so
    // the reads that follow have to come from the file.
    void Reopen() {
        if (GetParam() == Store::FileReopened) {
            Prefs::UseMemory();
            Prefs::UseFile(file);
        }
    }
};

// All cases share one store, so that a set that reaches another key shows up too.
TEST_P(PrefsValues, ReadBackAsSetByKind) {
    LogCapture log;
    Open();
    const std::vector<ValueCase> cases = Cases();
    // Writes everything first, then reads everything after the optional reopening.
    for (const ValueCase& entry : cases) {
        entry.set();
    }
    Reopen();
    for (const ValueCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Prefs::KindOf(entry.key), entry.kind);
        EXPECT_EQ(Prefs::HasKey(entry.key), entry.kind.has_value());
        EXPECT_EQ(Prefs::GetInt(entry.key, kIntDefault), entry.intRead);
        // Compares bits, since a NaN is unequal to itself and -0.0 equals 0.0, so an ordinary
        // comparison would fail on the first and miss a lost sign on the second.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloat(entry.key, kFloatDefault)),
                  std::bit_cast<std::uint32_t>(entry.floatRead));
        EXPECT_EQ(Prefs::GetString(entry.key, kStringDefault), entry.stringRead);
    }
    // The table checks "Case" as 1, and this is its lower-case partner, which must have kept its
    // own value.
    EXPECT_EQ(Prefs::GetInt("case"), 2);
    // Without a default argument a missing key reads as zero or as an empty string.
    EXPECT_EQ(Prefs::GetInt("never set"), 0);
    EXPECT_EQ(Prefs::GetString("never set"), "");
    // Reading a missing key or one of another kind is ordinary use and must not log anything.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_P(PrefsValues, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    Open();
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    // The store must still accept writes after being emptied, also when it was opened again in
    // between.
    Prefs::SetFloat("c", 3.5f);
    EXPECT_EQ(Prefs::GetFloat("c"), 3.5f);
}

TEST_P(PrefsValues, EngineResetKeepsPreferences) {
    Open();
    Prefs::SetInt("level", 4);
    // Unlike the random and screen state, preferences must outlive an engine reset.
    Engine::Reset();
    EXPECT_EQ(Prefs::GetInt("level"), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsValues, ::testing::Values(Store::Memory, Store::File, Store::FileReopened),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             return std::string(StoreName(info.param));
                         });

TEST_F(PrefsFolder, UseMemoryStartsEmpty) {
    Prefs::SetInt("kept", 1);
    // Choosing memory while already in memory still gives a new, empty store, which the fixture
    // relies on to separate tests.
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("kept"));
}

} // namespace
} // namespace engine::testing
