/*
 * Checks how Main is found or created, how it hands out records, and how it judges and unlocks the
 * level after the current one. The tests run on the shipped data; the progress cases set nowlevel,
 * query Main, then call SetNextLevelUnlock() and look for the result in the log, in Prefs and in a
 * fresh record.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "packages/gamedata/GameData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/Main.h"
#include "tests/game/GameDataFixture.h"
#include "tests/support/CaseName.h"

namespace parkgame::testing {
namespace {

class MainTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        UseShippedData();
    }
};

TEST_F(MainTest, SingtonMakesOneObjectThatOutlivesScenesAndStartsTheData) {
    // Must come before the first Sington() call, since that call is what starts the data.
    EXPECT_FALSE(gamedata::GameData::started());
    Main* main = Main::Sington();
    EXPECT_EQ(Main::Sington(), main);
    EXPECT_EQ(main->gameObject()->name(), "Main");
    EXPECT_EQ(main->gameObject()->scene(), engine::World::kKeptScene);
    EXPECT_TRUE(gamedata::GameData::started());
    EXPECT_EQ(main->GetUserData(), main->GetUserData()) << "the user record is cached";
    EXPECT_NE(main->GetNowLevelData(3), main->GetNowLevelData(3)) << "level records are built anew";
    EXPECT_EQ(main->GetNowLevelData(3)->Key, "level3");
}

TEST_F(MainTest, SingtonTakesAMainFoundInTheScene) {
    auto placed = engine::GameObject::Create("Placed");
    Main* main = placed->AddComponent<Main>();
    EXPECT_EQ(Main::Sington(), main);
    // No second object named "Main" may appear: the placed component is adopted under its own
    // object's name.
    EXPECT_FALSE(engine::GameObject::Find("Main"));
}

struct ProgressCase {
    const char* name;
    int nowlevel;
    bool nextAlreadyUnlocked;
    bool isLastLevel;
    bool canShowSkip;
    std::vector<std::string> logged;
};
using testing_support::PrintTo;

class MainProgressTest : public MainTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MainProgressTest, NextLevelTests) {
    const ProgressCase& row = GetParam();
    Main* main = Main::Sington();
    main->GetUserData()->setNowlevel(row.nowlevel);
    if (row.nextAlreadyUnlocked) {
        // The flag is set through one record and must be seen by the queries below, which ask Main
        // afresh.
        main->GetNextLevelData()->setIsunlcok(true);
    }
    const std::string nextKey = Main::GetLevelDataKey(row.nowlevel + 1);
    // Capturing begins after the setup, so the fragments can only come from the queries below.
    engine::LogCapture log;

    EXPECT_EQ(main->IsLastLevel(), row.isLastLevel);
    EXPECT_EQ(main->CanShowSkipLevelButton(), row.canShowSkip);
    for (const std::string& fragment : row.logged) {
        EXPECT_TRUE(log.Contains(fragment)) << fragment;
    }
    // For the first case the expected text begins "Can Show Skip Button : 1 --> True -> Time: ";
    // the time itself is left unchecked.
    EXPECT_TRUE(log.Contains("Can Show Skip Button : " + std::to_string(row.nowlevel) + " --> " +
                             (row.canShowSkip ? "True" : "False") + " -> Time: "));

    // IsLastLevel() has already logged " Last Level" in the last case, so without clearing, the
    // next check could pass on the old message.
    log.Clear();
    main->SetNextLevelUnlock();
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, " Last Level"), row.isLastLevel);
    EXPECT_EQ(engine::Prefs::HasKey(nextKey + "_isunlcok"), !row.isLastLevel);
    // Saved keys are the record's key plus "_isunlcok". Past level 40 there is no record to
    // unlock, and nothing may be saved under an empty record key either.
    EXPECT_FALSE(engine::Prefs::HasKey("_isunlcok"));
    EXPECT_EQ(main->GetNextLevelData()->isunlcok(), !row.isLastLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, MainProgressTest,
                         ::testing::Values(ProgressCase{"NextLocked", 1, false, false, true, {"level2"}},
                                           ProgressCase{"NextUnlocked", 1, true, false, false, {"Next Level unlocked"}},
                                           ProgressCase{"Last", 40, false, true, false, {" Last Level"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace parkgame::testing
