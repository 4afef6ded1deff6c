/*
 * Checks the records of the shipped game data: which keys exist, whether the values make a
 * playable start, and how changes reach the preferences store. A setter writes its value at once
 * under the record's key, an underscore and the field name, and a record fetched later is built
 * from the data with those saved values on top. The tests therefore change one record object and
 * read the result through a newly fetched one. Restarts, outdated copies and records without a key
 * are the edge cases.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Engine.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDEItemData.h"
#include "src/game/GDELevelDataData.h"
#include "src/game/GDEUnlockTypeData.h"
#include "src/game/GDEUserDataData.h"
#include "src/game/Main.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {
namespace {

using Extensions = GDEDataExtensions;
using Keys = std::vector<std::string>;

// Uses the form with an out parameter, so a missing key gives an empty record and the tests can
// follow the pointer without a null check.
template <class T> std::shared_ptr<T> Record(const std::string& key) {
    std::shared_ptr<T> record;
    Extensions::TryGetCustom(key, record);
    return record;
}

// Counts from 1: the prefix "level" with a count of 3 gives level1, level2, level3. A count of 0
// gives an empty list.
Keys Numbered(const std::string& prefix, int count, const std::string& suffix = "") {
    Keys keys;
    for (int number = 1; number <= count; ++number) {
        keys.push_back(prefix + std::to_string(number) + suffix);
    }
    return keys;
}

// Goes car by car, then number by number, so "Paint" gives car1_Paint1 to car1_Paint5, then
// car2_Paint1, up to car5_Paint5: 25 keys.
Keys ItemKeys(const std::string& kind) {
    Keys keys;
    for (int car = 1; car <= 5; ++car) {
        for (const std::string& key : Numbered("car" + std::to_string(car) + "_" + kind, 5)) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Puts the stored kind in front of the value, so that a comparison also fails when the right value
// was saved as the wrong kind. The key must exist, since value() throws on an empty optional;
// callers check HasKey first.
std::string StoredText(const std::string& key) {
    switch (engine::Prefs::KindOf(key).value()) {
    case engine::PrefsKind::Int:
        return "int " + std::to_string(engine::Prefs::GetInt(key));
    case engine::PrefsKind::Float:
        return "float " + engine::text::FormatFloat(engine::Prefs::GetFloat(key));
    case engine::PrefsKind::String:
        return "string " + engine::Prefs::GetString(key);
    }
    return "";
}

class GameDataRecordsTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        UseShippedData();
    }
};

TEST_F(GameDataRecordsTest, ShippedDataListsTheKeysOfEachSchemaInOrder) {
    Keys items = ItemKeys("Paint");
    // The data lists the paints of all five cars before the first wheel, and the key list must
    // keep that order.
    for (const std::string& wheel : ItemKeys("Wheel")) {
        items.push_back(wheel);
    }
    EXPECT_EQ(Extensions::GetKeysList<GDELevelDataData>(), Numbered("level", 40));
    EXPECT_EQ(Extensions::GetKeysList<GDECarData>(), Numbered("car", 5));
    EXPECT_EQ(Extensions::GetKeysList<GDEItemData>(), items);
    EXPECT_EQ(Extensions::GetKeysList<GDEUserDataData>(), Keys{"UserData"});
    EXPECT_EQ(Extensions::GetKeysList<GDEUnlockTypeData>(), (Keys{"Coin", "WatchAd", "CoinAndWatchAd"}));
    // The sum is 99 records, so a record of a further schema would be noticed here even though no
    // list above would show it.
    EXPECT_EQ(Extensions::GetDataDictionary().size(), 40u + 5 + 50 + 1 + 3);
}

TEST_F(GameDataRecordsTest, ShippedRecordsHaveEveryFieldAndAPlayableStart) {
    // Opened before the records are built, since missing or mistyped fields are logged at that
    // point. Any line at all counts as a failure.
    engine::LogCapture log;
    auto levels = Extensions::GetDataList<GDELevelDataData>();
    auto cars = Extensions::GetDataList<GDECarData>();
    auto items = Extensions::GetDataList<GDEItemData>();
    auto unlockTypes = Extensions::GetDataList<GDEUnlockTypeData>();
    auto user = Record<GDEUserDataData>("UserData");
    for (const engine::LogLine& line : log.lines()) {
        ADD_FAILURE() << "logged: " << line.text;
    }

    EXPECT_EQ(user->nowlevel(), 1);
    EXPECT_EQ(user->nowcar(), "car1");
    EXPECT_GT(user->money(), 0);
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const auto& level = *levels[index];
        SCOPED_TRACE(level.Key);
        // Only the first level starts open; the rest are opened by playing.
        EXPECT_EQ(level.isunlcok(), index == 0);
        EXPECT_EQ(level.nowStars(), 0);
        // The star limits must fall strictly, Time > g3st > g2st > g1st, so that no two star
        // ratings share a limit.
        EXPECT_LT(level.g3st(), level.Time());
        EXPECT_GT(level.g3st(), level.g2st());
        EXPECT_GT(level.g2st(), level.g1st());
        if (index > 0) {
            // Rewards must rise strictly from level to level. The first level has no predecessor,
            // hence the check on the index.
            EXPECT_GT(level.money(), levels[index - 1]->money());
        }
    }
    for (std::size_t index = 0; index < cars.size(); ++index) {
        const auto& car = *cars[index];
        SCOPED_TRACE(car.Key);
        EXPECT_EQ(car.isunlcok(), index == 0);
        EXPECT_FALSE(Extensions::IsNullOrEmpty(car.unlockType()));
        EXPECT_TRUE(car.nowpaint()->isunlcok());
        EXPECT_TRUE(car.nowwheel()->isunlcok());
        EXPECT_EQ(Extensions::GetKeysList(car.paint_list()), Numbered(car.Key + "_Paint", 5));
        EXPECT_EQ(Extensions::GetKeysList(car.wheel_list()), Numbered(car.Key + "_Wheel", 5));
        // The paint a car starts with is a different object from the one in its list, so position
        // 0 can only be found by comparing keys.
        EXPECT_EQ(Extensions::GetElementIndex(car.paint_list(), car.nowpaint()), 0);
        if (index > 0) {
            EXPECT_GT(car.money(), cars[index - 1]->money());
            EXPECT_GT(car.speed(), cars[index - 1]->speed());
        }
    }
    EXPECT_EQ(items.size(), 50u);
    EXPECT_EQ(unlockTypes.size(), 3u);
}

TEST_F(GameDataRecordsTest, SettingTheValueAFieldAlreadyHasSavesNothing) {
    auto user = Record<GDEUserDataData>("UserData");
    user->setMoney(user->money());
    // level1 is already open in the data, so this sets true over true.
    Record<GDELevelDataData>("level1")->setIsunlcok(true);
    EXPECT_FALSE(engine::Prefs::HasKey("UserData_money"));
    EXPECT_FALSE(engine::Prefs::HasKey("level1_isunlcok"));
}

TEST_F(GameDataRecordsTest, EveryKindOfFieldIsSavedAtOnceUnderItsKey) {
    // One change for each kind of field: flags in both directions, a float, a whole number, text,
    // references, a list and a colour. The fractions used are exact in binary, so their stored
    // text has no rounding digits.
    Record<GDELevelDataData>("level5")->setIsunlcok(true);
    Record<GDELevelDataData>("level1")->setIsunlcok(false);
    Record<GDELevelDataData>("level3")->setTime(12.5f);
    auto user = Record<GDEUserDataData>("UserData");
    user->setMoney(1234);
    user->setNowcar("car3");
    auto car = Record<GDECarData>("car2");
    car->setNowpaint(Record<GDEItemData>("car2_Paint4"));
    car->setUnlockType(Record<GDEUnlockTypeData>("WatchAd"));
    // Positions 2 and 0 of the shipped list are car2_Paint3 and car2_Paint1. The list becomes both
    // shorter and reordered, and both changes must survive saving.
    car->setPaint_list({car->paint_list()[2], car->paint_list()[0]});
    auto paint = Record<GDEItemData>("car2_Paint3");
    paint->setIsunlcok(true);
    paint->setPaintcolor({0.5f, 0.25f, 1, 0.75f});

    // Flags are stored as 0 or 1, references as the key of the other record, and lists and colours
    // as JSON text.
    const std::vector<std::pair<std::string, std::string>> saved = {
        {"level5_isunlcok", "int 1"},
        {"level1_isunlcok", "int 0"},
        {"level3_Time", "float 12.5"},
        {"UserData_money", "int 1234"},
        {"UserData_nowcar", "string car3"},
        {"car2_nowpaint", "string car2_Paint4"},
        {"car2_unlockType", "string WatchAd"},
        {"car2_paint_list", R"(string ["car2_Paint3","car2_Paint1"])"},
        {"car2_Paint3_isunlcok", "int 1"},
        {"car2_Paint3_paintcolor", R"(string {"r": 0.5, "g": 0.25, "b": 1, "a": 0.75})"},
    };
    for (const auto& [key, text] : saved) {
        ASSERT_TRUE(engine::Prefs::HasKey(key)) << key;
        EXPECT_EQ(StoredText(key), text) << key;
    }

    // Fetches the records again, so the values come from the store and not from the objects that
    // were changed above.
    EXPECT_TRUE(Record<GDELevelDataData>("level5")->isunlcok());
    EXPECT_FALSE(Record<GDELevelDataData>("level1")->isunlcok());
    EXPECT_FLOAT_EQ(Record<GDELevelDataData>("level3")->Time(), 12.5f);
    auto rebuilt = Record<GDECarData>("car2");
    EXPECT_EQ(rebuilt->nowpaint()->Key, "car2_Paint4");
    EXPECT_EQ(rebuilt->unlockType()->TypeName(), "Watch a video");
    EXPECT_EQ(Extensions::GetKeysList(rebuilt->paint_list()), (Keys{"car2_Paint3", "car2_Paint1"}));
    EXPECT_TRUE(rebuilt->paint_list()[0]->isunlcok()) << "a listed record is built with its own saved values";
    EXPECT_EQ(Record<GDEItemData>("car2_Paint3")->paintcolor(), engine::Color(0.5f, 0.25f, 1, 0.75f));
}

TEST_F(GameDataRecordsTest, SavedValuesOverrideTheDataAfterARestart) {
    const auto file = folder_ / "state" / "prefs.db";
    engine::Prefs::UseFile(file);
    Main::Sington()->GetUserData()->setMoney(42);
    // The shipped user stands at level 1, so this opens level 2 and must leave level 3 locked.
    Main::Sington()->SetNextLevelUnlock();

    // Resetting the engine and opening the same file again plays the part of a restart: what is
    // read afterwards has to come from the file.
    engine::Engine::Reset();
    engine::Prefs::UseFile(file);

    EXPECT_EQ(Main::Sington()->GetUserData()->money(), 42);
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(2)->isunlcok());
    EXPECT_FALSE(Main::Sington()->GetNowLevelData(3)->isunlcok());
}

TEST_F(GameDataRecordsTest, AChangeThroughAStaleCopyIsStillSaved) {
    auto first = Record<GDEUserDataData>("UserData");
    auto stale = Record<GDEUserDataData>("UserData");
    const int start = first->money();
    first->setMoney(start - 100);
    // The stale copy still holds the start value, so for its own field this is no change. The
    // store holds start - 100 by now, so the setter must go by the saved value, or the write would
    // be dropped.
    stale->setMoney(start);
    EXPECT_EQ(Record<GDEUserDataData>("UserData")->money(), start);

    auto car = Record<GDECarData>("car2");
    auto staleCar = Record<GDECarData>("car2");
    // Position 3 is car2_Paint4. The stale copy then puts back its own paint, car2_Paint1, which
    // repeats the case above for a reference.
    car->setNowpaint(car->paint_list()[3]);
    staleCar->setNowpaint(staleCar->nowpaint());
    EXPECT_EQ(Record<GDECarData>("car2")->nowpaint()->Key, "car2_Paint1");
}

TEST_F(GameDataRecordsTest, ASetterOnARecordThatDoesNotExistSavesNothing) {
    std::shared_ptr<GDELevelDataData> level;
    std::shared_ptr<GDECarData> car;
    EXPECT_FALSE(Extensions::TryGetCustom("level99", level));
    EXPECT_FALSE(Extensions::TryGetCustom("car9", car));
    // Opened after the failed lookups, so that it holds what the setters report and not the
    // misses.
    engine::LogCapture log;
    level->setIsunlcok(true);
    level->setNowStars(3);
    car->setNowpaint(Record<GDEItemData>("car1_Paint2"));
    car->setPaint_list({});

    // The first four are the names a save would take if the empty key were used as a prefix; the
    // last is the key that was asked for.
    for (const char* key : {"_isunlcok", "_nowStars", "_nowpaint", "_paint_list", "level99_isunlcok"}) {
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    }
    EXPECT_TRUE(level->isunlcok()) << "the record still holds what it was given";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GDELevelDataData: isunlcok is not saved"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GDECarData: nowpaint is not saved"));
}

} // namespace
} // namespace parkgame::testing
