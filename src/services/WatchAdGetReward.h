#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/services/SDKComponent.h"

namespace parkgame {

// A button that offers a rewarded video for a reward a number of times, then makes the player wait. The
// count and the wait are kept in the preferences under the keyword, so that they survive a restart and
// every button of the keyword shares them at once.
class WatchAdGetReward : public SDKComponent {
    ENGINE_COMPONENT(WatchAdGetReward, SDKComponent)
public:
    static constexpr std::string_view kCanWatch = "CanWatch";
    static constexpr std::string_view kLastReTime = "LastReTime";
    static constexpr std::string_view kCanWatchTimes = "CanWatchTimes";
    // A second completion within this time gives no second reward.
    static constexpr float kDoubleRewardGuard = 0.5f;

    std::string analyticsKeyWord;
    std::string keyWord;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> waitAdButton;
    engine::Ref<engine::Button> noAdButton;
    engine::Ref<engine::Text> text;
    int watchTimes = 3;
    float waitTime = 600;
    bool nowAdState = false;
    bool wait = false;
    // The end of the wait, in seconds since 1970 (UTC).
    double lastTime = 0;
    float keepTime = 0;
    engine::Event<> OnReward;
    bool autoAddWatchAdButtonEffect = true;

    static void Describe(engine::TypeBuilder<WatchAdGetReward>& t);

    // The clock of the wait: seconds since 1970 (UTC), so that no change of the local date or of summer
    // time moves it.
    static double Now();
    // The minutes shown for `secondsLeft`: the smallest whole number not below a sixtieth of it.
    static std::string MinutesLeftText(double secondsLeft);
    static void ToggleButton(engine::Button* button, bool active);

    void OnWatchVideo();
    void OnRewardAdCompleted() override;
    void FreshButtonState();

    void Start() override;
    void Update() override;

private:
    // The keys of the keyword, built again only when the keyword changes (they are read every frame).
    const std::string& Key(std::string_view suffix);
    // Reads the stored wait; a stored end that the clock has gone back before, or none at all, starts
    // the wait again from now, stored.
    void ReadWaitState(double now);
    void StoreWaitEnd(double end);
    void AddButtonEffect(engine::Button* button, bool animate);

    std::string keysOf_;
    std::string canWatchKey_;
    std::string lastReTimeKey_;
    std::string canWatchTimesKey_;
};

} // namespace parkgame
