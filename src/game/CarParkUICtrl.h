/*
 * Declares the play screen's controller: it gathers the texts, panels, control objects and time
 * limits that its methods work on. Start and Update are called by the engine, while the other
 * public methods let callers set the limits, refresh single readouts and open or close panels.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace parkgame {

// A forward declaration is enough because this header names the class only as the argument of a
// Ref.
class CarParkGameRule;

// The play scene's HUD: time, star thresholds, speed, the chosen control panel and the pause, win
// and fail panels.
class CarParkUICtrl : public engine::Behaviour {
    ENGINE_COMPONENT(CarParkUICtrl, engine::Behaviour)
public:
    // The text equals the name of the ClosePause method, so check the uses of this constant before
    // renaming that method.
    static constexpr const char* kClosePause = "ClosePause";

    engine::Ref<CarParkGameRule> gameRule;
    engine::Ref<engine::Text> gameTimeText;
    engine::Ref<engine::Text> carSpeedText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::GameObject> pause;
    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::GameObject> fail;
    engine::Ref<engine::Text> starBonue;
    engine::Ref<engine::Text> timeBonus;
    engine::Ref<engine::Text> totalBonus;
    engine::Ref<engine::Text> starInfo;
    engine::Ref<engine::Text> timeInfo;
    engine::Ref<engine::GameObject> blackmask;
    std::vector<engine::Ref<engine::GameObject>> ctrls;
    engine::Ref<engine::GameObject> windows;
    engine::Ref<engine::Toggle> modeToggle;
    std::vector<engine::Ref<engine::RectTransform>> stars;
    float starsAnchoredLength = 170;
    // The braces start all three flags as false. The array has a fixed length while stars can hold
    // any number of entries, so an index that fits one may not fit the other.
    std::array<bool, 3> starsDark{};
    engine::Ref<engine::Image> timeBar;
    float totalTime = 0;
    float star1Time = 0;
    float star2Time = 0;
    float star3Time = 0;

    static void Describe(engine::TypeBuilder<CarParkUICtrl>& t);

    // "mm:ss" of a time left; a time below zero reads 00:00.
    static std::string TimeText(float time);

    void Start() override;
    void Update() override;

    void FreashCtrl();
    // All four parameters are floats, so swapped arguments still compile; keep the order total,
    // star 1, star 2, star 3.
    void InitTime(float totaltime, float star1time, float star2time, float star3time);
    void FreashTime();
    void FreashSpeed();
    void ShowInfo(const std::string& info);
    void OpenFail();
    void OpenWin();
    void OpenPause();
    void ClosePause();
    void SetWinInfo(int starB, int timeB, const std::string& starsinfoB, const std::string& timeinfoB);
    // The mode toggle's change event.
    void ChangeMode(bool isOn);

private:
    static void Show(const engine::Ref<engine::GameObject>& panel, bool shown);
};

} // namespace parkgame
