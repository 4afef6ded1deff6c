/*
 * Drives the demo panel through its public methods and checks what comes out: the tip, the log,
 * the opened links, the drop-down lists and the manager's platform. The panel's controls are built
 * in code, and a test assigns those it needs before calling the method it checks. InitItems links
 * the platform drop-down to the manager, so choices in that list are tested after it has run. Two
 * tests destroy the panel and check that its delayed or linked work ends with it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "src/promo/PromotMoreGamesList.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/tools/promotest/VelmoriaDemo.h"
#include "src/ui/MessageBox.h"
#include "tests/support/PromotionPanelFixture.h"

namespace {

using parkgame::DropDownItem;
using parkgame::PromotMoreGamesList;
using parkgame::Velmoria::VelmoriaDemo;

// The promotion panel over the game's templates and a still manager whose promoted list the test fills.
class VelmoriaDemoTest : public testing_support::PromotionPanelFixture {
protected:
    void SetUp() override {
        PromotionPanelFixture::SetUp();
        // The message box is reached through a static reference that outlasts a test; clearing it
        // keeps Tip from reading the box of an earlier one.
        parkgame::MessageBox::_instance = nullptr;
        demo = engine::GameObject::Create("VelmoriaDemo")->AddComponent<VelmoriaDemo>();
        demo->manager = manager;
        engine::Application::ClearOpenedUrls();
    }
    // minWaitForInit is static, so it stays lowered for the cases that follow in the same test.
    // Together with a promoted game it lets the list count as loaded within a few frames.
    void SetListLoaded() {
        AddPromotedGame();
        PromotMoreGamesList::minWaitForInit = -1;
    }
    // Returned as a Ref, so a test can keep watching the drop-down after the panel is gone.
    engine::Ref<DropDownItem> DropDown(const std::string& name, std::vector<std::string> items = {}) {
        engine::Ref<DropDownItem> dropDown = engine::GameObject::Create(name)->AddComponent<DropDownItem>();
        dropDown->itemList = std::move(items);
        return dropDown;
    }
    engine::Ref<engine::InputField> Field(const std::string& text) {
        engine::Ref<engine::InputField> field = engine::GameObject::Create("Field")->AddComponent<engine::InputField>();
        field->setText(text);
        return field;
    }
    // Gives an empty text when there is no box or it has no text component, so a missing tip shows
    // up as a failed comparison rather than a null access.
    std::string Tip() const {
        parkgame::MessageBox* box = parkgame::MessageBox::_instance.get();
        return box != nullptr && box->messageText ? box->messageText->text() : std::string();
    }

    engine::Ref<VelmoriaDemo> demo;
};

TEST_F(VelmoriaDemoTest, TheMoreGamesTestEndsInATipOfItsHeaderAndTheOutcome) {
    struct Case {
        bool forceTimeOut;
        bool ready;
        std::string tip;
    };
    // The cases without a list come first because SetListLoaded is not undone between rounds. The
    // outcome follows ready, while forceTimeOut changes just the header.
    const Case cases[] = {
        {true, false, "Show MoreGameList With forceTimeOut:True Fail"},
        {false, false, "Show MoreGameList With forceTimeOut:False Fail"},
        {true, true, "Show MoreGameList With forceTimeOut:True Success"},
        {false, true, "Show MoreGameList With forceTimeOut:False Success"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tip);
        if (each.ready) {
            SetListLoaded();
        }
        engine::LogCapture log;
        demo->MoreGameList_ShowAndCheck(each.forceTimeOut);
        Frames(3);
        // A loaded list must have opened the panel, which is closed here so that the next round
        // does not find it showing.
        if (PromotMoreGamesList* panel = PromotMoreGamesList::_instance.get(); panel && each.ready) {
            EXPECT_TRUE(panel->InShowingPromotMoregameList());
            panel->CloseGameList();
        }
        EXPECT_EQ(Tip(), each.tip);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("MoreGameList_ShowAndCheck,  forceTimeOut") +
                                                              (each.forceTimeOut ? "True" : "False")));
        // Keeps the rounds apart, so that what one leaves running can finish before the next tip
        // is read.
        Frames(60);
    }
}

TEST_F(VelmoriaDemoTest, AddBundleAppendsANewIdOnceAndKeepsTheSelection) {
    demo->bundleDrowDown = DropDown("Bundle", {"com.a", "com.b"});
    // com.b is both selected and typed in, so the first AddBundle meets an id that is already
    // listed. Later com.c is appended by one call and found by the next, with the selection still
    // on com.b.
    demo->bundleDrowDown->Init(std::string("com.b"));
    demo->bundleInput = Field("com.b");
    demo->AddBundle();
    EXPECT_EQ(demo->bundleDrowDown->itemList, (std::vector<std::string>{"com.a", "com.b"}));
    demo->bundleInput->setText("com.c");
    demo->AddBundle();
    demo->AddBundle();
    EXPECT_EQ(demo->bundleDrowDown->itemList, (std::vector<std::string>{"com.a", "com.b", "com.c"}));
    EXPECT_EQ(demo->bundleDrowDown->Value(), "com.b");
}

TEST_F(VelmoriaDemoTest, SendEmailOpensOnlyMailAndHttpsLinks) {
    // The scheme is matched without regard to case, so MAILTO: opens too, and the link keeps the
    // spelling it was typed with.
    const std::pair<std::string, bool> cases[] = {
        {"mailto:", true},      {"https://orvane.example/", true}, {"MAILTO:", true}, {"ftp://host/", false},
        {"javascript:", false}, {"file:///etc/", false},           {"", false},
    };
    demo->targetEmail = Field("dev@orvane.example");
    for (const auto& [head, opened] : cases) {
        engine::Application::ClearOpenedUrls();
        demo->startHead = Field(head);
        engine::LogCapture log;
        demo->SendEmail();
        // The attempt is logged whether or not the link is opened; a refused one adds an error.
        EXPECT_TRUE(log.Contains("SendEmail:" + head + "dev@orvane.example --> Time ")) << head;
        EXPECT_EQ(engine::Application::openedUrls(),
                  opened ? std::vector<std::string>{head + "dev@orvane.example"} : std::vector<std::string>{})
            << head;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "refused"), !opened) << head;
    }
}

TEST_F(VelmoriaDemoTest, APlatformThatDoesNotParseIsLoggedAndChangesNothing) {
    demo->platform = DropDown("Platform");
    manager->setPlatform(parkgame::PromotPlatformType::Android);
    // InitItems fills the list itself and attaches the panel to it, so the odd entry has to be put
    // in afterwards.
    demo->InitItems();
    // A list edited by hand in the scene may hold a name the enumeration lacks.
    demo->platform->Init({"Android", "Nonsense"}, "Android");
    engine::LogCapture log;
    demo->platform->setValue("Nonsense");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Parse Value(Nonsense)"));
    EXPECT_EQ(manager->platform(), parkgame::PromotPlatformType::Android);
    // The rejected name must stop the change before the promotion flag is requested for it.
    EXPECT_FALSE(log.Contains("RequestPromotFlagFromServer"));
}

TEST_F(VelmoriaDemoTest, InitItemsFillsThePlatformsAndSkipsTheBannerListsWithoutABanner) {
    demo->platform = DropDown("Platform");
    demo->bannerType = DropDown("BannerType");
    demo->bannerPosition = DropDown("BannerPosition");
    manager->setPlatform(parkgame::PromotPlatformType::IOS);
    engine::LogCapture log;
    demo->InitItems();
    // The entries follow the enumeration, and the selection starts on the manager's present
    // platform, not on the first entry.
    EXPECT_EQ(demo->platform->itemList, (std::vector<std::string>{"Unknown", "Android", "IOS", "Android_TapTap"}));
    EXPECT_EQ(demo->platform->Value(), "IOS");
    EXPECT_TRUE(demo->bannerType->itemList.empty());
    EXPECT_TRUE(demo->bannerPosition->itemList.empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));
}

TEST_F(VelmoriaDemoTest, TheDelayedInitItemsDiesWithThePanel) {
    engine::Ref<DropDownItem> platform = DropDown("Platform");
    demo->platform = platform;
    // One frame lets the panel start; it is then destroyed while its delayed InitItems is still
    // pending.
    Frames(1);
    engine::Object::Destroy(demo->gameObject());
    engine::LogCapture log;
    Frames(90);
    EXPECT_TRUE(platform->itemList.empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, ""));

    // The counterpart with a living panel: the same 90 frames now fill the same list with four
    // platforms, so the empty list above did not come from too short a wait.
    demo = engine::GameObject::Create("VelmoriaDemo")->AddComponent<VelmoriaDemo>();
    demo->platform = platform;
    Frames(90);
    EXPECT_EQ(platform->itemList.size(), 4U);
}

TEST_F(VelmoriaDemoTest, AMissingMoreGamesPanelIsLoggedAndTheCallStillFollows) {
    // Resources are looked up in a folder of the test, where the panel is not found. The error is
    // logged first, and the call on the missing panel still goes ahead, which is what throws.
    engine::Resources::SetRoot(folder_ / "resources");
    engine::LogCapture log;
    EXPECT_THROW(demo->MoreGamesList_InitWithCheckTimeout(), engine::MissingReferenceException);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null Promot MoreGames List"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MoreGamesList_InitWithCheckTimeout"));
    // Clearing makes sure that the header found next was written by the second call.
    log.Clear();
    EXPECT_THROW(demo->MoreGameList_ShowAndCheck(false), engine::MissingReferenceException);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MoreGameList_ShowAndCheck,  forceTimeOutFalse"));
}

TEST_F(VelmoriaDemoTest, DropDownsThatOutliveThePanelChangeNothing) {
    demo->platform = DropDown("Platform");
    // This extra Ref gives the test a handle on the drop-down that does not go through the
    // destroyed panel.
    engine::Ref<DropDownItem> platform = demo->platform;
    manager->setPlatform(parkgame::PromotPlatformType::Android);
    demo->InitItems();
    engine::Object::Destroy(demo->gameObject());
    Frames(1);
    // Capturing starts after the panel is gone, so the empty log speaks for setValue alone.
    engine::LogCapture log;
    platform->setValue("IOS");
    EXPECT_EQ(manager->platform(), parkgame::PromotPlatformType::Android);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
