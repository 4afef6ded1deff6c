/*
 * Works out today's place in a bonus run from two saved numbers, the index last claimed and the
 * day of that claim, and dresses the day items to match. Start parks the window out of sight, and
 * a delayed ShowWindow fills it and brings it back. FreashData does not save the claim itself: it
 * hands today's item a callback that the item runs while paying. FreshDayText separately rebuilds
 * the item list from the children and fills in their captions, amounts and icons.
 */
#include "src/game/DailyBonusCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/platform/Calendar.h"
#include "engine/prefs/Prefs.h"

namespace parkgame {

void DailyBonusCtrl::Describe(engine::TypeBuilder<DailyBonusCtrl>& t) {
    t.field("list", &DailyBonusCtrl::list)
        .field("dayItemIcons", &DailyBonusCtrl::dayItemIcons)
        .field("addCoins", &DailyBonusCtrl::addCoins)
        .field("days", &DailyBonusCtrl::days)
        .field("closeButton", &DailyBonusCtrl::closeButton)
        .field("dayHead", &DailyBonusCtrl::dayHead)
        .field("todayImage", &DailyBonusCtrl::todayImage)
        .field("todayImageSprites", &DailyBonusCtrl::todayImageSprites)
        .field("todayText", &DailyBonusCtrl::todayText);
    t.op("ShowWindow", &DailyBonusCtrl::ShowWindow)
        .op("FreashData", &DailyBonusCtrl::FreashData)
        .op("FreshDayText", &DailyBonusCtrl::FreshDayText)
        .op("ShowCloseButton", &DailyBonusCtrl::ShowCloseButton)
        .op("Close", &DailyBonusCtrl::Close);
}

int DailyBonusCtrl::Today() {
    return engine::Calendar::Now().dayOfYear;
}

bool DailyBonusCtrl::IsGot() {
    return engine::Prefs::GetInt(kNowDay, 0) == Today();
}

void DailyBonusCtrl::Start() {
    Invoke("ShowWindow", 1);
    // Moves the window out of view without deactivating it; ShowWindow later puts it back at zero.
    gameObject()->transform()->setLocalPosition({0, -10000, 0});
    if (todayImage) {
        todayImage->setEnabled(false);
    }
    if (todayText) {
        todayText->setText("");
    }
}

void DailyBonusCtrl::ShowWindow() {
    // Filled in before the move, so the window arrives with its items already marked.
    FreashData();
    gameObject()->transform()->setLocalPosition({0, 0, 0});
}

// FreashData reaches the items through this check. A bad index or an empty entry logs the
// one-based day and gives null, which the callers skip.
DayItem* DailyBonusCtrl::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) {
        engine::Debug::LogError("DailyBonusCtrl: there is no day item " + std::to_string(index + 1));
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].get();
}

void DailyBonusCtrl::FreashData() {
    int last = engine::Prefs::GetInt(kDailyBouns, -1);
    const int claimedDay = engine::Prefs::GetInt(kNowDay, 0);
    const int today = Today();
    if (claimedDay == today) {
        // Here last is itself claimed, so the loop includes it: last = 2 marks three items. The
        // clamp keeps a longer saved run within the list.
        for (int index = 0; index <= std::min(last, static_cast<int>(list.size()) - 1); ++index) {
            if (DayItem* item = Item(index)) {
                item->SetToHasGet();
            }
        }
        return;
    }
    // A finished run, or an index a longer run left behind, starts a new run.
    if (last >= days - 1) {
        last = -1;
    }
    // If index 1 was claimed on day 40, day 41 gives index 2 and day 42 gives 0. For index 2 the
    // loop below marks items 0 and 1 and leaves item 2 to pay.
    const int index = today - claimedDay == 1 ? last + 1 : 0;
    for (int claimed = 0; claimed < index; ++claimed) {
        if (DayItem* item = Item(claimed)) {
            item->SetToHasGet();
        }
    }
    if (todayImage && index < static_cast<int>(todayImageSprites.size())) {
        todayImage->setSprite(todayImageSprites[static_cast<std::size_t>(index)]);
        todayImage->setEnabled(true);
    }
    if (todayText) {
        todayText->setText(dayHead + std::to_string(index + 1));
    }
    if (DayItem* item = Item(index)) {
        // The values are captured by copy because the item calls this after FreashData has
        // returned. A payment just past midnight is therefore still saved under the day its index
        // was worked out for.
        item->onPaid = [index, today, coins = item->coins] {
            engine::Debug::Log("DailyBonus: day " + std::to_string(index + 1) + " pays " + std::to_string(coins) +
                               " coins");
            engine::Prefs::SetInt(kDailyBouns, index);
            engine::Prefs::SetInt(kNowDay, today);
        };
        item->ShowAnimate();
    }
    // The button is hidden for the same second that ShowAnimate waits before paying, because Close
    // destroys the window.
    if (closeButton) {
        closeButton->SetActive(false);
    }
    Invoke("ShowCloseButton", 1);
}

void DailyBonusCtrl::FreshDayText() {
    // Clearing first lets the method run again without doubling the items. The order in which the
    // children are returned decides their day numbers.
    list.clear();
    for (DayItem* item : gameObject()->GetComponentsInChildren<DayItem>()) {
        list.emplace_back(item);
    }
    for (std::size_t index = 0; index < list.size(); ++index) {
        DayItem* item = list[index].get();
        if (item->day) {
            item->day->setText(dayHead + std::to_string(index + 1));
        }
        // Items beyond the end of addCoins keep the coins they already have.
        if (index < addCoins.size()) {
            item->coins = addCoins[index];
        }
        if (item->money) {
            item->money->setText(item->moneyHeadStr + std::to_string(item->coins));
        }
        // True for the last item alone, index 4 of five. DayItem::ShowMoneyCaption is what acts on
        // it.
        item->hideMoney = index + 1 == list.size();
        if (item->image && index < dayItemIcons.size()) {
            item->image->setSprite(dayItemIcons[index]);
            item->image->SetNativeSize();
        }
    }
}

void DailyBonusCtrl::ShowCloseButton() {
    if (closeButton) {
        closeButton->SetActive(true);
    }
}

void DailyBonusCtrl::Close() {
    engine::Object::Destroy(gameObject());
}

} // namespace parkgame
