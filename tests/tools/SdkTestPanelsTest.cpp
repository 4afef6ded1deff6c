/*
 * Exercises the test panels for ads, banners, analytics, rating and message boxes together with
 * the real service objects, and judges them by log lines, recorded ad calls and console text. The
 * fixtures build on each other: the first brings up the service hub and offers panels with a
 * console, the second adds a banner with its drop-downs. The hub, the ads wrapper, the panels'
 * count and the message box are shared through statics, so tests set or measure the starting state
 * before they act. Frames are run where an effect waits for a start, a load or the removal of an
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdsSdk.h"
#include "src/services/IronSourceAdsManagers.h"
#include "src/services/RatemeLevelHandler.h"
#include "src/services/SDKBannerAdComponent.h"
#include "src/services/SDKManager.h"
#include "src/tools/sdktest/AdsTestDemo.h"
#include "src/tools/sdktest/MessageBoxDemo.h"
#include "src/tools/sdktest/SDKBannarTest.h"
#include "src/tools/sdktest/SDKDemoScene.h"
#include "src/tools/sdktest/ScrollableText.h"
#include "src/ui/DropDownItem.h"
#include "src/ui/MessageBox.h"
#include "tests/services/ServicesFixture.h"

namespace {

using ads::AdsSdk;
using parkgame::AdsTestDemo;
using parkgame::SDKDemoScene;
using parkgame::SDKManager;

// Holds the hub for the tests and reads results back from the two places where they collect, the
// ad kit's call list and a console's lines.
class SdkTestPanelsTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The count is static and outlives the scene, so a value left by an earlier test has to be
        // cleared.
        SDKDemoScene::count = 0;
        hub_ = SDKManager::Instance();
        Frames(2);
    }

    // A panel with a console that is never wider than its lines.
    AdsTestDemo* AdsPanel(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* console = object->AddComponent<parkgame::ScrollableText>();
        auto* panel = object->AddComponent<AdsTestDemo>();
        // The console is assigned before the frame in which the panel starts, so the panel has it
        // from its first frame on.
        panel->console = console;
        Frames(1);
        return panel;
    }
    // Gives the arguments of one operation in calling order. Calls made during setup are included,
    // so a test that looks at its own calls has to skip those.
    static std::vector<std::string> Arguments(std::string_view operation) {
        std::vector<std::string> arguments;
        for (const ads::AdsCall& call : AdsSdk::calls()) {
            if (call.operation == operation) {
                arguments.push_back(call.arguments);
            }
        }
        return arguments;
    }
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    static int LinesHolding(const parkgame::ScrollableText& console, std::string_view text) {
        int count = 0;
        for (const std::string& line : console.messages) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    SDKManager* hub_ = nullptr;
};

TEST_F(SdkTestPanelsTest, ShowAdAsksForTheHouseInterstitialOnlyAtCountOne) {
    auto* panel = engine::GameObject::Create("Demo")->AddComponent<SDKDemoScene>();
    for (int count : {0, 1, 2}) {
        // A new capture for each count, so that a line from an earlier pass cannot satisfy this
        // one.
        engine::LogCapture log;
        SDKDemoScene::count = count;
        panel->ShowAd();
        const char* expected = count == 1 ? "ad type :InterstitialHouseAd" : "ad type :InterstitialAd,";
        EXPECT_TRUE(log.Contains(expected)) << "count " << count;
    }
}

TEST_F(SdkTestPanelsTest, LevelIndexChangeTakesAWholeNumberElseZero) {
    auto* panel = engine::GameObject::Create("Demo")->AddComponent<SDKDemoScene>();
    panel->levelIndexInputField = engine::GameObject::Create("Index")->AddComponent<engine::InputField>();
    struct Case {
        const char* text;
        int count;
    };
    // The text must be a number from end to end: 7x gives 0, not 7, while a sign is accepted.
    for (const Case& each : {Case{"7", 7}, Case{"x", 0}, Case{"", 0}, Case{"-3", -3}, Case{"7x", 0}}) {
        // A value that none of the cases expects, so a 0 below shows that the count was written
        // and not just left alone.
        SDKDemoScene::count = 99;
        panel->levelIndexInputField->setText(each.text);
        panel->LevelIndexChange();
        EXPECT_EQ(SDKDemoScene::count, each.count) << '"' << each.text << '"';
    }
}

TEST_F(SdkTestPanelsTest, TheCountSurvivesTheSceneAndStartsEachPanelsField) {
    auto* panel = engine::GameObject::Create("Demo")->AddComponent<SDKDemoScene>();
    panel->levelInputField = engine::GameObject::Create("Level")->AddComponent<engine::InputField>();
    panel->levelInputField->setText("Tapped");
    // Both forms raise the shared count by one, which makes the 2 that the next panel shows.
    panel->TestAnalytics();
    panel->TestAnalytics("Other");
    EXPECT_EQ(SDKDemoScene::count, 2);
    auto* next = engine::GameObject::Create("Next")->AddComponent<SDKDemoScene>();
    next->levelIndexInputField = engine::GameObject::Create("Index")->AddComponent<engine::InputField>();
    // The new panel copies the count into its field when it starts, which takes a frame.
    Frames(1);
    EXPECT_EQ(next->levelIndexInputField->text(), "2");
}

TEST_F(SdkTestPanelsTest, TriggerCompleteShowsTheRatemeDialogEvenWhenItsConditionsFail) {
    auto* panel = engine::GameObject::Create("Demo")->AddComponent<SDKDemoScene>();
    panel->levelInputField = engine::GameObject::Create("Level")->AddComponent<engine::InputField>();
    panel->levelInputField->setText("7");
    engine::LogCapture log;
    panel->TriggerComplete();
    Frames(1);
    EXPECT_TRUE(log.Contains("canShowDialgoNow : False")) << "the handler's own conditions fail";
    // The close callback has to come before the buttons of the win menu are shown, so the order of
    // the two lines is compared.
    EXPECT_LT(log.IndexOf("OnRatemeDialogClose"), log.IndexOf("Show Winmenu Buttons"));
    parkgame::MessageBox* box = parkgame::MessageBox::_instance.get();
    // The box is reached through a pointer that may be null, so the test stops here if no dialog
    // was opened.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->messageText->text(), "Are you enjoying " + engine::Application::productName() + " ?");
}

TEST_F(SdkTestPanelsTest, TheAdapterDebuggingSwitchesOnlyOnAChange) {
    AdsTestDemo* panel = AdsPanel("Ads");
    // Setup may have switched the debugging already, so the calls made until now are counted and
    // cut off below.
    const std::size_t before = Arguments("SetAdaptersDebug").size();
    // Debugging is on at the start, so the first true changes nothing. The first false and the
    // last true are changes and reach the ad kit; the repeated false does not.
    for (bool flag : {true, false, false, true}) {
        panel->ToggleIronSourceDebug(flag);
    }
    std::vector<std::string> calls = Arguments("SetAdaptersDebug");
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(calls, (std::vector<std::string>{"False", "True"}));
    EXPECT_TRUE(parkgame::IronSourceAdsManagers::Instance()->showDebugLog);
}

// The panel listens only while enabled, once however often it is enabled, and never after it is gone; each
// panel has a listener of its own.
TEST_F(SdkTestPanelsTest, TheConsoleHearsTheWrapperWhileThePanelIsEnabled) {
    AdsTestDemo* first = AdsPanel("First");
    AdsTestDemo* second = AdsPanel("Second");
    parkgame::IronSourceAdsManagers* wrapper = parkgame::IronSourceAdsManagers::Instance();
    first->setEnabled(false);
    wrapper->Append("while off");
    EXPECT_EQ(LinesHolding(*first->console, "while off"), 0);
    // The second panel still hears the wrapper, so switching off one panel must remove that
    // panel's listener and no other.
    EXPECT_EQ(LinesHolding(*second->console, "while off"), 1);
    first->setEnabled(true);
    wrapper->Append("back on");
    // Exactly one line: a listener added twice on enabling would write it twice.
    EXPECT_EQ(LinesHolding(*first->console, "--> IronSourceAdsManagers.back on --> Time:"), 1);
    EXPECT_EQ(LinesHolding(*second->console, "back on"), 1);

    // Compared as a difference, because the second panel and possibly others listen too.
    const std::size_t listeners = wrapper->additionLogInfo.listenerCount();
    engine::Object::Destroy(first->gameObject());
    // Destruction takes effect with the frame, and only then may the listener be gone.
    Frames(1);
    EXPECT_EQ(wrapper->additionLogInfo.listenerCount(), listeners - 1);
    // Raised after the first panel is gone, so a listener left behind would reach a destroyed
    // object here.
    wrapper->Append("after");
    EXPECT_EQ(LinesHolding(*second->console, "after"), 1);
}

TEST_F(SdkTestPanelsTest, ARewardedVideoEndsInTheConsole) {
    AdsTestDemo* panel = AdsPanel("Ads");
    panel->ShowRewardVideo();
    // 420 frames, enough for the video to play to its end and report its reward.
    Frames(60 * 7);
    ASSERT_FALSE(panel->console->messages.empty());
    EXPECT_EQ(LinesHolding(*panel->console, "--> OnRewardAdCompleted"), 1);
    // Each line starts with the number of lines the console held before it.
    const std::vector<std::string>& lines = panel->console->messages;
    // The line's index equals the number of lines in front of it, so the expected text is built
    // from the index.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].find("OnRewardAdCompleted") != std::string::npos) {
            EXPECT_EQ(lines[index], "<color=#FFFFFFFF>" + std::to_string(index) + "--> OnRewardAdCompleted</color>");
        }
    }
}

TEST_F(SdkTestPanelsTest, TheBannerButtonsKeepTheWrappersLastOptions) {
    AdsTestDemo* panel = AdsPanel("Ads");
    // Loads a banner with options that differ from the Top and SmartBanner seen in the banner
    // tests, so the later checks can tell that these options were kept.
    hub_->LoadBannerAd({ads::BannerPosition::Bottom, parkgame::PromotBannerType::Banner}, false);
    Frames(2);
    ASSERT_TRUE(hub_->IsBannerAdReady());
    engine::LogCapture log;
    // Shows the banner loaded above; a reload would first log that the old one is destroyed.
    panel->DisplayBanenrWithoutLoad();
    EXPECT_TRUE(log.Contains("Show Banner Ad:Bottom,Banner"));
    EXPECT_FALSE(log.Contains("DestroyBannerAd To Reload")) << "the loaded banner is shown as it is";
    EXPECT_TRUE(AdsSdk::banner().showing());
    // Loads again with hiding switched on: the banner ends up invisible, yet the wrapper's last
    // options stay Bottom and Banner.
    panel->LoadBannerAd(true);
    EXPECT_TRUE(log.Contains("LoadBannerAd : True --> Hide : True"));
    EXPECT_FALSE(AdsSdk::banner().visible);
    EXPECT_EQ(parkgame::IronSourceAdsManagers::GetOptionsInfo(parkgame::IronSourceAdsManagers::preBannerShowOptions),
              "Bottom,Banner");
}

// Puts the banner component and its test panel on one object, with two drop-downs for the size and
// one for the option. Two are needed to see that a choice made in one is carried over to the
// other.
class SdkBannarTestTest : public SdkTestPanelsTest {
protected:
    void SetUp() override {
        SdkTestPanelsTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Banner");
        banner_ = object->AddComponent<parkgame::SDKBannerAdComponent>();
        panel_ = object->AddComponent<parkgame::SDKBannarTest>();
        panel_->admobBannerLoader = banner_;
        // The lists are filled before the first frame, because the panel gives its drop-downs
        // their items when it starts.
        panel_->bannerSizeTypeItemList = {DropDown("Size"), DropDown("Size2")};
        panel_->bannerPromotOptionTypeItemList = {DropDown("Option")};
        Frames(1);
    }
    parkgame::DropDownItem* DropDown(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<parkgame::DropDownItem>();
    }
    // The drop-down as if the player had picked the text.
    static parkgame::DropDownItem* Picked(parkgame::DropDownItem* dropDown, const std::string& text) {
        // The text is added to a copy of the items before it is selected, so a value the panel
        // never offered, such as Huge, can be picked as well.
        std::vector<std::string> items = dropDown->itemList;
        items.push_back(text);
        dropDown->Init(items, text);
        return dropDown;
    }

    parkgame::SDKBannerAdComponent* banner_ = nullptr;
    parkgame::SDKBannarTest* panel_ = nullptr;
};

TEST_F(SdkBannarTestTest, ADropDownsValueIsTakenIntoEveryDropDownOfItsKindAndReloads) {
    EXPECT_EQ(panel_->bannerSizeTypeItemList[1]->Value(), "SmartBanner") << "filled at start";
    engine::LogCapture log;
    // Only the first drop-down is changed. The second has to follow, and the banner is shown again
    // with the new size while its position stays Top.
    panel_->ChangeAdmobBannerSizeType(Picked(panel_->bannerSizeTypeItemList[0].get(), "Banner"));
    EXPECT_EQ(banner_->ShowOption.Size, parkgame::PromotBannerType::Banner);
    EXPECT_EQ(panel_->bannerSizeTypeItemList[1]->Value(), "Banner");
    EXPECT_TRUE(log.Contains("Show Banner Ad:Top,Banner"));
}

TEST_F(SdkBannarTestTest, AValueThatDoesNotParseStillReloads) {
    engine::LogCapture log;
    panel_->ChangeAdmobBannerSizeType(Picked(panel_->bannerSizeTypeItemList[0].get(), "Huge"));
    // The failed value leaves the size as it was, and the error is logged, but the banner is still
    // shown again.
    EXPECT_EQ(banner_->ShowOption.Size, parkgame::PromotBannerType::SmartBanner);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Parse Value(Huge)"));
    EXPECT_TRUE(log.Contains("Show Banner Ad:Top,SmartBanner"));
}

TEST_F(SdkBannarTestTest, AnOptionFailureGoesToTheErrorLogAndTheBannerComesBack) {
    engine::LogCapture log;
    panel_->ChangeAdmobBannerPromotOptionType(Picked(panel_->bannerPromotOptionTypeItemList[0].get(), "Always"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Requested value 'Always' was not found."));
    EXPECT_EQ(banner_->promotBannerOption, parkgame::SDKBannerAdComponent::PromotBannerOption::None);
    // The banner is hidden before the option is read and shown afterwards, so a value that fails
    // must not leave it hidden.
    EXPECT_LT(log.IndexOf("HideBannerAd"), log.IndexOf("Show Banner Ad:"));

    panel_->ChangeAdmobBannerPromotOptionType(
        Picked(panel_->bannerPromotOptionTypeItemList[0].get(), "ForcePromotBanner"));
    EXPECT_EQ(banner_->promotBannerOption, parkgame::SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner);
    // With a valid option the change also reaches the hub, which then holds the banner's own
    // object as its special one.
    EXPECT_EQ(hub_->specialPromotBannerOptionBanenr.get(), banner_->gameObject());
}

TEST_F(SdkBannarTestTest, WithoutABannerComponentNothingHappens) {
    // Clears the panel's reference; each of the four operations must then return without writing a
    // line.
    panel_->admobBannerLoader.reset();
    engine::LogCapture log;
    panel_->ChangeAdmobBannerSizeType(panel_->bannerSizeTypeItemList[0].get());
    panel_->ChangeAdmobBannerPromotOptionType(panel_->bannerPromotOptionTypeItemList[0].get());
    panel_->ShowBannerAd();
    panel_->CloseBannerAd();
    EXPECT_EQ(log.lines().size(), 0u);
}

// Each dialog form answered with each of its buttons; the answer's tip closes on "Get it".
TEST_F(SdkTestPanelsTest, EveryAnswerShowsItsTipAndTheTipCloses) {
    using parkgame::MessageBox;
    auto* demo = engine::GameObject::Create("Dialogs")->AddComponent<parkgame::MessageBoxDemo>();
    // Pointers to members pair the operation that opens a dialog with the button that answers it,
    // so one loop covers all the combinations.
    struct Case {
        void (parkgame::MessageBoxDemo::*show)();
        engine::Ref<engine::Button> MessageBox::*button;
        const char* answer;
    };
    const Case cases[] = {{&parkgame::MessageBoxDemo::ShowOkTip, &MessageBox::okButton, "You click Ok"},
                          {&parkgame::MessageBoxDemo::ShowYesNo, &MessageBox::yesButton, "You click Yes"},
                          {&parkgame::MessageBoxDemo::ShowYesNo, &MessageBox::noButton, "You click No"},
                          {&parkgame::MessageBoxDemo::ShowOption, &MessageBox::yesButton, "You choose Die"},
                          {&parkgame::MessageBoxDemo::ShowOption, &MessageBox::noButton, "You choose Live"},
                          {&parkgame::MessageBoxDemo::ShowOption, &MessageBox::cancelButton, "You just give up!"}};
    for (const Case& each : cases) {
        (demo->*each.show)();
        // Fetched anew in each pass, since the box of the pass before was closed at its end.
        MessageBox* box = MessageBox::Instance();
        box->OnButtonClick((box->*each.button).get());
        // The answer reuses the same box for its tip, so the pointer stays valid and the text and
        // button label can be read from it at once.
        EXPECT_EQ(box->messageText->text(), each.answer);
        EXPECT_EQ(box->okButtonText->text(), "Get it");
        box->OnButtonClick(box->okButton.get());
        // The closed box is gone only after a frame, and the next pass must not find it still
        // open.
        Frames(1);
        EXPECT_FALSE(MessageBox::_instance) << each.answer << ": the tip closed";
    }
}

} // namespace
