#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/DayItem.h"

namespace parkgame {

// The daily bonus window: on each calendar day the next day of a run pays its coins; a missed day or a
// completed run starts again at the first day. Days are the local calendar's days of the year. The
// claim is saved with the coins, when the day's item pays.
class DailyBonusCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(DailyBonusCtrl, engine::Behaviour)
public:
    static constexpr const char* kDailyBouns = "DailyBouns";
    static constexpr const char* kNowDay = "NowDay";

    std::vector<engine::Ref<DayItem>> list;
    std::vector<std::shared_ptr<engine::Sprite>> dayItemIcons;
    std::vector<int> addCoins;
    int days = 5;
    engine::Ref<engine::GameObject> closeButton;
    std::string dayHead = "DAY ";
    engine::Ref<engine::Image> todayImage;
    std::vector<std::shared_ptr<engine::Sprite>> todayImageSprites;
    engine::Ref<engine::Text> todayText;

    static void Describe(engine::TypeBuilder<DailyBonusCtrl>& t);

    // Today's bonus has been claimed.
    static bool IsGot();
    static int Today();

    void ShowWindow();
    void FreashData();
    void FreshDayText();
    void ShowCloseButton();
    void Close();

    void Start() override;

private:
    DayItem* Item(int index) const;
};

} // namespace parkgame
