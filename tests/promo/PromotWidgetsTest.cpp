/*
 * Exercises the widgets that present promoted games: the card that fills its texts and buttons,
 * its video slot, the timed interstitial and the banner layout. A disabled manager holds the game
 * lists, which the tests set by hand, so the widgets pick from known games. The helpers build
 * cards from bare boxes, and the tests set the widgets' public fields directly. Timed behaviour is
 * driven by counting frames, 60 to the second.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "src/promo/PromotBanner.h"
#include "src/promo/PromotDetailFillItem.h"
#include "src/promo/PromotInterstital.h"
#include "src/promo/VelmoriaManagers.h"
#include "src/shell/TimeManager.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace parkgame;

// A blank price makes the game free and a filled one makes it paid, which decides between the
// card's two button lists.
PromotGame Game(const std::string& id, const std::string& price = "", double rating = 4.5) {
    auto game = std::make_shared<PromotResponseBodyGameInfoAndResource>();
    game->game_id = id;
    game->name = "Game " + id;
    game->price = price;
    game->rating_value = rating;
    return game;
}

// A still promotion manager (no requests) whose games of every kind are all ready.
class PromotWidgetsTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto object = engine::GameObject::Create("VelmoriaManagers");
        manager = object->AddComponent<VelmoriaManagers>();
        manager->setEnabled(false);
        // This flag is otherwise part of a server reply; with the manager disabled, the test has
        // to switch promotion on itself.
        manager->promotFlag->enable_promote_other = true;
        canvas = MakeCanvas("Canvas");
    }
    // Fills the full lists and the resource-ready lists alike, so a pick does not have to wait for
    // a download. Passing an empty list clears all four and leaves nothing to pick.
    void SetGames(const PromotGameList& games) {
        manager->promotGames = games;
        manager->promotBannerResourceReadyGames = games;
        manager->promotInterstitialGames = games;
        manager->promotInterstitialResourceReadyGames = games;
    }
    // Gives the card the texts and the bar that FillInfo writes to and leaves its button lists
    // empty; a test that checks buttons adds them afterwards.
    PromotDetailFillItem* Card(engine::Transform* parent) {
        engine::RectTransform* rect = MakeBox("Card", parent, {0, 0}, {200, 80});
        auto* card = rect->gameObject()->AddComponent<PromotDetailFillItem>();
        card->gameName = MakeBox("Name", rect, {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Text>();
        card->rating_ValueText = MakeBox("Rating", rect, {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Text>();
        card->rating_value = MakeImage("Bar", rect, {0, 0}, {10, 10});
        return card;
    }
    std::vector<engine::Ref<engine::GameObject>> Buttons(engine::Transform* parent, int count) {
        std::vector<engine::Ref<engine::GameObject>> buttons;
        for (int i = 0; i < count; ++i) {
            buttons.emplace_back(MakeBox("Button", parent, {0, 0}, {1, 1})->gameObject());
        }
        return buttons;
    }
    // Reads each object's own active flag, so a hidden parent would not lower the count.
    static int Active(const std::vector<engine::Ref<engine::GameObject>>& items) {
        int count = 0;
        for (const auto& item : items) {
            count += item->activeSelf() ? 1 : 0;
        }
        return count;
    }

    VelmoriaManagers* manager = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(PromotWidgetsTest, ACardFillShowsTextsRatingAndOneDownloadButtonOfTheRightList) {
    struct Case {
        const char* price;
        int free;
        int pay;
        int freeShown;
        int payShown;
    };
    // A free game may light a button from the free list, a paid one from the paid list. Three
    // candidates still give one active button. If the right list is empty, the other is no
    // fallback: a free game with one paid button shows neither.
    const Case cases[] = {{"", 3, 3, 1, 0},      {"$0.99", 3, 3, 0, 1}, {"", 0, 1, 0, 0},
                          {"$1.99", 1, 0, 0, 0}, {"", 1, 0, 1, 0},      {"", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("price '") + c.price + "', " + std::to_string(c.free) + " free, " +
                     std::to_string(c.pay) + " pay buttons");
        PromotDetailFillItem* card = Card(canvas->transform());
        card->freeDownLoadButtons = Buttons(card->transform(), c.free);
        card->payforDownLoadButtons = Buttons(card->transform(), c.pay);
        // Of these three, one must end up active, whatever the price.
        card->randomShowItems = Buttons(card->transform(), 3);
        card->FillInfo(Game("7", c.price));
        EXPECT_EQ(Active(card->freeDownLoadButtons), c.freeShown);
        EXPECT_EQ(Active(card->payforDownLoadButtons), c.payShown);
        EXPECT_EQ(Active(card->randomShowItems), 1);
        EXPECT_EQ(card->gameName->text(), "Game 7");
        EXPECT_EQ(card->rating_ValueText->text(), "(4.5)");
        // The bar shows the rating as a share of five stars, so 4.5 fills 4.5 / 5 = 0.9 of it.
        EXPECT_FLOAT_EQ(card->rating_value->fillAmount(), 0.9f);
    }
}

TEST_F(PromotWidgetsTest, ANamelessGameIsReportedAndACardWithoutAGameSendsAndOpensNothing) {
    PromotDetailFillItem* card = Card(canvas->transform());
    card->FillInfo(Game("1"));
    engine::LogCapture log;
    // The pointer is not null here, but the record's name is blank, and FillInfo has to treat that
    // like a missing game.
    card->FillInfo(std::make_shared<PromotResponseBodyGameInfoAndResource>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null Game Info"));
    EXPECT_EQ(card->gameName->text(), "Game 1") << "the texts stay";
    // With its game cleared, the card has no id to queue with the manager and no link to open, so
    // both calls below must do nothing.
    card->ClearInfo();
    card->SendClickPromotEvent();
    card->OpenPromotItem();
    EXPECT_TRUE(manager->currentClickEventIds.empty());
    EXPECT_FALSE(log.Contains("OpenURL"));
}

TEST_F(PromotWidgetsTest, AVideoSlotAnnouncesTheEmptyPathOnceThenThePathOnceCached) {
    PromotDetailFillItem* card = Card(canvas->transform());
    // The slot has to exist before listeners are added, because they are attached to the element
    // inside the vector.
    card->videoInfos.resize(1);
    std::vector<std::string> heard;
    card->videoInfos[0].stateChangeEvent.AddListener([&heard](std::string path) { heard.push_back(path); });
    auto loader = std::make_shared<PromotResourceInfoLoader>();
    card->videoInfos[0].infoLoader = loader;
    // The loader has no file yet, so the slot announces the empty path once and stays quiet for
    // the remaining frames.
    Frames(3);
    EXPECT_EQ(heard, std::vector<std::string>{""});
    // State and path are both set between two frames, so the slot sees a finished load together
    // with its path.
    loader->state = PromotResourceInfoLoaderState::Success;
    loader->_filePath = "/cache/clip.mp4";
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"", "/cache/clip.mp4"}));
    // This listener joins the recording one. ClearInfo must still deliver the empty path, log the
    // exception instead of letting it out, and count the path as announced; otherwise the next
    // frames would add a fourth entry.
    card->videoInfos[0].stateChangeEvent.AddListener([](std::string) { throw std::runtime_error("no player"); });
    engine::LogCapture log;
    card->ClearInfo();
    EXPECT_EQ(heard.back(), "");
    EXPECT_TRUE(log.Contains("no player"));
    Frames(2);
    EXPECT_EQ(heard.size(), 3u) << "a throwing listener does not make it announce again";
}

TEST_F(PromotWidgetsTest, AWidgetShowsWithinThirtyFramesPicksInRealTimeAndHidesAtTheNextPick) {
    // With two games, a pick that must differ from the current one has a known answer, so the test
    // does not depend on chance.
    SetGames({Game("1"), Game("2")});
    engine::GameObject* object = MakeBox("Interstitial", canvas->transform(), {0, 0}, {10, 10})->gameObject();
    auto* widget = object->AddComponent<PromotInterstital>();
    widget->itemRoot = MakeBox("Root", object->transform(), {0, 0}, {10, 10})->gameObject();
    widget->detailItem = Card(widget->itemRoot->transform());
    // Game time is stopped, so a timer that counted it would not reach the next pick. The widget
    // has to count real time.
    TimeManager::FreezeTime(object);
    Frames(30);
    ASSERT_FALSE(widget->waitToShow);
    EXPECT_TRUE(widget->itemRoot->activeSelf());
    const PromotGame first = widget->detailItem->gameInfo;
    ASSERT_TRUE(first);
    // 60 seconds of 60 frames, plus two spare frames to get past the pick itself.
    Frames(60 * 60 + 2);
    ASSERT_TRUE(widget->detailItem->gameInfo);
    EXPECT_NE(widget->detailItem->gameInfo->game_id, first->game_id) << "a different game after 60 s, frozen or not";
    SetGames({});
    // Half the interval passes with the lists already empty and the widget keeps showing its game.
    // The next 1802 frames cross the pick, which hides the root and drops the game.
    Frames(60 * 30);
    EXPECT_TRUE(widget->itemRoot->activeSelf()) << "noticed only at the next timed pick";
    Frames(60 * 30 + 2);
    EXPECT_FALSE(widget->itemRoot->activeSelf());
    EXPECT_FALSE(widget->detailItem->gameInfo);
}

TEST_F(PromotWidgetsTest, TheBannerTakesItsPresetSizeAtTheTopOrBottomEdge) {
    struct Case {
        engine::ScreenOrientation screen;
        PromotBannerType type;
        PromotBannerPosition position;
        bool stretched;
        engine::Vector2 size;
        float y;
    };
    using enum engine::ScreenOrientation;
    // Widths are a share of the 1280.6 wide reference with the fraction dropped: 0.6 of it is
    // 768.36 and becomes 768, 0.9 is 1152.54 and becomes 1152. The y values are half the banner's
    // height, so a height of 100 gives -50 at the top edge and 50 at the bottom.
    const Case cases[] = {
        {LandscapeLeft, PromotBannerType::Banner, PromotBannerPosition::Top, false, {768, 100}, -50},
        {LandscapeLeft, PromotBannerType::Banner, PromotBannerPosition::Botton, true, {768, 100}, 50},
        {LandscapeLeft, PromotBannerType::SmartBanner, PromotBannerPosition::Top, false, {1280, 80}, -40},
        {Portrait, PromotBannerType::Banner, PromotBannerPosition::Top, true, {1152, 120}, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.screen) + " " + engine::EnumToString(c.type) + " " +
                     engine::EnumToString(c.position));
        // The orientation is set before the layout call, since it decides which of the two preset
        // lists applies.
        engine::Screen::setOrientation(c.screen);
        canvas->gameObject()->AddComponent<engine::CanvasScaler>()->setReferenceResolution({1280.6f, 720});
        auto* banner =
            MakeBox("Banner", canvas->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<PromotBanner>();
        banner->bannerSizeLandscapePreset = {{PromotBannerType::Banner, 0.6f, 100},
                                             {PromotBannerType::SmartBanner, 1, 80}};
        banner->bannerSizePortraitPreset = {{PromotBannerType::Banner, 0.9f, 120}};
        banner->detailItem = Card(banner->transform());
        engine::RectTransform* rect = banner->detailItem->rectTransform();
        // Under stretched anchors a rect's size depends on its parent, so the layout has to move
        // the anchors as well as set a size. Both starting points must end in the same result.
        if (c.stretched) {
            rect->setAnchorMin({0, 0});
            rect->setAnchorMax({1, 1});
        }
        banner->SetToTargetLayout(c.type, c.position);
        ui_test::ExpectNear(rect->rect().size(), c.size, "size");
        // Anchors are fractions of the parent counted from the bottom, so the top edge is 1.
        // Across, the banner stays centred at 0.5.
        const float edge = c.position == PromotBannerPosition::Top ? 1.0f : 0.0f;
        ui_test::ExpectNear(rect->anchorMin(), {0.5f, edge}, "anchors");
        ui_test::ExpectNear(rect->anchoredPosition(), {0, c.y}, "flush with the edge");
        // The next round adds a scaler to the same canvas, so this one has to be gone first; the
        // frame lets the removal take place.
        engine::Object::Destroy(canvas->GetComponent<engine::CanvasScaler>());
        Frames(1);
    }
}

TEST_F(PromotWidgetsTest, AMissingPresetOrScalerKeepsTheLayoutAndAMissingTemplateShowsNothing) {
    auto* banner = MakeBox("Banner", canvas->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<PromotBanner>();
    banner->bannerSizeLandscapePreset = {{PromotBannerType::Banner, 0.6f, 100}};
    banner->detailItem = Card(banner->transform());
    engine::RectTransform* rect = banner->detailItem->rectTransform();
    const engine::Vector2 before = rect->rect().size();
    // The first call asks for a type without a preset. The second has its preset, but the canvas
    // carries no scaler to supply a reference width. Both must leave the rect alone.
    banner->SetToTargetLayout(PromotBannerType::SmartBanner, PromotBannerPosition::Top);
    banner->SetToTargetLayout(PromotBannerType::Banner, PromotBannerPosition::Top);
    ui_test::ExpectNear(rect->rect().size(), before, "kept");
    engine::LogCapture log;
    // An empty reference still carries its type, which lets Display name the missing template in
    // the log.
    engine::Ref<PromotInterstital> none;
    EXPECT_EQ(PromotItem::Display(none), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"PromotInterstital\""));
}

} // namespace
