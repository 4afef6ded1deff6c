/*
 * Checks how game data records are read from a JSON file and how saved values take their place.
 * Each test writes a records file and starts the game data from it, then queries keys, reads
 * fields as a given type or saves values to the preferences store. The field tests run from a
 * table in which each row holds a piece of JSON, a check of the value read from it and whether the
 * read must log an error. Start has to come before any query.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "packages/gamedata/DataFile.h"
#include "packages/gamedata/GameData.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace gamedata::testing {
namespace {

using Keys = std::vector<std::string>;

class GameDataTest : public testing_support::EngineFixture {
protected:
    // Saved values go to the in-memory store, so the tests leave no preferences file behind.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefs::UseMemory();
    }
    // The file is written first, then named without its folder and extension. The helper returns
    // void because ASSERT_TRUE requires it.
    void Start(const std::string& text) {
        WriteFile("resources/records.json", text);
        ASSERT_TRUE(GameData::Start("records"));
    }
};

TEST_F(GameDataTest, KeysOfEachSchemaKeepTheFileOrder) {
    Start(R"({
      "_gdeSchema_Car": {"speed": "float"},
      "car2": {"_gdeSchema": "Car", "speed": 2, "name": "second"},
      "level1": {"_gdeSchema": "LevelData"},
      "car10": {"_gdeSchema": "Car"},
      "car1": {"name": "first", "_gdeSchema": "Car", "speed": 1}
    })");
    // The order is that of the file, not sorted by name, and it doesn't matter where in a record
    // the schema member stands.
    EXPECT_EQ(GameData::KeysOf("Car"), (Keys{"car2", "car10", "car1"}));
    // A schema name needs no definition of its own: "LevelData" has none in this file, and its
    // record is still found.
    EXPECT_EQ(GameData::KeysOf("LevelData"), Keys{"level1"});
    EXPECT_TRUE(GameData::KeysOf("Item").empty());
    EXPECT_EQ(GameData::Find("_gdeSchema_Car"), nullptr) << "a schema definition is no record";
    ASSERT_NE(GameData::Find("car1"), nullptr);
    const DataRecord& car = *GameData::Find("car1");
    ASSERT_EQ(car.fields.size(), 2u) << "the schema member is no field";
    // "name" is kept although the schema definition lists only "speed", and the fields too stay in
    // file order.
    EXPECT_EQ(car.fields[0].first, "name");
    EXPECT_EQ(car.fields[1].first, "speed");
}

// How a field written in the data file reads as each kind: a row gives the field's JSON and what a
// read makes of it; a value it can't use reads as the kind's empty value and is reported.
struct FieldCase {
    // Becomes the end of the test's name, so it may hold only letters and digits and must differ
    // from row to row.
    const char* name;
    // Pasted as it stands into the record, so text values need their own JSON quotes.
    std::string json;
    // Does the read as well as the comparison, since the type to read differs between rows.
    std::function<void(const DataRecord&)> check;
    // Whether the read must log an error; rows with false also fail if one appears.
    bool reported;
};
using testing_support::PrintTo;

// The field name is the one the parameterised test writes into its record.
template <class T> T Value(const DataRecord& record) {
    return GameData::Read<T>(record, "value");
}

// Numbers are not bent to fit: 5.0 reads as the int 5, but 5.5 gives 0 and not a rounded value,
// and 2147483648, one more than a 32-bit int can hold, gives 0 and doesn't wrap round. One wrong
// element empties a whole key list.
std::vector<FieldCase> FieldCases() {
    return {
        {"WholeNumber", "5", [](auto& r) { EXPECT_EQ(Value<int>(r), 5); }, false},
        {"WholeNumberWrittenWithDecimals", "5.0", [](auto& r) { EXPECT_EQ(Value<int>(r), 5); }, false},
        {"FractionIsNoWholeNumber", "5.5", [](auto& r) { EXPECT_EQ(Value<int>(r), 0); }, true},
        {"WholeNumberBeyondTheRange", "2147483648", [](auto& r) { EXPECT_EQ(Value<int>(r), 0); }, true},
        {"TextIsNoNumber", R"("5")", [](auto& r) { EXPECT_EQ(Value<float>(r), 0); }, true},
        {"WholeNumberAsFloat", "2", [](auto& r) { EXPECT_EQ(Value<float>(r), 2.0f); }, false},
        {"Float", "2.25", [](auto& r) { EXPECT_EQ(Value<float>(r), 2.25f); }, false},
        {"Boolean", "true", [](auto& r) { EXPECT_TRUE(Value<bool>(r)); }, false},
        {"OneIsNoBoolean", "1", [](auto& r) { EXPECT_FALSE(Value<bool>(r)); }, true},
        {"NullIsNoText", "null", [](auto& r) { EXPECT_EQ(Value<std::string>(r), ""); }, true},
        {"ColourWithoutAlphaIsOpaque", R"({"r": 1, "g": 0.5, "b": 0})",
         [](auto& r) { EXPECT_EQ(Value<engine::Color>(r), engine::Color(1, 0.5f, 0, 1)); }, false},
        {"MisspeltChannelIsNoColour", R"({"r": 1, "g": 0, "b": 0, "alpha": 1})",
         [](auto& r) { EXPECT_EQ(Value<engine::Color>(r), engine::Color::clear()); }, true},
        {"KeyList", R"(["b", "a"])",
         [](auto& r) {
             EXPECT_EQ(Value<KeyList>(r), (Keys{"b", "a"}));
         },
         false},
        {"NumberInAKeyList", R"(["b", 1])", [](auto& r) { EXPECT_TRUE(Value<KeyList>(r).empty()); }, true},
    };
}

class GameDataFieldTest : public GameDataTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(GameDataFieldTest, ReadsTheFieldAsItsKind) {
    Start(R"({"thing": {"_gdeSchema": "Thing", "value": )" + GetParam().json + "}}");
    // The capture starts after loading, so it holds only what the read itself reports.
    engine::LogCapture log;
    GetParam().check(*GameData::Find("thing"));
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "the field \"value\" of the record \"thing\" is not"),
              GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameDataFieldTest, ::testing::ValuesIn(FieldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, ColoursAndKeyListsComeBackFromTheStoreAsSaved) {
    Start(R"({"car1": {"_gdeSchema": "Car"}})");
    // Entries that a plain joined text would spoil: quotes, a comma, an empty string and bytes
    // outside ASCII. All four must come back as separate entries.
    const KeyList awkward = {"with \"quotes\"", "a,b", "", "\xc3\xbc"};
    const engine::Color colour(0.1f, 0.2f, 0.3f, 0.4f);
    GameData::Save("car1", "paint_list", awkward);
    GameData::Save("car1", "paintcolor", colour);
    EXPECT_EQ(GameData::ReadSaved<KeyList>("car1", "paint_list"), awkward);
    ASSERT_TRUE(GameData::ReadSaved<engine::Color>("car1", "paintcolor"));
    const engine::Color back = *GameData::ReadSaved<engine::Color>("car1", "paintcolor");
    // Compared without a tolerance, so the stored form has to keep enough digits to give back the
    // very same floats.
    EXPECT_EQ(std::vector<float>({back.r, back.g, back.b, back.a}), std::vector<float>({0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ColourFromText("not a colour"), std::nullopt);
}

TEST_F(GameDataTest, AFieldAnswersItsSavedValueElseTheDataFilesValue) {
    Start(R"({"UserData": {"_gdeSchema": "UserData", "money": 500}})");
    // Nothing is saved yet, so the answer comes from the data file; after the save below, 20 hides
    // the file's 500.
    EXPECT_TRUE(GameData::Answers("UserData", "money", 500));
    EXPECT_TRUE(GameData::Answers("UserData", "nowcar", std::string())) << "a field the data lacks reads empty";
    GameData::Save("UserData", "money", 20);
    EXPECT_TRUE(GameData::Answers("UserData", "money", 20));
    EXPECT_FALSE(GameData::Answers("UserData", "money", 500));
    // Writes straight to the store under record and field joined by an underscore. The text "500"
    // is not the number 500, and a saved value of the wrong kind doesn't bring the file's 500 back
    // either.
    engine::Prefs::SetString("UserData_money", "500");
    EXPECT_FALSE(GameData::Answers("UserData", "money", 500)) << "a saved value of another kind answers nothing";
}

} // namespace
} // namespace gamedata::testing
