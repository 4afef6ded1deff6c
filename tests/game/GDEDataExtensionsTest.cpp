/*
 * Checks the helpers that turn string keys into typed game records, using the game's own data set.
 * The tests cover lookups of single records that fail, lists built from keys, and searches in a
 * list that also holds null and empty elements. A failed lookup shows both in its result and in an
 * error line, so the tests on failures open a log capture before the calls they judge.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDEItemData.h"
#include "src/game/GDELevelDataData.h"
#include "src/game/GDEUnlockTypeData.h"
#include "src/game/GDEUserDataData.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {
namespace {

using Extensions = GDEDataExtensions;
using Keys = std::vector<std::string>;

// Checked at compile time, so a record type tied to another schema name stops the build before a
// test can run.
static_assert(Extensions::SchemaOf<GDELevelDataData>() == "LevelData");
static_assert(Extensions::SchemaOf<GDEItemData>() == "Item");
static_assert(Extensions::SchemaOf<GDECarData>() == "Car");
static_assert(Extensions::SchemaOf<GDEUserDataData>() == "UserData");
static_assert(Extensions::SchemaOf<GDEUnlockTypeData>() == "UnlockType");

class GDEDataExtensionsTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        UseShippedData();
    }
};

TEST_F(GDEDataExtensionsTest, AMissingKeyGivesAnEmptyRecordOrNullAndIsLogged) {
    engine::LogCapture log;
    std::shared_ptr<GDECarData> car;
    // The two forms differ on a miss: with an out parameter the call returns false but still hands
    // over an empty record, while the form that returns the pointer gives null. IsNullOrEmpty is
    // true for both.
    EXPECT_FALSE(Extensions::TryGetCustom("car9", car));
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(Extensions::IsNullOrEmpty(car));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GDECarData: there is no record with the key \"car9\""));
    EXPECT_EQ(Extensions::TryGetCustom<GDECarData>("car9"), nullptr);
    EXPECT_TRUE(Extensions::IsNullOrEmpty(std::shared_ptr<GDECarData>()));

    // Cleared so that lines from the lookups above cannot satisfy the expectations below.
    log.Clear();
    EXPECT_EQ(Extensions::TryGetCustom<GDECarData>("level3"), nullptr) << "a record of another schema is no car";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the record \"level3\" is a LevelData record, not a Car"));

    log.Clear();
    EXPECT_FALSE(Extensions::ExistKey("level41"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null Item Of Target Key:level41"));
    EXPECT_TRUE(Extensions::ExistKey("level40"));
}

TEST_F(GDEDataExtensionsTest, DataListsFollowTheKeysAndSkipMissingOnes) {
    // The data ends at level40, so level99 is dropped, and the other two keep the order asked for,
    // not the order of the data.
    auto levels = Extensions::GetDataList<GDELevelDataData>(Keys{"level3", "level99", "level1"});
    EXPECT_EQ(Extensions::GetKeysList(levels), (Keys{"level3", "level1"}));
    EXPECT_EQ(Extensions::GetDataList<GDEUnlockTypeData>("UnlockType").size(), 3u);
    EXPECT_TRUE(Extensions::GetKeysList("NoSuchSchema").empty());
}

TEST_F(GDEDataExtensionsTest, ElementIndexSkipsNullElementsAndRefusesAnEmptyKey) {
    auto paint2 = Extensions::TryGetCustom<GDEItemData>("car1_Paint2");
    std::shared_ptr<GDEItemData> missing;
    // Fails on purpose to leave an empty record in the variable. The capture opens afterwards, so
    // this miss is not in it.
    Extensions::TryGetCustom("car1_Paint9", missing);
    const std::vector<std::shared_ptr<GDEItemData>> list = {nullptr, missing, paint2};
    engine::LogCapture log;

    EXPECT_EQ(Extensions::GetElementIndex(list, "car1_Paint2"), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error : list[0] is null!"));
    // An empty record is reported as null too. Skipped elements still count towards the position,
    // which is why paint2 is found at 2 and not at 0.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error : list[1] is null!"));
    EXPECT_EQ(Extensions::GetElementIndex(list, "car1_Paint1"), -1);
    // The same empty record sits at position 1, yet it is not matched, because a search needs a
    // key.
    EXPECT_EQ(Extensions::GetElementIndex(list, missing), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data Key is null"));

    std::shared_ptr<GDEItemData> found;
    EXPECT_TRUE(Extensions::TryGetCustom(list, "car1_Paint2", found));
    EXPECT_EQ(found, paint2) << "the list's own record, not a new one";
    EXPECT_EQ(Extensions::TryGetCustom(list, "car1_Paint3"), nullptr);
}

} // namespace
} // namespace parkgame::testing
