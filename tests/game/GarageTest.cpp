/*
 * Drives the garage screen through purchases, upgrades, video rewards and the car carousel, and
 * checks coins and ownership in the records afterwards. The fixture puts together a garage with a
 * paint row, a wheel row and its unlock markers on top of the shipped data, then lets it run for
 * two frames. Tests call the button handlers directly and read the outcome through freshly fetched
 * records. The last test does its purchase in a child process that ends at a chosen moment, to
 * check that payment and ownership are stored together.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "packages/eventhub/EventHub.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/Garage.h"
#include "src/game/GarageUnlockCheck.h"
#include "src/game/InfoWindowsCtrl.h"
#include "src/game/ItemBuyButton.h"
#include "src/game/Main.h"
#include "src/services/SDKManager.h"
#include "src/shell/ChangeScene.h"
#include "tests/services/ServicesFixture.h"

namespace parkgame::testing {
namespace {

// Counts the requests to repaint the show models and can end the process on one.
class SurfaceCounter : public engine::Behaviour {
    ENGINE_COMPONENT(SurfaceCounter, engine::Behaviour)
public:
    int count = 0;
    bool dieOnNext = false;
    void FreashPartyBusSurface() {
        ++count;
        if (dieOnNext) {
            // Ends the process on the spot, without destructors or exit handlers, so nothing still
            // held in memory is written out on the way.
            _exit(0);
        }
    }
    static void Describe(engine::TypeBuilder<SurfaceCounter>& t) {
        // The event hub is given the method by name, so this text must match the one passed to
        // AddObserver.
        t.op("FreashPartyBusSurface", &SurfaceCounter::FreashPartyBusSurface);
    }
};

// The shipped game data (car1 owned, car2 for 3000 coins, car3 by video) in a garage with its two rows.
class GarageTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject::Create("FWindow")->AddComponent<engine::Canvas>();
    }
    // Coins and the current car are set first, because the garage reads them when it starts. A
    // car's level or model has to be changed before this call for the same reason.
    void Build(int money, const std::string& nowcar = "car1") {
        SetMoney(money);
        Main::Sington()->GetUserData()->setNowcar(nowcar);
        auto object = engine::GameObject::Create("Garage");
        // Kept inactive while its fields are filled, so that the components start only once the
        // rows, buttons and markers are in place.
        object->SetActive(false);
        garage_ = object->AddComponent<Garage>();
        garage_->paints = Row("Paints", ItemBuyButton::ItemType::paint);
        garage_->wheels = Row("Wheels", ItemBuyButton::ItemType::wheel);
        garage_->leftButton = engine::GameObject::Create("Left");
        garage_->rightButton = engine::GameObject::Create("Right");
        check_ = object->AddComponent<GarageUnlockCheck>();
        check_->targetGarage = garage_;
        for (auto* marker : {&check_->paintUnlockAvailable, &check_->tyreUnlockAvailable, &check_->upgradeAvailable}) {
            *marker = engine::GameObject::Create("Marker");
        }
        // Registered before the garage is switched on, so the count also covers requests sent
        // while it starts.
        counter_ = engine::GameObject::Create("Counter")->AddComponent<SurfaceCounter>();
        eventhub::EventHub::Default()->AddObserver(counter_, "FreashPartyBusSurface");
        object->SetActive(true);
        Frames(2);
    }
    // Builds one scrolling row with a single template item, which the list copies for its entries.
    // The button needs its image, lock and price text set before the garage fills the row.
    ItemListCtrl* Row(const std::string& name, ItemBuyButton::ItemType type) {
        auto row = engine::GameObject::Create(name);
        engine::RectTransform::Require(*row);
        auto* list = row->AddComponent<ItemListCtrl>();
        list->plane = engine::RectTransform::Of(row->transform());
        auto item = engine::GameObject::Create(name + "Item");
        engine::RectTransform::Require(*item)->SetParent(row->transform(), false);
        auto* button = item->AddComponent<ItemBuyButton>();
        button->type = type;
        button->paintColor = item->AddComponent<engine::Image>();
        auto lock = engine::GameObject::Create("Lock");
        engine::RectTransform::Require(*lock)->SetParent(item->transform(), false);
        button->carlock = lock->AddComponent<engine::Image>();
        button->needmoney = engine::GameObject::Create("Price")->AddComponent<engine::Text>();
        list->copyobj = item;
        return list;
    }
    // Fetches a new record at each call, so a test sees the saved state and not a copy held by the
    // garage. Item and Money work the same way.
    static std::shared_ptr<GDECarData> Car(const std::string& key) {
        return GDEDataExtensions::TryGetCustom<GDECarData>(key);
    }
    static std::shared_ptr<GDEItemData> Item(const std::string& key) {
        return GDEDataExtensions::TryGetCustom<GDEItemData>(key);
    }
    static int Money() { return Main::Sington()->GetUserData()->money(); }
    static void SetMoney(int money) { Main::Sington()->GetUserData()->setMoney(money); }
    // Counts from 0 while the keys count from 1, so index 1 is car1_Paint2. Refreshing the page
    // replaces the buttons, so the pointer should be fetched again each time.
    ItemBuyButton* PaintButton(int index) const { return garage_->paints->list.at(index).get(); }
    // Moves only to the right, so a smaller index leaves the car as it is. The index must not
    // exceed 4: the carousel stops at the fifth car and the loop would never end.
    void ShowCar(int index) {
        while (garage_->nowCar < index) {
            garage_->OnRight();
        }
    }

    // Filled by Build. They point to nothing valid once the engine is reset, so a test that tears
    // down must build again before using them.
    Garage* garage_ = nullptr;
    GarageUnlockCheck* check_ = nullptr;
    SurfaceCounter* counter_ = nullptr;
};

TEST_F(GarageTest, PurchasesPayOnlyWhatTheCoinsCoverAndOnlyOnce) {
    enum class What { car, upgrade, item };
    struct Case {
        What what;
        int money;
        bool paid;
    };
    // car2 costs 3000, an upgrade of car1 200, the paint car1_Paint2 200.
    const Case cases[] = {{What::car, 2999, false},    {What::car, 3000, true},    {What::car, 3001, true},
                          {What::upgrade, 199, false}, {What::upgrade, 200, true}, {What::upgrade, 201, true},
                          {What::item, 199, false},    {What::item, 200, true},    {What::item, 201, true}};
    for (const Case& c : cases) {
        // Each case needs an untouched store. The framework has already run SetUp once and runs
        // TearDown once at the end, so tearing down first keeps the two paired.
        TearDown();
        SetUp();
        Build(c.money);
        int price = 0;
        std::function<bool()> state;
        if (c.what == What::car) {
            ShowCar(1);
            price = 3000;
            garage_->BuyCar();
            garage_->BuyCarYes();
            // The second confirmation must charge nothing: 3001 coins leave 1, not a negative
            // amount. The upgrade and the paint below are confirmed twice for the same reason.
            garage_->BuyCarYes();
            state = [] { return Car("car2")->isunlcok(); };
        } else if (c.what == What::upgrade) {
            price = 200;
            garage_->OnClickUpdate();
            garage_->UpgradeYes();
            garage_->UpgradeYes();
            state = [] { return Car("car1")->nowLevel() == 1; };
        } else {
            price = 200;
            PaintButton(1)->OnClick();
            PaintButton(1)->BuyYes();
            PaintButton(1)->BuyYes();
            state = [] { return Item("car1_Paint2")->isunlcok(); };
        }
        // At 199 coins nothing is taken for a paint, at 200 the rest is 0, and at 201 it is 1, so
        // a price equal to the coins is still paid.
        const int expected = c.paid ? c.money - price : c.money;
        EXPECT_EQ(Money(), expected) << static_cast<int>(c.what) << " with " << c.money;
        // The fallback of -1 equals no expected amount, so a value that was never saved fails as
        // well.
        EXPECT_EQ(engine::Prefs::GetInt("UserData_money", -1), expected) << "saved";
        EXPECT_EQ(state(), c.paid) << static_cast<int>(c.what) << " with " << c.money;
    }
}

TEST_F(GarageTest, ALockedCarIsNeitherUpgradedNorPlayedAndAVideoUnlocksTheCarItWasAskedFor) {
    Build(100000);
    ShowCar(1);
    // Calls the confirmation without the click before it, so it has to check ownership itself.
    // With 100000 coins the price cannot be what stops it.
    garage_->UpgradeYes();
    EXPECT_EQ(Car("car2")->nowLevel(), 0) << "not owned: no upgrade";
    EXPECT_EQ(Money(), 100000);
    garage_->Play();
    EXPECT_EQ(Main::Sington()->GetUserData()->nowcar(), "car1");
    EXPECT_FALSE(engine::GameObject::Find("changer")) << "no scene change";

    ShowCar(2);
    garage_->BuyCar();
    garage_->BuyCarYes();
    EXPECT_FALSE(Car("car3")->isunlcok()) << "car3 is only for a video";
    EXPECT_EQ(Money(), 100000);

    // The video's reward goes to the car it was asked for, though the carousel moved on while it played.
    ads::AdsScript script;
    script.rewardedVideo.fill = true;
    ads::AdsSdk::SetScript(script);
    SDKManager::Instance();
    Frames(2);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<UnlockTypePanel>();
    garage_->unlockPanel = panel;
    // Refreshes the page with the panel in place while car3 is on show, before the video is asked
    // for.
    garage_->FreashPage();
    panel->UnLockByWatchAd();
    // Goes from index 2 to 1, so car2 is on show when the reward is delivered by hand on the next
    // line.
    garage_->OnLeft();
    panel->OnRewardAdCompleted();
    EXPECT_TRUE(Car("car3")->isunlcok());
    EXPECT_FALSE(Car("car2")->isunlcok());
    garage_->unlockPanel = nullptr;

    // One more step left reaches car1, which is owned, so the same Play call that was refused for
    // car2 now goes through.
    garage_->OnLeft();
    garage_->Play();
    EXPECT_EQ(Main::Sington()->GetUserData()->nowcar(), "car1");
    EXPECT_TRUE(engine::GameObject::Find("changer")) << "on to level selection";
}

TEST_F(GarageTest, TheCarouselStopsAtItsEndsAndAnUnknownCarShowsTheFirst) {
    // No car has this key, so the garage has to fall back to index 0 instead of keeping a position
    // that does not exist.
    Build(0, "nocar");
    EXPECT_EQ(garage_->nowCar, 0);
    EXPECT_FALSE(garage_->leftButton->activeSelf());
    EXPECT_TRUE(garage_->rightButton->activeSelf());
    garage_->OnLeft();
    EXPECT_EQ(garage_->nowCar, 0);
    ShowCar(4);
    garage_->OnRight();
    EXPECT_EQ(garage_->nowCar, 4);
    EXPECT_FALSE(garage_->rightButton->activeSelf());
    // Exactly one model may be visible, and walking through all five shows that each earlier one
    // was switched off on the way.
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(garage_->carShows[index]->activeSelf(), index == 4) << index;
    }
}

TEST_F(GarageTest, MarkersShowWhatTheCoinsBuyForAnOwnedCar) {
    struct Case {
        int money, car, level;
        bool paint, upgrade;
    };
    // The first two cases sit on either side of the price of 200. Level 4 can still be upgraded,
    // while 5 and 6 cannot, though the paint stays affordable. The last case has plenty of coins
    // but shows car2, which is not owned, so both markers stay off.
    for (const Case c :
         {Case{199, 0, 0, false, false}, Case{200, 0, 0, true, true}, Case{200, 0, 4, true, true},
          Case{200, 0, 5, true, false}, Case{200, 0, 6, true, false}, Case{100000, 1, 0, false, false}}) {
        TearDown();
        SetUp();
        Car("car1")->setNowLevel(c.level);
        Build(c.money);
        ShowCar(c.car);
        // Gives the check time to bring its markers up to date for the car on show.
        Frames(20);
        EXPECT_EQ(check_->paintUnlockAvailable->activeSelf(), c.paint) << c.money << " coins, level " << c.level;
        EXPECT_EQ(check_->upgradeAvailable->activeSelf(), c.upgrade) << c.money << " coins, level " << c.level;
        const int before = Money();
        // Pays without looking at the marker, so the two rules are compared: at level 4 with 200
        // coins the money drops, at level 5 it stays.
        garage_->UpgradeYes();
        EXPECT_EQ(Money() < before, c.upgrade) << "the payment follows the marker";
    }
}

TEST_F(GarageTest, AnItemBoughtFromItsWindowIsAppliedAndTheWindowCloses) {
    Build(1000);
    PaintButton(1)->OnClick();
    ASSERT_TRUE(InfoWindowsCtrl::sington);
    EXPECT_EQ(InfoWindowsCtrl::sington->unlockCoinCountText->text(), "200");
    InfoWindowsCtrl::sington->OnClickUnlock();
    // The window goes away with the next frame, so the handle is tested only after one has passed.
    Frames(1);
    EXPECT_EQ(Money(), 800);
    EXPECT_EQ(Car("car1")->nowpaint()->Key, "car1_Paint2");
    // Exactly one repaint for the purchase; a second one would mean the paint was applied twice.
    EXPECT_EQ(counter_->count, 1);
    EXPECT_FALSE(InfoWindowsCtrl::sington) << "the window closed";

    PaintButton(2)->OnClick();
    InfoWindowsCtrl* window = InfoWindowsCtrl::sington.get();
    ASSERT_NE(window, nullptr);
    // Refreshing rebuilds the rows, and with them the button that opened the window. The window
    // must close without a purchase, so the coins stay at 800.
    garage_->FreashPage();
    Frames(1);
    EXPECT_FALSE(InfoWindowsCtrl::sington) << "its button is gone, so the window goes";
    EXPECT_EQ(Money(), 800);
}

TEST_F(GarageTest, AVideoUnlocksTheItemAndWithoutOneTheGarageTellsWhy) {
    Build(0);
    PaintButton(3)->OnClick();
    ASSERT_TRUE(InfoWindowsCtrl::sington);
    // Delivers the reward straight to the button. With no coins at all, the unlock can only come
    // from the video, and index 3 stands for car1_Paint4.
    PaintButton(3)->OnRewardAdCompleted();
    Frames(1);
    EXPECT_TRUE(Item("car1_Paint4")->isunlcok());
    EXPECT_EQ(Car("car1")->nowpaint()->Key, "car1_Paint4");
    EXPECT_FALSE(InfoWindowsCtrl::sington);
    EXPECT_EQ(Money(), 0);

    garage_->ShowNoAvailableAdInfo();
    ASSERT_TRUE(InfoWindowsCtrl::sington);
    EXPECT_EQ(InfoWindowsCtrl::sington->info->text(), "Please check your internet connection");
}

TEST_F(GarageTest, AMissingShowModelIsReportedAndSkipped) {
    // Changed before Build, since the garage looks up its show models while starting. The capture
    // opens before Build too, or the error would be missed.
    Car("car2")->setToshow("Nowhere");
    engine::LogCapture log;
    Build(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShowBus/Nowhere"));
    ShowCar(1);
    // The slot stays in the list but empty, so the positions of the later models still match their
    // cars. Moving onto it must still hide the model of car1.
    EXPECT_FALSE(garage_->carShows[1]);
    EXPECT_FALSE(garage_->carShows[0]->activeSelf());
}

// The child buys the paint from the store file and dies inside the purchase (stage 0) or after it (stage 1).
TEST_F(GarageTest, APurchaseKilledHalfwayLeavesCoinsAndFlagBothOldOrBothNew) {
    const std::filesystem::path file = folder_ / "state" / "prefs.db";
    for (int stage = 0; stage < 2; ++stage) {
        std::filesystem::remove_all(file.parent_path());
        engine::Prefs::UseFile(file);
        SetMoney(1000);
        // Lets go of the file and resets the engine before the fork, so that the child opens the
        // store itself and shares no open one with the parent.
        engine::Prefs::UseMemory();
        engine::Engine::Reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Prefs::UseFile(file);
            engine::GameObject::Create("FWindow")->AddComponent<engine::Canvas>();
            Build(1000);
            // Set after Build, so that repaint requests sent while the garage starts cannot end
            // the child too early.
            counter_->dieOnNext = stage == 0;
            PaintButton(1)->BuyYes();
            // Leaves without returning to the test framework, otherwise the child would go on to
            // run the remaining checks and the clean-up as a second copy of the parent.
            _exit(0);
        }
        int status = 0;
        // The child must have ended before the file is opened again below, so that its final state
        // is read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        engine::Prefs::UseFile(file);
        const bool paid = Money() == 800;
        // Whatever the stage, coins and ownership must agree. Ending at the repaint request leaves
        // 1000 coins and a locked paint, so nothing may be stored by then; ending after the
        // purchase leaves 800 and an unlocked one.
        EXPECT_EQ(paid, Item("car1_Paint2")->isunlcok()) << "stage " << stage;
        EXPECT_EQ(paid, stage == 1) << "stage " << stage;
        EXPECT_TRUE(paid || Money() == 1000) << "stage " << stage;
        // Releases the file before the next round deletes its folder.
        engine::Prefs::UseMemory();
        engine::Engine::Reset();
    }
}

} // namespace
} // namespace parkgame::testing
