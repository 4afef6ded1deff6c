#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "packages/carcontroller/CarController.h"
#include "packages/eventhub/Notification.h"
#include "src/game/GDELevelDataData.h"

namespace parkgame {

class CarParkUICtrl;
class PartyBus;
class SmoothFollow;
class SnowClearer;
class TrafficCtrlCenter;

// The level rule of the play scene: builds the chosen level, places the player's car, counts the
// missions, runs the countdown and ends the level in a win or a time-out.
class CarParkGameRule : public engine::Behaviour {
    ENGINE_COMPONENT(CarParkGameRule, engine::Behaviour)
public:
    engine::Ref<SmoothFollow> followCamera;
    engine::Ref<carcontroller::CarController> userCar;
    engine::Ref<SnowClearer> carSnowClearer;
    std::vector<std::string> cameraList;
    engine::Ref<CarParkUICtrl> uiCtrl;
    int nowCameraIndex = 0;
    float time = 100;
    int level = 1;
    bool isFail = false;
    bool isWin = false;
    int missionCount = 0;
    engine::Ref<engine::GameObject> finalPoint;
    bool EditorLevel = false;
    engine::Ref<TrafficCtrlCenter> trafficCtrlCenter;
    bool useTime = true;
    std::shared_ptr<GDELevelDataData> _levelData;
    std::function<void(const eventhub::Notification&)> changeModeCallBack;
    float delayTimeScale = 0;

    static void Describe(engine::TypeBuilder<CarParkGameRule>& t);

    // The level's record, fetched again while the cached one is missing.
    std::shared_ptr<GDELevelDataData> levelData();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Observers of the event hub.
    void ParkComplete(const eventhub::Notification& notification);
    void BusPeopleGoInOver(const eventhub::Notification& notification);
    void MissionComplete(const eventhub::Notification& notification);

    // The staged switch between driving and cleaning.
    void ChangeCleanerMode();
    void ChangeMode(bool isclear);
    void ChangeStep1();
    void ChangeStep2();
    void ChangeStep3();
    void HideStep1();
    void HideStep2();
    void CheckChangeModeCallBack();

    void ShowFail();
    void FrezzedTimeScale();
    void ShowWinUI();

    // Buttons of the HUD and its panels.
    void ShowPause();
    void HidePause();
    void CameraNextChange();
    void ChangeMusic();
    void OnMenu();
    void OnLevelSelect();
    void OnReset();
    void OnSkipLevel();
    void OnNextLevel();

    // Tips: "Tip1" at the start of level 1, "Tip2" from the cleaner, "Tip3" and "Tip4" as the
    // last mission and the cleaner close.
    void ShowTip1();
    void ShowTip2();
    void ShowTip2_2();
    void ShowTip3();
    // Tip3 once the cleaner is open and its area is done.
    void CheckShowTip2();

private:
    void PlayGameMusic();
    void BuildLevel();
    void PlaceCar();
    void SelectCamera(const std::string& name);
    void SelectListedCamera();
    PartyBus* carPartyBus() const;
    bool CleanerOpen() const;
    bool CarCanDrive() const;
    void SetCarCanDrive(bool can);
    void RequestInterstitial() const;
    void AfterRealTime(float seconds, std::function<void()> call) const;
    static void CreateTip(const std::string& name);
    static void LoadThroughLoading(const std::string& scene);
    void ShowNewCarOffer(float delay) const;
};

} // namespace parkgame
