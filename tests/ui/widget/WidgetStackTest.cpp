/*
 * Drives the panel manager through pushes, pops, replacements and bad requests, and checks things
 * that change at different moments. The stack and the interactable flag change within the call,
 * while a popped or replaced instance is deactivated or destroyed when its hide tween has run out.
 * Tests therefore advance frames between a request and a check on the instance: twenty frames fall
 * short of the half-second tween, forty outlast it.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "src/ui/widget/WidgetDatabase.h"
#include "tests/ui/widget/WidgetFixture.h"

namespace {

using parkgame::Orvane::Widget::CompositieWidget;
using parkgame::Orvane::Widget::WidgetDatabase;
using widget_test::Widget;
using widget_test::WidgetManager;
using Name = parkgame::Orvane::Widget::WidgetName;
using Ids = std::vector<Name>;

class WidgetStackTest : public widget_test::WidgetFixture {
protected:
    // By default the panel underneath stays active but stops being interactable; false for
    // lastActive makes the new panel replace it.
    Widget* Open(WidgetManager& manager, Name id, bool lastActive = true, bool lastInteractive = false) {
        return manager.Push(id, true, lastActive, lastInteractive, false, true);
    }
};

TEST_F(WidgetStackTest, PushesAndPopsKeepTheStackTheFlagsAndTheInstances) {
    WidgetManager* manager = MakeManager();
    Widget* daily = Open(*manager, Name::DailyPanel);
    Widget* levels = Open(*manager, Name::LevelSelectPanel);
    EXPECT_EQ(Stack(*manager), (Ids{Name::LevelSelectPanel, Name::DailyPanel}));
    EXPECT_EQ(levels->transform()->parent(), canvas_->transform()) << "under the object tagged Parent";
    EXPECT_TRUE(daily->gameObject()->activeSelf()) << "lastActive keeps the panel under it open";
    EXPECT_FALSE(daily->Interactable());

    // This request carries lastInteractive true, yet the panel below stays locked: pushing the
    // panel already on top returns the same instance without applying that flag.
    EXPECT_EQ(manager->Push(Name::LevelSelectPanel, true, true, true, false, true), levels);
    EXPECT_FALSE(daily->Interactable()) << "pushing the top again changes nothing";

    manager->Pop(true);
    EXPECT_EQ(Stack(*manager), Ids{Name::DailyPanel});
    EXPECT_TRUE(daily->Interactable());
    Frames(20);
    EXPECT_EQ(Live(Name::LevelSelectPanel), 1) << "a panel that is not pooled goes when its hide ends";
    Frames(20);
    EXPECT_EQ(Live(Name::LevelSelectPanel), 0);

    manager->Pop(true);
    Frames(40);
    EXPECT_EQ(manager->GetTopWidget(), nullptr);
    // An index past the end of the empty stack gives null instead of failing.
    EXPECT_EQ(manager->GetWidget(3), nullptr);
    EXPECT_EQ(Live(Name::DailyPanel), 1) << "a pool panel stays";
    EXPECT_FALSE(daily->gameObject()->activeSelf());
    EXPECT_EQ(Open(*manager, Name::DailyPanel), daily) << "and is reused";
}

TEST_F(WidgetStackTest, AReplacedPanelLeavesTheStackAndAReplacedPlainPanelLeavesTheScene) {
    WidgetManager* manager = MakeManager();
    Widget* daily = Open(*manager, Name::DailyPanel);
    Open(*manager, Name::LevelSelectPanel, false);
    EXPECT_EQ(Stack(*manager), Ids{Name::LevelSelectPanel});
    Frames(40);
    EXPECT_FALSE(daily->gameObject()->activeSelf());

    // LevelSelectPanel has no PoolOnLoad, so once hidden it must be destroyed, where the replaced
    // DailyPanel above was only deactivated.
    Open(*manager, Name::DailyPanel, false);
    Frames(40);
    EXPECT_EQ(Live(Name::LevelSelectPanel), 0) << "the replaced panel is not left hidden for the scene's life";
    EXPECT_EQ(Stack(*manager), Ids{Name::DailyPanel});

    Open(*manager, Name::SettingPanel);
    // Open asks to keep the panel underneath, but two dialogs do not stack, so SettingPanel leaves
    // anyway: Setting, Daily becomes Shop, Daily.
    Open(*manager, Name::ShopPanle);
    EXPECT_EQ(Stack(*manager), (Ids{Name::ShopPanle, Name::DailyPanel})) << "a dialog over a dialog replaces it";
}

TEST_F(WidgetStackTest, APoolPanelOpenLowerDownComesToTheTopOnce) {
    WidgetManager* manager = MakeManager();
    Open(*manager, Name::DailyPanel);
    Open(*manager, Name::LevelSelectPanel);
    // The pooled instance already has an entry at the bottom. It moves up instead of gaining a
    // second one, so the stack still holds two panels, not three.
    Open(*manager, Name::DailyPanel);
    EXPECT_EQ(Stack(*manager), (Ids{Name::DailyPanel, Name::LevelSelectPanel}));
    EXPECT_EQ(Live(Name::DailyPanel), 1);
}

TEST_F(WidgetStackTest, APanelPoppedWhileOpeningStaysUntilItsHideEnds) {
    WidgetManager* manager = MakeManager();
    Widget* levels = Open(*manager, Name::LevelSelectPanel);
    Frames(12);
    // The pop comes 12 frames into the show. After 24 more the show's half second is over, counted
    // from the push at 36 frames, but the hide's is not. If the show's end triggered the removal,
    // the panel would be gone at the next check.
    manager->Pop(true);
    Frames(24); // the overtaken show ends here
    ASSERT_EQ(Live(Name::LevelSelectPanel), 1);
    EXPECT_TRUE(levels->gameObject()->activeSelf());
    Frames(12);
    EXPECT_EQ(Live(Name::LevelSelectPanel), 0);
}

TEST_F(WidgetStackTest, APoolPanelReopenedDuringItsHideStaysOpen) {
    WidgetManager* manager = MakeManager();
    Widget* daily = Open(*manager, Name::DailyPanel);
    Frames(40);
    manager->Pop(true);
    Frames(12);
    // Reopening 12 frames into the hide must cancel what the hide would do at its end; the 40
    // frames that follow pass that moment.
    EXPECT_EQ(Open(*manager, Name::DailyPanel), daily);
    Frames(40);
    EXPECT_TRUE(daily->gameObject()->activeSelf()) << "the hide's deactivation went with the hide";
}

TEST_F(WidgetStackTest, ShowTweensAndTabsFollowTheirRequests) {
    WidgetManager* manager = MakeManager();
    manager->PushWidgets({Name::DailyPanel, Name::LevelSelectPanel, Name::SettingPanel});
    EXPECT_TRUE(manager->GetWidget(Name::DailyPanel)->UITweens()->isTweening);
    EXPECT_TRUE(manager->GetWidget(Name::LevelSelectPanel)->UITweens()->isTweening);
    EXPECT_FALSE(manager->GetWidget(Name::SettingPanel)->UITweens()->isTweening) << "the last id jumps";

    manager->PopAllWidgets();
    // The second id chooses the tab the shop opens on.
    Widget* shop = manager->Push(Name::ShopPanle, Name::TopBar, true, true, false, false, true);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(manager->CheckTopWidget(Name::TopBar)) << "the current tab of the panel on top";
    EXPECT_TRUE(manager->CheckTopWidget(Name::ShopPanle));
    // The cast holds because the root of the shop prefab carries a CompositieWidget; a plain
    // Widget prefab here would make it undefined behaviour.
    auto* tabs = static_cast<CompositieWidget*>(shop);
    Widget* cars = tabs->tabWidgets[0].tabWidget.get();
    Widget* gifts = tabs->tabWidgets[1].tabWidget.get();
    EXPECT_TRUE(cars->IsActive());
    EXPECT_FALSE(gifts->gameObject()->activeSelf());
    // The checks follow with no frames between, so this tab change has to take effect within the
    // call.
    tabs->ChangeToWidget(Name::DailyPanel, false, false);
    EXPECT_FALSE(cars->gameObject()->activeSelf());
    EXPECT_TRUE(gifts->gameObject()->activeSelf());
    EXPECT_EQ(gifts->transform()->GetSiblingIndex(), 1) << "the shown tab goes last";
}

TEST_F(WidgetStackTest, RequestsThatCannotBeMetChangeNothing) {
    engine::LogCapture log;
    WidgetManager* manager = MakeManager(true);
    Open(*manager, Name::DailyPanel);
    // TopBar is a valid id used for a tab, but no database record has it, so it cannot be pushed
    // as a panel.
    EXPECT_EQ(Open(*manager, Name::TopBar), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TopBar"));
    EXPECT_EQ(Stack(*manager), Ids{Name::DailyPanel});
    manager->Pop(Name::SettingPanel, true);
    EXPECT_TRUE(log.Contains("There is no Active Widget by this Id:</color> SettingPanel"));
    manager->SetPopOver(Name::DailyPanel);
    manager->Pop(true);
    EXPECT_TRUE(log.Contains("There is no more Widget in stack:"));
    EXPECT_TRUE(log.Contains("start PushDailyPanel --> Time :"));
    EXPECT_TRUE(log.Contains("Pop True -> Time "));
    EXPECT_EQ(parkgame::Orvane::Widget::WidgetPushData(Name::TopBar, true, false, false, false, true).Push(), nullptr)
        << "no panel of that id";
}

TEST_F(WidgetStackTest, ASecondManagerDestroysItselfAndAManagerWithoutParentSaysSo) {
    WidgetManager* first = MakeManager();
    // A Ref reads as false once its object is destroyed, so it can be tested after the frame in
    // which the second manager goes; a raw pointer would dangle.
    engine::Ref<WidgetManager> second = MakeManager();
    Frames(1);
    EXPECT_EQ(WidgetManager::Instance(), first);
    EXPECT_FALSE(second);

    // The reset takes the tagged canvas away with the rest of the scene, so the next manager finds
    // no parent. The pointer `first` must not be used from here on.
    engine::Engine::Reset();
    engine::LogCapture log;
    MakeManager();
    EXPECT_TRUE(log.Contains("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>"));
}

TEST_F(WidgetStackTest, ABadDatabaseRecordIsReportedWithItsIndexAndLeftOut) {
    WriteFile("resources/Broken.json", R"({"database": [
        {"Id": "DailyPanel", "perfabPath": "Panels/Daily"},
        {"Id": "NoSuchPanel", "perfabPath": "Panels/Levels"},
        {"Id": "SettingPanel", "perfabPath": 3},
        {"Id": "ShopPanle", "perfabPath": "Panels/Shop", "dialogWidget": true}]})");
    engine::LogCapture log;
    auto database = engine::Resources::Load<WidgetDatabase>("Broken");
    ASSERT_NE(database, nullptr);
    // Record 1 has an unknown id and record 2 a number for its path. The two good records close
    // up, so file record 3 becomes entry 1, while the log keeps the positions in the file.
    ASSERT_EQ(database->GetDatabase().size(), 2u);
    EXPECT_EQ(database->GetDatabase()[1].Id, Name::ShopPanle);
    EXPECT_TRUE(log.Contains("database[1]"));
    EXPECT_TRUE(log.Contains("database[2]"));
}

} // namespace
