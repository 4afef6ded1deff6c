/*
 * Shows the rule's state on the HUD and opens and closes its panels. The rule passes in the
 * level's times through InitTime, and from then on Update reads the clock and the car's speed from
 * the rule every frame. In the other direction the mode toggle goes through ChangeMode, which
 * passes it to the rule while the car may drive. Panels combine an active flag with a named tween,
 * and the controls shown follow a stored preference.
 */
#include "src/game/CarParkUICtrl.h"

#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "packages/tween/Tweens.h"
#include "src/game/CarParkGameRule.h"
#include "src/game/CtrlChoose.h"
#include "src/ui/UITween.h"

namespace parkgame {

namespace {

// Pads to at least two digits: 7 gives "07", while 100 stays "100".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

void CarParkUICtrl::Describe(engine::TypeBuilder<CarParkUICtrl>& t) {
    t.field("gameRule", &CarParkUICtrl::gameRule)
        .field("gameTimeText", &CarParkUICtrl::gameTimeText)
        .field("carSpeedText", &CarParkUICtrl::carSpeedText)
        .field("infoText", &CarParkUICtrl::infoText)
        .field("pause", &CarParkUICtrl::pause)
        .field("win", &CarParkUICtrl::win)
        .field("fail", &CarParkUICtrl::fail)
        .field("starBonue", &CarParkUICtrl::starBonue)
        .field("timeBonus", &CarParkUICtrl::timeBonus)
        .field("totalBonus", &CarParkUICtrl::totalBonus)
        .field("starInfo", &CarParkUICtrl::starInfo)
        .field("timeInfo", &CarParkUICtrl::timeInfo)
        .field("blackmask", &CarParkUICtrl::blackmask)
        .field("ctrls", &CarParkUICtrl::ctrls)
        .field("windows", &CarParkUICtrl::windows)
        .field("modeToggle", &CarParkUICtrl::modeToggle)
        .field("stars", &CarParkUICtrl::stars)
        .field("starsAnchoredLength", &CarParkUICtrl::starsAnchoredLength)
        .field("starsDark", &CarParkUICtrl::starsDark)
        .field("timeBar", &CarParkUICtrl::timeBar)
        .op("ChangeMode", &CarParkUICtrl::ChangeMode);
}

// Drops fractions: 125.9 s is 2 minutes and 5.9 s, shown as "02:05". A negative time, which the
// clock's last step can leave, reads as zero.
std::string CarParkUICtrl::TimeText(float time) {
    if (time < 0) {
        return "00:00";
    }
    int minutes = engine::Math::Truncate(time / 60);
    int seconds = engine::Math::Truncate(time - 60.0f * static_cast<float>(minutes));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void CarParkUICtrl::Start() {
    if (blackmask) {
        engine::Object::Destroy(blackmask.get(), 0.5f);
    }
    FreashCtrl();
}

void CarParkUICtrl::Update() {
    FreashTime();
    FreashSpeed();
}

// Switches the layouts off before turning on the chosen one, so two are not shown together. A
// stored choice outside the list leaves none on.
void CarParkUICtrl::FreashCtrl() {
    for (const auto& panel : ctrls) {
        Show(panel, false);
    }
    int chosen = engine::Prefs::GetInt(CtrlChoose::kCtrlType, 0);
    if (chosen >= 0 && chosen < static_cast<int>(ctrls.size())) {
        Show(ctrls[static_cast<std::size_t>(chosen)], true);
    }
}

// Places the star marks along the time bar in proportion: a threshold of 30 in a 120 s level with
// a length of 400 lands at 100. A total of zero leaves them where they are, which avoids a
// division by zero.
void CarParkUICtrl::InitTime(float totaltime, float star1time, float star2time, float star3time) {
    totalTime = totaltime;
    star1Time = star1time;
    star2Time = star2time;
    star3Time = star3time;
    const float thresholds[] = {star1time, star2time, star3time};
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i) {
        if (stars[i] && totaltime > 0) {
            stars[i]->setAnchoredPosition(engine::Vector2(thresholds[i] / totaltime * starsAnchoredLength, 0));
        }
    }
}

void CarParkUICtrl::FreashTime() {
    if (!gameRule) {
        return;
    }
    const float time = gameRule->time;
    if (gameTimeText) {
        gameTimeText->setText(TimeText(time));
    }
    if (timeBar) {
        // A level without a limit (editor mode) shows an empty bar.
        timeBar->setFillAmount(totalTime > 0 ? time / totalTime : 0);
    }
    const float thresholds[] = {star1Time, star2Time, star3Time};
    for (std::size_t i = 0; i < 3; ++i) {
        // The flag is a one-shot: it drops when the time first falls below the threshold, so the
        // star's tween starts once and not again on each later frame. starsDark needs three
        // entries, while the size of stars is checked in InitTime.
        if (starsDark[i] && time < thresholds[i]) {
            starsDark[i] = false;
            UITween::ShowTween("Star" + std::to_string(i + 1));
        }
    }
}

void CarParkUICtrl::FreashSpeed() {
    if (!gameRule || !gameRule->userCar || !carSpeedText) {
        return;
    }
    carSpeedText->setText(std::to_string(engine::Math::Truncate(gameRule->userCar->speed())) + "KM/H");
}

void CarParkUICtrl::ShowInfo(const std::string& info) {
    if (infoText) {
        infoText->setText(info);
    }
    UITween::ShowTween("ShowInfo");
}

void CarParkUICtrl::OpenFail() {
    Show(fail, true);
    UITween::ShowTween("Fail");
}

void CarParkUICtrl::OpenWin() {
    Show(win, true);
    UITween::ShowTween("win");
}

void CarParkUICtrl::OpenPause() {
    Show(pause, true);
    UITween::ShowTween("Pause");
    // A ClosePause less than a second ago still has its delayed hide waiting, which would switch
    // off the panel just reopened.
    tween::KillById(kClosePause);
}

void CarParkUICtrl::ClosePause() {
    // Reads the preference again, so a control type changed during the pause takes effect on
    // return.
    FreashCtrl();
    UITween::HideTween("Pause");
    engine::Ref<engine::GameObject> panel = pause;
    // The panel stays active for a second so its hide tween can be seen. The callback holds its
    // own reference to the panel, and the id lets OpenPause cancel it.
    tween::DelayedCall(1, [panel] { Show(panel, false); }).SetId(kClosePause).SetTarget(this);
}

// The total is added up here from the two bonuses and matches the sum ShowWinUI credits. Labels
// the scene leaves out are skipped.
void CarParkUICtrl::SetWinInfo(int starB, int timeB, const std::string& starsinfoB, const std::string& timeinfoB) {
    const std::pair<engine::Ref<engine::Text>, std::string> lines[] = {{starBonue, std::to_string(starB)},
                                                                       {timeBonus, std::to_string(timeB)},
                                                                       {totalBonus, std::to_string(starB + timeB)},
                                                                       {starInfo, starsinfoB},
                                                                       {timeInfo, timeinfoB}};
    for (const auto& [text, value] : lines) {
        if (text) {
            text->setText(value);
        }
    }
}

// The rule clears canDrive as soon as a switch starts, so a second toggle during the animation is
// ignored and two step chains cannot overlap.
void CarParkUICtrl::ChangeMode(bool isOn) {
    if (!gameRule || !gameRule->userCar || !gameRule->userCar->canDrive) {
        return;
    }
    Show(windows, isOn);
    gameRule->ChangeMode(isOn);
}

void CarParkUICtrl::Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) {
        panel->SetActive(shown);
    }
}

} // namespace parkgame
