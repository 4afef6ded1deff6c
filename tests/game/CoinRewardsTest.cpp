/*
 * Tests how coins reach the player: from watched ads, with or without counting texts, and from the
 * daily bonus window. An ad reward is added to the saved money at once and its animation follows,
 * so the tests read the money straight after the call and the texts some seconds later. The daily
 * bonus works the other way round and pays only when the day's item plays, so closing the window
 * early leaves the day open. The clock is fixed and the saved values are written before a window
 * is made, since the window works from both.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Calendar.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "src/game/DailyBonusCtrl.h"
#include "src/game/DayItem.h"
#include "src/game/Main.h"
#include "src/game/RewardResponses.h"
#include "src/services/WatchAdButtonWithTwoStates.h"
#include "src/shell/TimeManager.h"
#include "src/ui/GetRewardAnim.h"
#include "tests/services/ServicesFixture.h"

namespace parkgame::testing {
namespace {

// Noon UTC of the given day of 2026.
std::int64_t DayOf2026(int dayOfYear) {
    // Days count from 1, so day 10 adds nine full days and then twelve hours. The cast comes
    // before the multiplication because 25 x 86400000 is already more than a 32-bit int can hold,
    // which would hit day 26 and later.
    return 1767225600000 + static_cast<std::int64_t>(dayOfYear - 1) * 86400000 + 43200000;
}

class CoinRewardsTest : public testing_support::ServicesFixture {
protected:
    static int Money() { return Main::Sington()->GetUserData()->money(); }
    static void SetMoney(int money) { Main::Sington()->GetUserData()->setMoney(money); }
    engine::Text* MakeText(const std::string& name, const std::string& shown) {
        auto* text = engine::GameObject::Create(name)->AddComponent<engine::Text>();
        text->setText(shown);
        return text;
    }
    // A watch-ad button with the coin side and a fly-up on its object.
    RewardResponses* MakeResponses(bool flyUp) {
        auto object = engine::GameObject::Create("WatchAd");
        button = object->AddComponent<WatchAdButtonWithTwoStates>();
        button->availableObject = engine::GameObject::Create("Available");
        auto* responses = object->AddComponent<RewardResponses>();
        // Without the fly-up both animation fields stay unset, which covers a button that pays
        // with no animation.
        if (flyUp) {
            auto anim = engine::GameObject::Create("CashAnim");
            auto* text = anim->AddComponent<engine::Text>();
            anim->AddComponent<GetRewardAnim>()->targetText = anim->transform();
            responses->cashAnim = anim;
            responses->cashAnimText = text;
        }
        // Lets the new components start before a test asks them for a reward.
        Frames(1);
        return responses;
    }
    // Refers to the button made last. A second call of MakeResponses replaces it, so checks on the
    // first one must come before that call.
    WatchAdButtonWithTwoStates* button = nullptr;
};

TEST_F(CoinRewardsTest, CoinRewardPaysAtOnceAndTheSoundFollowsTheFlyUpInRealTime) {
    SetMoney(100);
    RewardResponses* plain = MakeResponses(false);
    plain->CoinReward(50);
    EXPECT_EQ(Money(), 150);

    RewardResponses* animated = MakeResponses(true);
    // Game time stands still from here on, and the reward has to work all the same.
    TimeManager::setScale(0);
    animated->CoinReward(70);
    EXPECT_EQ(Money(), 220) << "paid before the fly-up, so a scene change cannot lose it";
    EXPECT_EQ(animated->cashAnimText->text(), "+70");
    // Takes the object away straight after the payment, as a change of scene would. The frames
    // that follow show that the 70 coins are neither lost nor paid twice.
    engine::Object::Destroy(animated->gameObject());
    Frames(130);
    EXPECT_EQ(Money(), 220);
    EXPECT_EQ(engine::Prefs::GetInt("UserData_money"), 220);
}

TEST_F(CoinRewardsTest, CountedRewardsEndOnTheirTargetsAndSwitchTheButtonOff) {
    SetMoney(0);
    RewardResponses* responses = MakeResponses(true);
    responses->TargetText = MakeText("Reward", "40");
    responses->TargetTotalText = MakeText("Total", "1000");
    responses->TargetMultiText = MakeText("Multi", "x1");
    // With a reward of 40 and a pesent of 1, the payment is 40 x 1 = 40. The texts count on from
    // what they show: 40 to 80, 1000 to 1040, and the factor ends on 1 + 1 = 2.
    responses->CoinRewardWithAnim(1);
    EXPECT_EQ(Money(), 40);
    Frames(60 * 5);
    EXPECT_EQ(responses->TargetText->text(), "80");
    EXPECT_EQ(responses->TargetTotalText->text(), "1040");
    EXPECT_EQ(responses->TargetMultiText->text(), "x2");
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(button->availableObject->activeSelf());

    RewardResponses* minusOne = MakeResponses(true);
    minusOne->TargetMultiText = MakeText("Multi", "x3");
    // This one has no reward or total text, so the counting must cope with fields left unset. It
    // ends on x0, since -1 + 1 = 0.
    minusOne->CoinCountRewardWithAnim(10);
    Frames(60 * 3);
    EXPECT_EQ(minusOne->TargetMultiText->text(), "x0") << "pesent -1 shows a factor of 0";
}

// The unreadable text is logged as an error and taken as 0, so the count ends on 0 + 25. The
// payment does not depend on the text and is already there before the count begins.
TEST_F(CoinRewardsTest, ATextWithoutANumberCountsAsZeroAndTheButtonStillGoesOff) {
    SetMoney(0);
    RewardResponses* responses = MakeResponses(true);
    responses->TargetText = MakeText("Reward", "lots");
    engine::LogCapture log;
    responses->CoinCountRewardWithAnim(25);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"lots\" holds no whole number"));
    EXPECT_EQ(Money(), 25);
    Frames(60 * 5);
    EXPECT_EQ(responses->TargetText->text(), "25");
    EXPECT_FALSE(button->enabled());
}

struct DailyCase {
    const char* name;
    int stored;    // "DailyBouns", or -2 for none
    int storedDay; // "NowDay", or 0 for none
    int today;
    int paidDay; // 1-based day paid, 0 for none
    // Marks expected from earlier days of the same run, before today's payment adds one.
    int claimedBefore;
};

class DailyBonusTest : public CoinRewardsTest, public ::testing::WithParamInterface<DailyCase> {
protected:
    DailyBonusCtrl* MakeWindow() {
        auto window = engine::GameObject::Create("Daily");
        auto* daily = window->AddComponent<DailyBonusCtrl>();
        for (int day = 0; day < 5; ++day) {
            auto object = engine::GameObject::Create("Day" + std::to_string(day + 1));
            object->transform()->SetParent(window->transform());
            auto* item = object->AddComponent<DayItem>();
            // The days are worth 100 to 500, so the money received tells which day was paid.
            item->coins = (day + 1) * 100;
            item->day = object->AddComponent<engine::Text>();
            auto mark = engine::GameObject::Create("Mark");
            mark->transform()->SetParent(object->transform());
            item->hasImage = mark->AddComponent<engine::Image>();
            // Off at first, so that Claimed counts just the marks the window itself has switched
            // on.
            item->hasImage->setEnabled(false);
            daily->list.emplace_back(item);
        }
        return daily;
    }
    static int Claimed(const DailyBonusCtrl* daily) {
        int claimed = 0;
        for (const auto& item : daily->list) {
            claimed += item->hasImage->enabled() ? 1 : 0;
        }
        return claimed;
    }
};

TEST_P(DailyBonusTest, TheNextDayOfTheRunPaysWhenItsItemPlays) {
    const DailyCase& row = GetParam();
    // Rows without a stored value leave the key out entirely. Writing 0 would not do, because 0 is
    // a valid entry: it stands for the first day.
    if (row.stored != -2) {
        engine::Prefs::SetInt("DailyBouns", row.stored);
    }
    if (row.storedDay != 0) {
        engine::Prefs::SetInt("NowDay", row.storedDay);
    }
    engine::Calendar::SetFixedTime(DayOf2026(row.today), 0);
    SetMoney(0);
    DailyBonusCtrl* daily = MakeWindow();
    // The item has not played after 70 frames and has paid by 150, so these two waits enclose the
    // payment.
    Frames(70);
    EXPECT_EQ(Money(), 0) << "nothing is saved when the window opens";
    Frames(80);
    EXPECT_EQ(Money(), row.paidDay * 100);
    if (row.paidDay > 0) {
        // The stored index counts from 0: once day 3 is paid, it holds 2.
        EXPECT_EQ(engine::Prefs::GetInt("DailyBouns"), row.paidDay - 1);
        EXPECT_EQ(engine::Prefs::GetInt("NowDay"), row.today);
        EXPECT_EQ(daily->list[static_cast<std::size_t>(row.paidDay - 1)]->day->text(), "TODAY");
    }
    EXPECT_EQ(Claimed(daily), row.claimedBefore + (row.paidDay > 0 ? 1 : 0));
    EXPECT_TRUE(DailyBonusCtrl::IsGot());
}

// A run goes on if today's number is one above the stored day. In "third", index 1 stored on day
// 11 and opened on day 12 gives index 2, so day 3 pays 300. A gap, the jump from 365 to 1 and an
// index beyond the five items all begin again at day 1. On the same day nothing is paid, and the
// three marks already earned stay visible.
INSTANTIATE_TEST_SUITE_P(Days, DailyBonusTest,
                         ::testing::Values(DailyCase{"first", -2, 0, 10, 1, 0}, DailyCase{"second", 0, 10, 11, 2, 1},
                                           DailyCase{"third", 1, 11, 12, 3, 2}, DailyCase{"gap", 2, 12, 14, 1, 0},
                                           DailyCase{"sixth", 4, 20, 21, 1, 0}, DailyCase{"sameDay", 2, 30, 30, 0, 3},
                                           DailyCase{"yearTurn", 1, 365, 1, 1, 0},
                                           DailyCase{"indexPastRun", 9, 40, 41, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes no parameter, so it must not call GetParam, although it shares the fixture for MakeWindow.
TEST_F(DailyBonusTest, AWindowClosedBeforeItsDayPaysLeavesTheDayToClaim) {
    engine::Calendar::SetFixedTime(DayOf2026(50), 0);
    SetMoney(0);
    DailyBonusCtrl* daily = MakeWindow();
    Frames(70);
    daily->Close();
    // 190 frames in all, well past the 150 by which an open window has paid.
    Frames(120);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(DailyBonusCtrl::IsGot());
    // Opened on the same fixed day, the second window still offers day 1 and pays its 100.
    MakeWindow();
    Frames(150);
    EXPECT_EQ(Money(), 100);
}

} // namespace
} // namespace parkgame::testing
