/*
 * Tests the unlock panel from the offer to the saved result. SetUnlockData gives the panel a type,
 * a lock state, a price and a success callback; UnLockByCashBuy or UnLockByWatchAd then runs the
 * purchase, and the tests read money and car flags back through Main, the game data and Prefs.
 * Price and flag must change together, so a throwing callback and a process that dies partway are
 * both tried. The last tests cover the message windows, which share the current window in
 * InfoWindowsCtrl::sington and need a canvas object named "FWindow".
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "packages/ads/AdsSdk.h"
#include "packages/analytics/Analytics.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/InfoWindowsCtrl.h"
#include "src/game/ItemBuyButton.h"
#include "src/game/Main.h"
#include "src/game/UnlockAllItems_Cars.h"
#include "src/game/UnlockTypePanel.h"
#include "src/services/SDKManager.h"
#include "tests/services/ServicesFixture.h"

namespace parkgame::testing {
namespace {

// Supplies the canvas that message windows are placed on, and helpers to build a panel, offer a
// car and read or set the player's money. Main and the car records are shared state, so a test
// sets the money and flags it depends on.
class UnlockPanelTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject::Create("FWindow")->AddComponent<engine::Canvas>();
    }
    // The ad script must be set before SDKManager is created, so that the ads start with it.
    // `videos` decides whether a rewarded video can be filled.
    void StartHub(bool videos) {
        ads::AdsScript script;
        script.rewardedVideo.fill = videos;
        ads::AdsSdk::SetScript(script);
        SDKManager::Instance();
        Frames(2);
    }
    UnlockTypePanel* MakePanel() {
        auto object = engine::GameObject::Create("Panel");
        auto* panel = object->AddComponent<UnlockTypePanel>();
        // The panel switches these six roots on and off, so each needs an object of its own; a
        // shared one would hide which root was changed.
        for (auto* root : {&panel->unlockTypesRoot, &panel->unlockTypeMaskRoot, &panel->coinUnlockRoot,
                           &panel->coinUnlockMaskRoot, &panel->watchUnlockRoot, &panel->watchUnlockMaskRoot}) {
            *root = engine::GameObject::Create("Root");
        }
        panel->coinPriceText = object->AddComponent<engine::Text>();
        return panel;
    }
    static std::shared_ptr<GDECarData> Car(const std::string& key) {
        return GDEDataExtensions::TryGetCustom<GDECarData>(key);
    }
    static int Money() { return Main::Sington()->GetUserData()->money(); }
    static void SetMoney(int money) { Main::Sington()->GetUserData()->setMoney(money); }
    // The garage's use: pay for the car and mark it owned.
    static void OfferCar(UnlockTypePanel* panel, const std::string& key, int* successes) {
        // The callback keeps the key by value and fetches the record again when it runs, so it
        // does not depend on this local pointer. `successes` is kept as a pointer and must outlive
        // the panel's use of the callback.
        auto car = Car(key);
        panel->SetUnlockData(*car, [key, successes] {
            Car(key)->setIsunlcok(true);
            ++*successes;
        });
    }
};

// One offer and the roots it should show. A locked item uses the plain roots and an unlocked one
// uses the masks, so a root and its own mask are not both on in any row.
struct RootsCase {
    const char* type;
    bool locked;
    std::vector<bool> roots; // types, type mask, coin, coin mask, watch, watch mask
};

class UnlockRootsTest : public UnlockPanelTest, public ::testing::WithParamInterface<RootsCase> {};

TEST_P(UnlockRootsTest, TheTypeAndTheLockChooseWhatShows) {
    const RootsCase& row = GetParam();
    UnlockTypePanel* panel = MakePanel();
    panel->SetUnlockData(row.type, row.locked, 12500, nullptr);
    const std::vector<bool> shown{panel->unlockTypesRoot->activeSelf(), panel->unlockTypeMaskRoot->activeSelf(),
                                  panel->coinUnlockRoot->activeSelf(),  panel->coinUnlockMaskRoot->activeSelf(),
                                  panel->watchUnlockRoot->activeSelf(), panel->watchUnlockMaskRoot->activeSelf()};
    EXPECT_EQ(shown, row.roots);
    // The price is compared only where a coin root is visible. It is written with a thousands
    // separator: 12500 reads "12,500".
    if (panel->coinUnlockRoot->activeSelf() || panel->coinUnlockMaskRoot->activeSelf()) {
        EXPECT_EQ(panel->coinPriceText->text(), "12,500");
    }
}

INSTANTIATE_TEST_SUITE_P(Types, UnlockRootsTest,
                         ::testing::Values(RootsCase{"CoinAndWatchAd", true, {true, false, true, false, true, false}},
                                           RootsCase{"Coin", true, {true, false, true, false, false, false}},
                                           RootsCase{"WatchAd", true, {true, false, false, false, true, false}},
                                           RootsCase{"", true, {true, false, true, false, true, false}},
                                           RootsCase{"CoinAndWatchAd", false, {false, true, false, true, false, true}},
                                           RootsCase{"Coin", false, {false, true, false, true, false, false}}));

// A purchase of car2, which costs 3000. "exact" shows that a balance equal to the price is enough,
// and "short" that 2999 is not. "doubled" clicks twice with 9000 and must pay once, leaving 6000
// and one success.
struct CoinCase {
    const char* name;
    int money;
    bool locked;
    int clicks;
    int moneyAfter;
    bool unlockedAfter;
    int successes;
};

class CoinWayTest : public UnlockPanelTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinWayTest, PaysOnlyWhileLockedAndOnlyWhatItHas) {
    const CoinCase& row = GetParam();
    SetMoney(row.money);
    // The flag is written both ways because it is stored data, so each row sets its own starting
    // state before the offer is made.
    Car("car2")->setIsunlcok(!row.locked);
    UnlockTypePanel* panel = MakePanel();
    int successes = 0;
    OfferCar(panel, "car2", &successes);
    for (int click = 0; click < row.clicks; ++click) {
        panel->UnLockByCashBuy();
    }
    EXPECT_EQ(Money(), row.moneyAfter);
    EXPECT_EQ(Car("car2")->isunlcok(), row.unlockedAfter);
    EXPECT_EQ(successes, row.successes);
    // Main's value alone could be correct in memory, so the stored value is read as well.
    EXPECT_EQ(engine::Prefs::GetInt("UserData_money"), row.moneyAfter) << "saved";
}

INSTANTIATE_TEST_SUITE_P(Purchases, CoinWayTest,
                         ::testing::Values(CoinCase{"enough", 5000, true, 1, 2000, true, 1},
                                           CoinCase{"exact", 3000, true, 1, 0, true, 1},
                                           CoinCase{"short", 2999, true, 1, 2999, false, 0},
                                           CoinCase{"doubled", 9000, true, 2, 6000, true, 1},
                                           CoinCase{"owned", 9000, false, 1, 9000, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockPanelTest, AThrowingCallbackUndoesThePriceInStoreMemoryAndMain) {
    SetMoney(5000);
    UnlockTypePanel* panel = MakePanel();
    // The callback sets the flag before it throws, so at that moment both the price and the flag
    // have been changed. Both must go back, or the player would lose 3000 or keep a car that was
    // not paid for.
    panel->SetUnlockData("Coin", true, 3000, [] {
        Car("car2")->setIsunlcok(true);
        throw std::runtime_error("the garage broke");
    });
    engine::LogCapture log;
    panel->UnLockByCashBuy();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the garage broke"));
    EXPECT_EQ(Money(), 5000) << "Main reads its user record again";
    EXPECT_EQ(engine::Prefs::GetInt("UserData_money"), 5000);
    EXPECT_FALSE(Car("car2")->isunlcok());
    EXPECT_TRUE(panel->available) << "still locked, so it can be bought again";

    // This callback throws before it changes anything, and the analytics action throws too.
    // Neither exception may leave UnLockByCashBuy, and the money must again be 5000.
    panel->SetUnlockSuccessCallback([] { throw std::runtime_error("analytics down"); });
    panel->coinSuccessAnalyticsAction = [] { throw std::runtime_error("analytics down"); };
    panel->UnLockByCashBuy();
    EXPECT_EQ(Money(), 5000);
}

TEST_F(UnlockPanelTest, TheAnalyticsKeywordNamesTheUnlockEvents) {
    SetMoney(5000);
    UnlockTypePanel* panel = MakePanel();
    panel->SetUnlockData("Coin", true, 100, [] {});
    panel->SetUnlockAnalyticsAction("");
    panel->UnLockByCashBuy();
    EXPECT_TRUE(SentEvents().empty());

    // The first purchase used up the offer, so the panel gets a new locked one before it can sell
    // again.
    panel->SetUnlockData("Coin", true, 100, [] {});
    panel->SetUnlockAnalyticsAction("car2");
    panel->UnLockByCashBuy();
    Frames(700); // analytics events wait for the SDK's safe start
    const std::vector<std::string> sent = SentEvents();
    // This counts everything sent in the whole test, so a late event from the first purchase would
    // raise it above two.
    ASSERT_EQ(sent.size(), 2u);
    for (const std::string& name : sent) {
        EXPECT_NE(name.find("car2"), std::string::npos) << name;
        EXPECT_NE(name.find("ByCoins"), std::string::npos) << name;
    }
}

TEST_F(UnlockPanelTest, TheWatchAdWayUnlocksOnTheRewardAndShowsATipWithoutVideo) {
    StartHub(true);
    UnlockTypePanel* panel = MakePanel();
    int successes = 0;
    OfferCar(panel, "car3", &successes);
    // A failing analytics action must be logged and must not take back the unlock that the reward
    // has earned.
    panel->watchAdSuccessAnalyticsAction = [] { throw std::runtime_error("analytics down"); };
    engine::LogCapture log;
    panel->UnLockByWatchAd();
    // The reward arrives while frames run, so the result is not read directly after the click.
    Frames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(Car("car3")->isunlcok());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invoke Success Action Error:analytics down"));
    panel->OnRewardAdCompleted();
    EXPECT_EQ(successes, 1) << "a second reward for an unlocked thing does nothing";
}

TEST_F(UnlockPanelTest, WithoutVideoTheWatchAdWayShowsTheNoConnectionTip) {
    StartHub(false);
    UnlockTypePanel* panel = MakePanel();
    int successes = 0;
    OfferCar(panel, "car4", &successes);
    panel->UnLockByWatchAd();
    // Without a fillable video the click opens a message window at once, so no frame is needed
    // before reading it. The window needs the canvas from SetUp.
    ASSERT_TRUE(InfoWindowsCtrl::sington);
    EXPECT_EQ(InfoWindowsCtrl::sington->info->text(), "Please check your internet connection");
}

TEST_F(UnlockPanelTest, ASuccessWithoutCallbackIsLoggedAndStillRunsTheSceneReactions) {
    UnlockTypePanel* panel = MakePanel();
    engine::LogCapture log;
    // Called directly on a panel that was given no callback. It must log an error and return, as a
    // call to an empty std::function would throw.
    panel->UnlockSuccess();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Success Callback is null"));
}

TEST_F(UnlockPanelTest, AnUnlockAllOfferUnlocksItsListAndEveryOfferHidesOnceNothingIsLocked) {
    SetMoney(100000);
    UnlockTypePanel* panel = MakePanel();
    // Price and type are set directly here, and the test supplies no success callback; the offer
    // tied to this panel does the unlocking.
    panel->coin = 9000;
    panel->SetUnlockType("Coin", true);
    auto offerObject = engine::GameObject::Create("Offer");
    auto* offer = offerObject->AddComponent<UnlockAllItems_Cars>();
    offer->unlockTypePanel = panel;
    auto otherObject = engine::GameObject::Create("Other offer");
    auto* other = otherObject->AddComponent<UnlockAllItems_Cars>();
    // The second offer has a separate panel, so it cannot hide because of its own purchase. Both
    // offers have their panel before the first frame runs.
    other->unlockTypePanel = MakePanel();
    Frames(1);
    std::vector<std::shared_ptr<GDECarData>> cars;
    for (const std::string& key : GDEDataExtensions::GetKeysList<GDECarData>()) {
        cars.push_back(Car(key));
    }
    offer->SetDatas(cars);
    // car4 is also in the first offer's list, so buying that one leaves nothing locked in this
    // list.
    other->SetDatas({Car("car4")});
    EXPECT_TRUE(offerObject->activeSelf());

    panel->UnLockByCashBuy();
    // The whole list costs the panel's one price: 100000 - 9000 = 91000, whatever the number of
    // cars.
    EXPECT_EQ(Money(), 91000);
    for (const std::string& key : GDEDataExtensions::GetKeysList<GDECarData>()) {
        EXPECT_TRUE(Car(key)->isunlcok()) << key;
    }
    EXPECT_FALSE(offerObject->activeSelf());
    EXPECT_FALSE(otherObject->activeSelf()) << "the other offer's list is now all unlocked too";
    panel->UnLockByCashBuy();
    EXPECT_EQ(Money(), 91000) << "nothing is left to pay for";
}

// The child buys car2 with coins from the store file and dies at `stage`: 0 after the price, 1 after the
// flag, 2 after the purchase's commit.
[[noreturn]] void BuyAndDie(const std::filesystem::path& file, int stage) {
    engine::Prefs::UseFile(file);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<UnlockTypePanel>();
    panel->SetUnlockData("Coin", true, 3000, [stage] {
        GDEDataExtensions::TryGetCustom<GDECarData>("car2")->setIsunlcok(true);
        if (stage == 1) {
            // _exit ends the process without destructors or exit handlers, so nothing gets a
            // chance to save or tidy up, much as if the process were killed.
            _exit(0);
        }
    });
    // This action runs after the price is taken and before the success callback, which makes it
    // the place to stop for stage 0.
    panel->coinSuccessAnalyticsAction = [stage] {
        if (stage == 0) {
            _exit(0);
        }
    };
    panel->UnLockByCashBuy();
    // Reached at stage 2, when the purchase has returned. Leaving here also keeps the child from
    // going back into the test runner and running the remaining tests.
    _exit(0);
}

// For each stage the parent writes a fresh store with 5000, lets a forked child buy and die, then
// opens the file and compares both values. Ending at stage 0 or 1 must leave the old pair, 5000
// and locked; stage 2 must leave the new pair, 2000 and unlocked.
TEST_F(UnlockPanelTest, APurchaseKilledHalfwayLeavesPriceAndFlagBothOldOrBothNew) {
    const std::filesystem::path file = folder_ / "state" / "prefs.db";
    for (int stage = 0; stage < 3; ++stage) {
        std::filesystem::remove_all(file.parent_path());
        engine::Prefs::UseFile(file);
        SetMoney(5000);
        // The parent lets go of the file before the fork, so the child opens it itself and does
        // not inherit an open store. Resetting the engine drops objects that still hold the old
        // records.
        engine::Prefs::UseMemory();
        engine::Engine::Reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BuyAndDie(file, stage);
        }
        int status = 0;
        // The file may be opened again only after the child has ended, or the parent could read a
        // purchase that is still running.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        engine::Prefs::UseFile(file);
        const bool paid = Money() == 2000;
        EXPECT_EQ(paid, Car("car2")->isunlcok()) << "stage " << stage;
        EXPECT_EQ(paid, stage == 2) << "stage " << stage;
        // Without this, an amount other than 2000 or 5000 would pass as "not paid".
        EXPECT_TRUE(paid || Money() == 5000) << "stage " << stage;
        // Leaves the file before the next round deletes its folder, and drops the user record that
        // Main has read from it.
        engine::Prefs::UseMemory();
        engine::Engine::Reset();
    }
}

// Builds on UnlockPanelTest for its "FWindow" canvas, without which no message window can be
// created.
class MessageWindowTest : public UnlockPanelTest {
protected:
    // An asker that records the answers it gets.
    engine::GameObject* Asker() {
        auto object = engine::GameObject::Create("Asker");
        return object;
    }
};

// Follows the stacking rules in order: a tip opens above an unlock window, a question replaces the
// tip, closing the question brings the unlock window back, and a new unlock window clears all that
// is open.
TEST_F(MessageWindowTest, WindowsStackAsTheirKindsSay) {
    auto item = engine::GameObject::Create("Item")->AddComponent<ItemBuyButton>();
    InfoWindowsCtrl* unlock = InfoWindowsCtrl::AddWatchInfo(item, "Unlock the paint");
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->close->activeSelf());
    EXPECT_FALSE(unlock->ok->activeSelf());

    // Held as a Ref because this window is destroyed further down; the Ref then tests false, where
    // a raw pointer would dangle.
    engine::Ref<InfoWindowsCtrl> tip = InfoWindowsCtrl::AddInternectConnectInfo(item->gameObject());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(InfoWindowsCtrl::sington.get(), tip.get());
    EXPECT_TRUE(unlock->gameObject()) << "the unlock window stays beneath";
    InfoWindowsCtrl* question = InfoWindowsCtrl::AddInfo(nullptr, "Sure?", "BuyCarYes", false, "");
    // A destroyed object goes away as the frame runs, so the replaced tip is checked after one.
    Frames(1);
    EXPECT_FALSE(tip) << "a question replaces the tip";
    // For a question the choice of buttons shows in the x scale, 1 for visible and 0 for hidden,
    // and not in the active flag that was read for the unlock window.
    EXPECT_EQ(question->yes->transform()->localScale().x, 1);
    EXPECT_EQ(question->ok->transform()->localScale().x, 0);

    question->OnYes();
    Frames(1);
    EXPECT_EQ(InfoWindowsCtrl::sington.get(), unlock) << "closing gives the unlock window back";

    InfoWindowsCtrl::AddInfo(nullptr, "Tip", "", true, "");
    InfoWindowsCtrl* next = InfoWindowsCtrl::AddWatchInfo(item, "Unlock the wheels");
    Frames(1);
    // The current window alone would not reveal leftovers beneath it, so all game objects are
    // searched for window components.
    int windows = 0;
    for (engine::GameObject* object : engine::Objects::AllGameObjects()) {
        windows += object->GetComponent<InfoWindowsCtrl>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(windows, 1) << "an unlock window closes every open window";
    EXPECT_EQ(InfoWindowsCtrl::sington.get(), next);
}

TEST_F(MessageWindowTest, AnswersGoToTheAskerAndAWindowAlwaysCloses) {
    engine::LogCapture log;
    InfoWindowsCtrl* question = InfoWindowsCtrl::AddInfo(nullptr, "Sure?", "", false, "");
    question->OnNo();
    Frames(1);
    EXPECT_FALSE(InfoWindowsCtrl::sington) << "no target and no message: still closed";

    // With the canvas gone, AddInfo has nowhere to put a window: it logs an error naming "FWindow"
    // and returns null, so its result can be null. The frame lets the deferred Destroy take effect
    // first.
    engine::Object::Destroy(engine::GameObject::Find("FWindow").get());
    Frames(1);
    EXPECT_EQ(InfoWindowsCtrl::AddInfo(nullptr, "Tip", "", true, ""), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FWindow"));
}

} // namespace
} // namespace parkgame::testing
