/*
 * Drives the reward features of a demo scene and logs their state. Start fills whichever of the
 * coin panel, watch panel and offer are set, handing the panels callbacks that unlock the record.
 * Update then completes the listed levels one by one on a timer, and Report logs coins, watch-ad
 * state and daily bonus at start and at intervals.
 */
#include "src/tools/demo/DemoRewards.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "src/game/DailyBonusCtrl.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/GDEItemData.h"
#include "src/game/Main.h"
#include "src/services/RatemeLevelHandler.h"

namespace parkgame {

void DemoRewards::Describe(engine::TypeBuilder<DemoRewards>& t) {
    t.field("levelIds", &DemoRewards::levelIds)
        .field("levelsFrom", &DemoRewards::levelsFrom)
        .field("levelEvery", &DemoRewards::levelEvery)
        .field("coinPanel", &DemoRewards::coinPanel)
        .field("coinItemKey", &DemoRewards::coinItemKey)
        .field("watchPanel", &DemoRewards::watchPanel)
        .field("watchCarKey", &DemoRewards::watchCarKey)
        .field("offer", &DemoRewards::offer)
        .field("reward", &DemoRewards::reward)
        .field("reportEvery", &DemoRewards::reportEvery);
}

void DemoRewards::Start() {
    if (coinPanel) {
        auto item = GDEDataExtensions::TryGetCustom<GDEItemData>(coinItemKey);
        // The callback holds its own copy of the key and looks the record up again when it runs,
        // so it depends on neither this object nor the record fetched here.
        const std::string key = coinItemKey;
        coinPanel->SetUnlockData("Coin", !item->isunlcok(), item->money(), [key] {
            GDEDataExtensions::TryGetCustom<GDEItemData>(key)->setIsunlcok(true);
            engine::Debug::Log("Demo: " + key + " unlocked with coins");
        });
    }
    if (watchPanel) {
        auto car = GDEDataExtensions::TryGetCustom<GDECarData>(watchCarKey);
        const std::string key = watchCarKey;
        watchPanel->SetUnlockData(*car, [key] {
            GDEDataExtensions::TryGetCustom<GDECarData>(key)->setIsunlcok(true);
            engine::Debug::Log("Demo: " + key + " unlocked with a video");
        });
    }
    if (offer) {
        // The offer gets every car key in the data, whether or not the car is unlocked.
        std::vector<std::shared_ptr<GDECarData>> cars;
        for (const std::string& key : GDEDataExtensions::GetKeysList<GDECarData>()) {
            cars.push_back(GDEDataExtensions::TryGetCustom<GDECarData>(key));
        }
        offer->SetDatas(cars);
    }
    Report();
}

void DemoRewards::Update() {
    const float delta = engine::Time::deltaTime();
    sinceStart_ += delta;
    sinceReport_ += delta;
    if (sinceReport_ >= reportEvery) {
        sinceReport_ = 0;
        Report();
    }
    // Level n, counted from 0, is due at levelsFrom + n * levelEvery: with 2 and 3 that is 2, 5
    // and 8 s. The size check also guards the indexing below. At most one level completes per
    // frame.
    if (levelsReported_ >= levelIds.size() ||
        sinceStart_ < levelsFrom + levelEvery * static_cast<float>(levelsReported_)) {
        return;
    }
    // The count advances even when no handler exists, so a level is never tried twice.
    const std::string id = levelIds[levelsReported_++];
    engine::Debug::Log("Demo: level " + id + " completed");
    if (RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance()) {
        handler->CompleteLevel(id, [id] { engine::Debug::Log("Demo: the win screen of " + id + " goes on"); });
    }
}

void DemoRewards::Report() const {
    const int coins = Main::Sington()->GetUserData()->money();
    std::string watch = "no watch-ad button";
    if (reward) {
        // The text widget is optional; without it, or while it is empty, the waiting message
        // leaves out the minutes.
        const std::string minutes = reward->text ? reward->text->text() : "";
        if (!reward->wait) {
            watch = "watch-ad offered";
        } else {
            watch = minutes.empty() ? "watch-ad waiting" : fmt::format("watch-ad waiting, {} minutes shown", minutes);
        }
    }
    engine::Debug::Log(fmt::format("Demo: {} coins, {}, daily bonus {}", coins, watch,
                                   DailyBonusCtrl::IsGot() ? "claimed today" : "not claimed today"));
}

} // namespace parkgame
