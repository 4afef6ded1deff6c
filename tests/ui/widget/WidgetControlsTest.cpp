/*
 * Tests the controls around the widget stack: the back action, the panel cache, the exit key,
 * panel buttons, conflict detectors and timed tween lists. Panels are pushed onto a manager, a
 * control acts, and the stack size or order shows the result. The cache is static and outlives a
 * manager, so a stack can be saved under one and reopened under the next. Delays are checked by
 * running frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "packages/eventhub/EventHub.h"
#include "src/shell/CheckExitGame.h"
#include "src/ui/widget/MainBackButton.h"
#include "src/ui/widget/UITweenList.h"
#include "src/ui/widget/WidgetButton.h"
#include "src/ui/widget/WidgetConflictDetect.h"
#include "tests/ui/widget/WidgetFixture.h"

namespace {

using parkgame::MainBackButton;
using parkgame::WidgetPopAndCacheButton;
using parkgame::Orvane::Widget::UITween;
using parkgame::Orvane::Widget::UITweenList;
using parkgame::Orvane::Widget::WidgetPushData;
using widget_test::WidgetManager;
using Name = parkgame::Orvane::Widget::WidgetName;
using Ids = std::vector<Name>;

// Counts the notifications that the event hub delivers to it through the registered operation.
class UnchooseProbe : public engine::Behaviour {
    ENGINE_COMPONENT(UnchooseProbe, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<UnchooseProbe>& t) { t.op("SetAllUnchoosed", &UnchooseProbe::Unchoose); }
    void Unchoose() { ++count; }
    int count = 0;
};

class WidgetControlsTest : public widget_test::WidgetFixture {
protected:
    void SetUp() override {
        // The base setup comes first; the resource written after it gives a scene change an object
        // named changer, which SceneChangeStarted looks for.
        WidgetFixture::SetUp();
        WriteFile("resources/changer.json",
                  R"({"objects": [{"id": 1, "name": "changer", "components": [{"type": "ChangeScene"}]}]})");
    }
    // Pushes in the given order with the same flags for each, so the last id ends up on top.
    void Open(WidgetManager& manager, std::initializer_list<Name> ids) {
        for (Name id : ids) {
            manager.Push(id, true, true, false, false, true);
        }
    }
    static bool SceneChangeStarted() { return static_cast<bool>(engine::GameObject::Find("changer")); }
};

// Each row sets up a cache, open panels and a manager, or leaves them out. Open panels come first:
// the top one closes and a cache under them is kept. With none open, a manager reopens the cache.
// Failing both, the back scene is loaded, and the result is false when that is not possible
// either. A cache without a manager is not used up.
TEST_F(WidgetControlsTest, TheBackActionReopensTheCacheElseClosesTheTopElseLeavesTheScene) {
    struct Case {
        const char* name;
        bool cache;
        bool stack;
        bool manager;
        const char* backScene;
        bool result;
        Ids stackAfter;
        bool sceneChange;
        bool cacheKept;
    };
    const Case cases[] = {
        {"cache and no panels", true, false, true, "Cover", true, {Name::DailyPanel}, false, false},
        {"panels open", false, true, true, "Cover", true, {Name::DailyPanel}, false, false},
        {"cache under open panels", true, true, true, "Cover", true, {Name::DailyPanel}, false, true},
        {"nothing open", false, false, true, "Cover", true, {}, true, false},
        {"nothing and no back scene", false, false, true, "", false, {}, false, false},
        {"cache without a manager", true, false, false, "Cover", true, {}, true, true},
        {"nothing at all", false, false, false, "", false, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // The list is static, so it is emptied by hand: the row with a cache under open panels
        // leaves its entry behind, and the next row expects nothing to reopen.
        WidgetPopAndCacheButton::cacheWidgets.clear();
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->setTag("Parent");
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<UnchooseProbe>();
        eventhub::EventHub::Default()->AddObserver(probe, MainBackButton::kUnchooseNotification);
        WidgetManager* manager = c.manager ? MakeManager() : nullptr;
        if (c.stack) {
            Open(*manager, {Name::DailyPanel, Name::LevelSelectPanel});
        }
        if (c.cache) {
            WidgetPopAndCacheButton::cacheWidgets.push_back(
                WidgetPushData(Name::DailyPanel, false, true, false, false, true));
        }
        EXPECT_EQ(MainBackButton::OnBackAction(probe, c.backScene), c.result);
        if (manager != nullptr) {
            EXPECT_EQ(Stack(*manager), c.stackAfter);
        }
        EXPECT_EQ(SceneChangeStarted(), c.sceneChange);
        EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgets.empty(), !(c.cache && c.cacheKept));
        EXPECT_EQ(probe->count, 1) << "every press tells the listeners";
        // Asked after the action, so the answer reflects the stack as the press left it.
        EXPECT_EQ(MainBackButton::NeedBackButton(c.backScene),
                  c.result || (manager != nullptr && manager->nowStackSize() > 0));
    }
}

// The first press comes one frame in, far less than the interval of 5, and still counts because no
// press came before it. The third comes 0.5 s after the ignored one but 1.0 s after the accepted
// one and counts, so an ignored press does not restart the interval, and a gap equal to the
// interval is enough.
TEST_F(WidgetControlsTest, TheBackButtonTakesOnePressPerInterval) {
    WidgetManager* manager = MakeManager();
    Open(*manager, {Name::DailyPanel, Name::LevelSelectPanel, Name::SettingPanel});
    auto* back = engine::GameObject::Create("Back")->AddComponent<MainBackButton>();
    back->clickMinInterval = 5;
    engine::LogCapture log;
    Frames(1);
    back->OnBackClick();
    EXPECT_EQ(manager->nowStackSize(), 2) << "the first press counts, however long the interval";
    back->clickMinInterval = 1;
    Frames(30);
    back->OnBackClick();
    EXPECT_EQ(manager->nowStackSize(), 2) << "0.5 s apart: one panel";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ignore Double Click"));
    Frames(30);
    back->OnBackClick();
    EXPECT_EQ(manager->nowStackSize(), 1) << "1.0 s apart: two";
}

// Of three panels the middle one is destroyed, and the frame after it lets that happen before the
// stack is cached. The cache keeps the panel opened first at index 0 and is pushed back in that
// order, while Stack lists the top first: SettingPanel, then DailyPanel.
TEST_F(WidgetControlsTest, ACachedStackReopensInItsOldOrderAndOnlyWhereAManagerIs) {
    WidgetManager* manager = MakeManager();
    Open(*manager, {Name::DailyPanel, Name::LevelSelectPanel, Name::SettingPanel});
    engine::Object::Destroy(manager->GetWidget(Name::LevelSelectPanel)->gameObject());
    Frames(1);
    WidgetPopAndCacheButton::CacheWidgets();
    EXPECT_EQ(manager->nowStackSize(), 0);
    ASSERT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 2) << "destroyed panels are dropped first";
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgets[0].id, Name::DailyPanel);
    Frames(40);

    // Destroyed at once and not at the end of a frame, so the next call already finds no manager.
    engine::Object::DestroyImmediate(manager->gameObject());
    WidgetPopAndCacheButton::PushCacheWidgets();
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 2) << "kept for a scene with a manager";

    manager = MakeManager();
    // The sender may be null. A back scene is given too, but the cache goes before it, so no scene
    // change starts.
    EXPECT_TRUE(MainBackButton::OnBackAction(nullptr, "Cover"));
    EXPECT_EQ(Stack(*manager), (Ids{Name::SettingPanel, Name::DailyPanel}));
    EXPECT_FALSE(SceneChangeStarted());
}

// The dialog is found as ExitGame although the template's object is named Exit, so the component
// names what it creates.
TEST_F(WidgetControlsTest, TheBackKeyOpensTheExitDialogWhateverTheStack) {
    WriteFile("resources/Exit.json", R"({"objects": [{"id": 1, "name": "Exit", "components": []}]})");
    auto* key = engine::GameObject::Create("BackKey")->AddComponent<parkgame::CheckExitGame>();
    key->showAdaBeforeDialog = false;
    key->exitGamePrefab = engine::Resources::Load<engine::Template>("Exit");
    WidgetManager* manager = MakeManager();
    Open(*manager, {Name::DailyPanel, Name::LevelSelectPanel});
    engine::Input::SetScript(R"({"events": [{"frame": 3, "key": "Escape"}]})");
    Frames(5);
    EXPECT_TRUE(engine::GameObject::Find("ExitGame"));
    EXPECT_EQ(manager->nowStackSize(), 2) << "the back key leaves the panels to the back button";

    engine::Object::Destroy(engine::GameObject::Find("ExitGame").get());
    manager->PopAllWidgets();
    // Script frames count from the start of the test and not from this call: 5 have run, so frame
    // 10 falls within the next 6.
    engine::Input::SetScript(R"({"events": [{"frame": 10, "key": "Escape"}]})");
    Frames(6);
    EXPECT_TRUE(engine::GameObject::Find("ExitGame")) << "and without panels opens the dialog as well";
}

// The delay of 0.2 s is 12 frames: the panel is closed at 11 and open at 13, although game time
// stands still. The button's panel is not set here, so DailyPanel is its default. OnButtonClick
// acts at once, without the delay.
TEST_F(WidgetControlsTest, AWidgetButtonTogglesItsPanelAfterItsDelayInRealTime) {
    MakeManager();
    auto* button = engine::GameObject::Create("Daily")->AddComponent<parkgame::WidgetButton>();
    button->actionDelayTime = 0.2f;
    engine::Time::setTimeScale(0);
    button->OnButtonClickWithDelay();
    Frames(11);
    EXPECT_FALSE(parkgame::WidgetButton::CheckTopWidget(Name::DailyPanel));
    Frames(2);
    EXPECT_TRUE(parkgame::WidgetButton::CheckTopWidget(Name::DailyPanel));
    button->OnButtonClick();
    EXPECT_FALSE(parkgame::WidgetButton::CheckTopWidget(Name::DailyPanel)) << "on top: the press closes it";

    // The button is destroyed while its delay runs; 20 frames go well past the 12 it would have
    // waited.
    button->OnButtonClickWithDelay();
    engine::Object::Destroy(button);
    Frames(20);
    EXPECT_EQ(WidgetManager::Instance()->nowStackSize(), 0) << "a button gone in its delay does nothing";
    engine::Time::setTimeScale(1);
}

TEST_F(WidgetControlsTest, StateButtonsAndConflictDetectorsFollowTheTop) {
    WidgetManager* manager = MakeManager();
    auto stateObject = engine::GameObject::Create("State");
    auto selected = engine::GameObject::Create("SelectedImage");
    // The child is attached before Reset, so that it is there when the state button sets itself
    // up.
    selected->transform()->SetParent(stateObject->transform());
    auto* state = stateObject->AddComponent<parkgame::ThreeStateButton>();
    state->Reset();
    state->SetChoosed(true);
    EXPECT_TRUE(selected->activeSelf()) << "a state button without a red point still shows its choice";
    // There is no red point to show, so this call just has to return.
    state->SetResPoint(true);

    auto* detector = engine::GameObject::Create("Detector")->AddComponent<parkgame::WidgetConflictDetect>();
    auto item = engine::GameObject::Create("Item");
    detector->setActiveItems.emplace_back(item);
    Frames(2);
    EXPECT_TRUE(item->activeSelf()) << "an empty conflict list is always available";
    // From here the item is off while DailyPanel conflicts. By default only the top panel counts,
    // so LevelSelectPanel above it brings the item back, until requireTopWidget is turned off. The
    // detector looks at the stack during a frame, hence a frame after each change.
    detector->conflictWidgets = {Name::DailyPanel};
    Open(*manager, {Name::DailyPanel});
    Frames(1);
    EXPECT_FALSE(item->activeSelf());
    Open(*manager, {Name::LevelSelectPanel});
    Frames(1);
    EXPECT_TRUE(item->activeSelf()) << "not on top";
    detector->requireTopWidget = false;
    Frames(1);
    EXPECT_FALSE(item->activeSelf()) << "open anywhere";
}

// A delayed call and the start event after it each land in the first frame at or after their time.
constexpr double kFrames = 2.0 / 60;

class UITweenListTest : public ui_test::UiFixture {
protected:
    // Makes a group of one scale tween that notes the real time of its show. The listener keeps a
    // reference to startedAt, so the vector must live as long as the tween can raise the event.
    UITweenList::TweenElement Element(const std::string& name, float delay, std::vector<float>& startedAt) {
        auto object = engine::GameObject::Create(name);
        auto* tween = object->AddComponent<UITween>();
        tween->tweenType = UITween::UITweenType::uiScale;
        // The jump to the show start raises the start event too; only a show's start counts here.
        tween->TweenStartEvent.AddListener([&startedAt, tween] {
            if (tween->isShow) {
                startedAt.push_back(static_cast<float>(engine::Time::realtimeSinceStartup()));
            }
        });
        return {delay, {engine::Ref<UITween>(tween)}};
    }
};

// Groups follow each other at 0.3 s, and a group's own delay is added to its start and to all
// later ones: A at 0, B at 0.3 + 0.1 = 0.4, C at 0.4 + 0.3 = 0.7. The returned time also counts an
// interval after the last group, so it is 1.0.
TEST_F(UITweenListTest, GroupsStartAnIntervalAndTheirDelaysApart) {
    std::vector<float> startedAt;
    auto* list = engine::GameObject::Create("List")->AddComponent<UITweenList>();
    list->elementList = {Element("A", 0, startedAt), Element("B", 0.1f, startedAt), Element("C", 0, startedAt)};
    Frames(1);
    double start = engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(list->ShowTweens(), 1.0f, 1e-5);
    Frames(60);
    ASSERT_EQ(startedAt.size(), 3u);
    EXPECT_NEAR(startedAt[0] - start, 0, kFrames);
    EXPECT_NEAR(startedAt[1] - start, 0.4, kFrames);
    EXPECT_NEAR(startedAt[2] - start, 0.7, kFrames);

    // An inactive group takes no time at all: without B's interval and delay, C starts at 0.3 and
    // the total is 0.6.
    list->elementList[1].items[0]->gameObject()->SetActive(false);
    startedAt.clear();
    start = engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(list->ShowTweens(), 0.6f, 1e-5);
    Frames(60);
    ASSERT_EQ(startedAt.size(), 2u);
    EXPECT_NEAR(startedAt[1] - start, 0.3, kFrames);
}

// The list runs its hide backwards without being told to. The interval of 0.3 s is 18 frames, so
// 20 are enough for the first group to follow. Its flag is still false before that, so
// SetTweenInitHide does not set isHide.
TEST_F(UITweenListTest, AReversedHidePlaysTheLastGroupFirst) {
    std::vector<float> unused;
    auto* list = engine::GameObject::Create("List")->AddComponent<UITweenList>();
    list->elementList = {Element("A", 0, unused), Element("B", 0, unused)};
    UITween* first = list->elementList[0].items[0].get();
    UITween* last = list->elementList[1].items[0].get();
    list->SetTweenInitHide();
    list->HideTweens();
    EXPECT_TRUE(last->isHide) << "at once";
    EXPECT_FALSE(first->isHide);
    Frames(20);
    EXPECT_TRUE(first->isHide) << "an interval later";
}

} // namespace
