/*
 * Feeds broken game data and broken saved values to the record layer and checks that the problem
 * is logged while lookups still return something the game can go on with. A table row holds the
 * text of the data resource, a step that plants saved values, a check of what the game then reads,
 * and the log fragments to look for. One parameterised test runs these parts in that order, which
 * matters because the data is loaded once, on first use. Two further tests cover a failed start
 * and repeated lookups.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDELevelDataData.h"
#include "src/game/GDEUserDataData.h"
#include "src/game/Main.h"
#include "tests/game/GameDataFixture.h"
#include "tests/support/CaseName.h"

namespace parkgame::testing {
namespace {

using Extensions = GDEDataExtensions;
using Keys = std::vector<std::string>;

// A small but complete data set with one level, one car and the records they refer to. The rows
// below change one spot in it, so a logged error can be traced to that change. The spacing
// matters, since Replaced searches for exact text.
const std::string kData = R"({
  "UserData": {"_gdeSchema": "UserData", "money": 500, "nowlevel": 1, "nowcar": "car1"},
  "level1": {"_gdeSchema": "LevelData", "isunlcok": true, "hp": 100, "nowStars": 0, "money": 20, "Time": 90,
             "g3st": 40, "g2st": 20, "g1st": 0, "best": 0},
  "car1": {"_gdeSchema": "Car", "isunlcok": true, "unlockType": "Coin", "money": 0, "speed": 80, "handl": 30,
           "nowLevel": 0, "speedAdd": 4, "handlAdd": 1, "upDateMoney": 200, "nowpaint": "car1_Paint1",
           "nowwheel": "car1_Wheel1", "toshow": "Bus1", "paint_list": ["car1_Paint1", "car1_Paint2"],
           "wheel_list": ["car1_Wheel1"]},
  "car1_Paint1": {"_gdeSchema": "Item", "isunlcok": true, "money": 0, "resouce": "car1_Paint1", "icon": "Paint1",
                  "paintcolor": {"r": 1, "g": 1, "b": 1, "a": 1}},
  "car1_Paint2": {"_gdeSchema": "Item", "isunlcok": false, "money": 200, "resouce": "car1_Paint2", "icon": "Paint2",
                  "paintcolor": {"r": 1, "g": 0, "b": 0, "a": 1}},
  "car1_Wheel1": {"_gdeSchema": "Item", "isunlcok": true, "money": 0, "resouce": "car1_Wheel1", "icon": "Wheel1",
                  "paintcolor": {"r": 1, "g": 1, "b": 1, "a": 1}},
  "Coin": {"_gdeSchema": "UnlockType", "TypeName": "Coins"}
})";

// Swaps the first match only. If the text is not found the test fails at once, because a row would
// otherwise run on unchanged data and check nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the test data holds no " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

std::shared_ptr<GDEUserDataData> User() {
    return Extensions::TryGetCustom<GDEUserDataData>("UserData");
}
std::shared_ptr<GDECarData> Car() {
    return Extensions::TryGetCustom<GDECarData>("car1");
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BadInput {
    const char* name;
    // No data means there is no "gde_data" resource at all.
    std::optional<std::string> data;
    // Runs after the data is written and before the first lookup, so the planted values are in
    // place when records are built.
    std::function<void()> saved;
    std::function<void()> check;
    // Fragments, not whole lines: each one must occur in some error line, and further lines do no
    // harm.
    std::vector<std::string> logged;
};
using testing_support::PrintTo;

// Two fallbacks are told apart here. A bad value in the data reads as 0, while a bad saved value
// gives way to the data: with "lots" saved as money the user still has 500. Kinds must match
// exactly, so a saved whole number 30 is refused for the float Time and 90 stays. A reference to
// no record is different again: it gives an empty record, even when the data names a valid wheel.
std::vector<BadInput> Cases() {
    // Shared by the rows whose data cannot be loaded as a whole. With no levels at all, the
    // current level counts as the last one and there is none to skip to.
    auto nothingLoads = [] {
        std::shared_ptr<GDEUserDataData> user;
        EXPECT_FALSE(Extensions::TryGetCustom("UserData", user));
        EXPECT_TRUE(Extensions::IsNullOrEmpty(user));
        EXPECT_TRUE(Extensions::GetKeysList<GDELevelDataData>().empty());
        EXPECT_TRUE(Main::Sington()->IsLastLevel());
        EXPECT_FALSE(Main::Sington()->CanShowSkipLevelButton());
    };
    // The rows run from text that cannot be loaded, through single records and fields, to saved
    // values. Two of them rest on number limits: 1e400 is beyond the largest double, about
    // 1.8e308, and makes the whole text invalid, while 5000000000 is valid JSON but above
    // 2147483647, so only that field is lost and money reads 0.
    return {
        {"NoResource",
         std::nullopt,
         [] {},
         nothingLoads,
         {"gde_data: there is no such text resource", "Error initializing!"}},
        {"NotJson",
         R"({"UserData": {"_gdeSchema": )",
         [] {},
         nothingLoads,
         {"gde_data: not JSON", "Error initializing!"}},
        {"NestedTooDeep",
         R"({"UserData": )" + std::string(100000, '[') + "}",
         [] {},
         nothingLoads,
         {"gde_data: not JSON: values nest more than", "Error initializing!"}},
        {"NumberOutOfRange",
         R"({"UserData": {"_gdeSchema": "UserData", "money": 1e400}})",
         [] {},
         nothingLoads,
         {"gde_data: not JSON", "Error initializing!"}},
        {"NoObjectOfRecords",
         "[1, 2]",
         [] {},
         nothingLoads,
         {"gde_data: holds no object of records", "Error initializing!"}},
        {"RecordThatIsNoObject",
         Replaced(kData, R"("Coin": {)", R"("level2": 5, "Coin": {)"),
         [] {},
         [] {
             // The bad entry is left out, not turned into an empty level, so the lists stay free
             // of it.
             EXPECT_EQ(Extensions::GetKeysList<GDELevelDataData>(), Keys{"level1"});
             EXPECT_FALSE(Extensions::ExistKey("level2"));
         },
         {"gde_data: \"level2\" is not a record object and is left out"}},
        {"RecordWithoutSchema",
         Replaced(kData, R"("Coin": {)", R"("level2": {"isunlcok": true}, "Coin": {)"),
         [] {},
         [] { EXPECT_EQ(Extensions::GetKeysList<GDELevelDataData>(), Keys{"level1"}); },
         {"gde_data: \"level2\" names no schema in \"_gdeSchema\" and is left out"}},
        {"MissingField",
         Replaced(kData, R"("money": 500, )", ""),
         [] {},
         [] {
             EXPECT_EQ(User()->money(), 0);
             EXPECT_EQ(User()->nowlevel(), 1) << "the other fields still read";
         },
         {"gde_data: the record \"UserData\" has no field \"money\""}},
        {"FieldOfAnotherKind",
         Replaced(kData, R"("Time": 90)", R"("Time": "long")"),
         [] {},
         [] {
             auto level = Main::Sington()->GetNowLevelData(1);
             EXPECT_EQ(level->Time(), 0);
             // A neighbouring field keeps its value, so one bad field does not cost the whole
             // record.
             EXPECT_EQ(level->g3st(), 40);
         },
         {"gde_data: the field \"Time\" of the record \"level1\" is not a number"}},
        {"WholeNumberTooLarge",
         Replaced(kData, R"("money": 500)", R"("money": 5000000000)"),
         [] {},
         [] { EXPECT_EQ(User()->money(), 0); },
         {"gde_data: the field \"money\" of the record \"UserData\" is not a whole number"}},
        {"ReferenceToNoRecord",
         Replaced(kData, R"("nowpaint": "car1_Paint1")", R"("nowpaint": "car1_Paint9")"),
         [] {},
         [] { EXPECT_TRUE(Extensions::IsNullOrEmpty(Car()->nowpaint())); },
         {"GDEItemData: there is no record with the key \"car1_Paint9\""}},
        {"SavedValueOfAnotherKind",
         kData,
         [] { engine::Prefs::SetString("UserData_money", "lots"); },
         [] { EXPECT_EQ(User()->money(), 500); },
         {"gde_data: the saved value \"UserData_money\" is not a whole number"}},
        {"SavedWholeNumberForAFloat",
         kData,
         [] { engine::Prefs::SetInt("level1_Time", 30); },
         [] { EXPECT_EQ(Main::Sington()->GetNowLevelData(1)->Time(), 90); },
         {"gde_data: the saved value \"level1_Time\" is not a number"}},
        {"SavedListThatIsNoList",
         kData,
         [] { engine::Prefs::SetString("car1_paint_list", "car1_Paint2,car1_Paint1"); },
         [] {
             // The saved text names the paints in reverse order, so this result can only come from
             // the data.
             EXPECT_EQ(Extensions::GetKeysList(Car()->paint_list()), (Keys{"car1_Paint1", "car1_Paint2"}));
         },
         {"gde_data: the saved value \"car1_paint_list\" is not a list of keys"}},
        {"SavedReferenceToNoRecord",
         kData,
         [] { engine::Prefs::SetString("car1_nowwheel", "car1_Wheel7"); },
         [] { EXPECT_TRUE(Extensions::IsNullOrEmpty(Car()->nowwheel())); },
         {"GDEItemData: there is no record with the key \"car1_Wheel7\""}},
    };
}

class GameDataBadInputTest : public GameDataFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(GameDataBadInputTest, IsReportedAndTheGameGoesOn) {
    const BadInput& row = GetParam();
    // A row without data writes no file, which differs from an empty one: the resource is then
    // missing.
    if (row.data) {
        WriteData(*row.data);
    }
    row.saved();
    // Opened before the check because loading happens inside the first lookup, and its errors
    // would otherwise be missed.
    engine::LogCapture log;
    row.check();
    for (const std::string& fragment : row.logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fragment)) << fragment;
    }
}

using GameDataStartTest = GameDataFixture;

INSTANTIATE_TEST_SUITE_P(Data, GameDataBadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataStartTest, AFailedStartIsNotTriedAgain) {
    // Starts with no data file, so the start fails. The file written next is valid, yet the lookup
    // still finds nothing, as the failed result is kept.
    Extensions::InitDataManager();
    WriteData(kData);
    EXPECT_FALSE(Extensions::ExistKey("UserData"));
}

TEST_F(GameDataStartTest, EachProblemWithTheDataIsReportedOnce) {
    WriteData(Replaced(kData, R"("money": 500, )", ""));
    // Adds a second problem of another kind, a saved value, next to the field missing from the
    // data. Both concern the same record, which is built twice below.
    engine::Prefs::SetString("UserData_nowlevel", "first");
    engine::LogCapture log;
    User();
    User();
    // Two lookups, one line each: without a memory of what was reported, the counts would be 2.
    EXPECT_EQ(log.Count("has no field \"money\""), 1u);
    EXPECT_EQ(log.Count("\"UserData_nowlevel\" is not a whole number"), 1u);
}

} // namespace
} // namespace parkgame::testing
