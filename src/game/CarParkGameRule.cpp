/*
 * Runs one level from building to result. Start builds the level, places the car and counts the
 * missions; then Update runs the clock while hub notifications lock and unlock the car, lower the
 * mission count and ask for the win. Switching between driving and cleaning is a chain of delayed
 * steps that holds both car and clock until its last step. isFail and isWin are shared end flags:
 * whichever is set first shuts out the other.
 */
#include "src/game/CarParkGameRule.h"
#include "src/game/RideTriger.h"

#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "packages/audiomanager/AudioManager.h"
#include "packages/eventhub/EventHub.h"
#include "packages/tween/Tweens.h"
#include "src/game/CarParkUICtrl.h"
#include "src/game/ClearMission.h"
#include "src/game/GDECarData.h"
#include "src/game/GDEDataExtensions.h"
#include "src/game/Main.h"
#include "src/game/PartyBus.h"
#include "src/game/RideTriger.h"
#include "src/game/SmoothFollow.h"
#include "src/game/SnowClearer.h"
#include "src/game/SweeperAnimatCtrl.h"
#include "src/game/TrafficCtrlCenter.h"
#include "src/services/RatemeLevelHandler.h"
#include "src/services/SDKManager.h"
#include "src/shell/Loading.h"
#include "src/shell/TimeManager.h"
#include "src/ui/MessageBox.h"
#include "src/ui/UITween.h"

namespace parkgame {

namespace {

// Start registers this object under these names, and Describe has an op of the same name for each,
// so a rename must be made in both places and at the sender.
const char* const kObserved[] = {"ParkComplete", "BusPeopleGoInOver", "MissionComplete", "RideCar", "UnRideCar"};

std::string TimeNow() {
    return engine::text::FormatFloat(engine::Time::time());
}

} // namespace

// The ops include the methods that Invoke names by string, such as PlayGameMusic, ShowTip1 and the
// ChangeStep and HideStep chains. Renaming one of them means changing the string at its Invoke
// call as well.
void CarParkGameRule::Describe(engine::TypeBuilder<CarParkGameRule>& t) {
    t.field("followCamera", &CarParkGameRule::followCamera)
        .field("trafficCtrlCenter", &CarParkGameRule::trafficCtrlCenter)
        .field("userCar", &CarParkGameRule::userCar)
        .field("cameraList", &CarParkGameRule::cameraList)
        .field("uiCtrl", &CarParkGameRule::uiCtrl)
        .field("nowCameraIndex", &CarParkGameRule::nowCameraIndex)
        .field("time", &CarParkGameRule::time)
        .field("level", &CarParkGameRule::level)
        .field("isFail", &CarParkGameRule::isFail)
        .field("isWin", &CarParkGameRule::isWin)
        .field("missionCount", &CarParkGameRule::missionCount)
        .field("finalPoint", &CarParkGameRule::finalPoint)
        .field("player", &CarParkGameRule::player)
        .field("EditorLevel", &CarParkGameRule::EditorLevel)
        .field("useTime", &CarParkGameRule::useTime)
        .field("delayTimeScale", &CarParkGameRule::delayTimeScale)
        .op("ParkComplete", &CarParkGameRule::ParkComplete)
        .op("BusPeopleGoInOver", &CarParkGameRule::BusPeopleGoInOver)
        .op("MissionComplete", &CarParkGameRule::MissionComplete)
        .op("RideCar", &CarParkGameRule::RideCar)
        .op("UnRideCar", &CarParkGameRule::UnRideCar)
        .op("ChangeStep1", &CarParkGameRule::ChangeStep1)
        .op("ChangeStep2", &CarParkGameRule::ChangeStep2)
        .op("ChangeStep3", &CarParkGameRule::ChangeStep3)
        .op("HideStep1", &CarParkGameRule::HideStep1)
        .op("HideStep2", &CarParkGameRule::HideStep2)
        .op("ShowPause", &CarParkGameRule::ShowPause)
        .op("HidePause", &CarParkGameRule::HidePause)
        .op("CameraNextChange", &CarParkGameRule::CameraNextChange)
        .op("ChangeMusic", &CarParkGameRule::ChangeMusic)
        .op("OnMenu", &CarParkGameRule::OnMenu)
        .op("OnLevelSelect", &CarParkGameRule::OnLevelSelect)
        .op("OnReset", &CarParkGameRule::OnReset)
        .op("OnSkipLevel", &CarParkGameRule::OnSkipLevel)
        .op("OnNextLevel", &CarParkGameRule::OnNextLevel)
        .op("AddLevelId", &CarParkGameRule::AddLevelId)
        .op("ShowTip1", &CarParkGameRule::ShowTip1)
        .op("ShowTip2", &CarParkGameRule::ShowTip2)
        .op("ShowTip2_2", &CarParkGameRule::ShowTip2_2)
        .op("CheckShowTip2", &CarParkGameRule::CheckShowTip2)
        .op("ShowTip3", &CarParkGameRule::ShowTip3)
        .op("PlayGameMusic", &CarParkGameRule::PlayGameMusic);
}

// The cache is not compared with level, so whoever changes level must clear it, as BuildLevel
// does. BuildLevel and ShowWinUI use the result without a null check: a played level needs a
// record.
std::shared_ptr<GDELevelDataData> CarParkGameRule::levelData() {
    if (!GDEDataExtensions::IsNullOrEmpty(_levelData)) {
        return _levelData;
    }
    _levelData = Main::Sington()->GetNowLevelData(level);
    return _levelData;
}

void CarParkGameRule::Awake() {
    RequestInterstitial();
}

// The order matters: BuildLevel comes before PlaceCar and the mission count, so that a start
// point, mission points and final point brought by the level template can be found by name or tag.
void CarParkGameRule::Start() {
    SelectListedCamera();
    eventhub::EventHub* hub = eventhub::EventHub::Default();
    for (const char* name : kObserved) {
        hub->AddObserver(this, name);
    }
    Invoke("PlayGameMusic", 0.1f);
    BuildLevel();
    PlaceCar();
    missionCount = static_cast<int>(engine::GameObject::FindGameObjectsWithTag("MissionPoint").size());
    // Looked up while still active, then hidden. The kept reference lets BusPeopleGoInOver show it
    // when the last mission is done.
    finalPoint = engine::GameObject::FindWithTag("FinalPoint");
    if (finalPoint) {
        finalPoint->SetActive(false);
    }
    engine::Debug::Log("Level " + std::to_string(level) + " : " + std::to_string(missionCount) + " missions, " +
                       engine::text::FormatFloat(time) + " s");
    if (level == 1) {
        Invoke("ShowTip1", 2);
    }
}

void CarParkGameRule::BuildLevel() {
    if (EditorLevel) {
        // Editor mode uses the scene as it stands: no level is loaded, and Update counts the time
        // up from 1 instead of down to a failure.
        time = 1;
        return;
    }
    int nowlevel = Main::Sington()->GetUserData()->nowlevel();
    level = nowlevel;
    // A record cached for the previous value of level would give the wrong times and rewards.
    _levelData = nullptr;
    engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Level/Level" + std::to_string(nowlevel)));
    std::shared_ptr<GDELevelDataData> data = levelData();
    time = data->Time();
    if (uiCtrl) {
        // The thresholds go in reverse order: the HUD's first star gets g3st, while ShowWinUI
        // pairs g3st with "Star3".
        uiCtrl->InitTime(data->Time(), data->g3st(), data->g2st(), data->g1st());
    }
}

// Puts the player's chosen car where the "CarStartPoint" marker stands and points cleaner, camera
// and traffic at it. Without a marker no car is made and userCar keeps its scene value.
void CarParkGameRule::PlaceCar() {
    engine::Ref<engine::GameObject> start = engine::GameObject::Find("CarStartPoint");
    if (!start) {
        return;
    }
    auto car = engine::Resources::Load<engine::Template>("Bus/" + Main::Sington()->GetUserData()->nowcar());
    engine::Ref<engine::GameObject> placed =
        engine::Object::Instantiate(car, start->transform()->position(), start->transform()->rotation());
    if (placed) {
        userCar = placed->GetComponent<carcontroller::CarController>();
        carSnowClearer = placed->GetComponent<SnowClearer>();
        if (carSnowClearer) {
            // The cleaner learns its rule before its first toggle, and starts switched off because
            // a level begins in driving mode.
            carSnowClearer->gameRule = this;
            carSnowClearer->ToggleClearer(false);
        }
        if (followCamera) {
            followCamera->target = placed->transform();
        }
        // A scene without a traffic centre of its own takes its level's.
        if (!trafficCtrlCenter) {
            trafficCtrlCenter = engine::Objects::FindObjectOfType<TrafficCtrlCenter>();
        }
        if (trafficCtrlCenter) {
            trafficCtrlCenter->playerTarget = placed->transform();
        }
    }
    // The marker has done its work once its position and rotation are read; it goes even if no car
    // could be placed.
    engine::Object::Destroy(start.get());
}

void CarParkGameRule::SelectCamera(const std::string& name) {
    if (followCamera) {
        followCamera->ChangeCameraByName(name);
    }
}

// Brings back the player's own camera choice, for example after the fixed "Camera2" view of a mode
// change. An index outside the list leaves the camera as it is.
void CarParkGameRule::SelectListedCamera() {
    if (nowCameraIndex >= 0 && nowCameraIndex < static_cast<int>(cameraList.size())) {
        SelectCamera(cameraList[static_cast<std::size_t>(nowCameraIndex)]);
    }
}

PartyBus* CarParkGameRule::carPartyBus() const {
    return userCar ? userCar->GetComponent<PartyBus>() : nullptr;
}

bool CarParkGameRule::CleanerOpen() const {
    return carSnowClearer && carSnowClearer->inOpen;
}

// Counts down while useTime is set and the level is not won; a mode change clears useTime, so its
// animations cost the player no time.
void CarParkGameRule::Update() {
    if (EditorLevel) {
        time += engine::Time::deltaTime();
    } else if (time > 0 && useTime && !isWin) {
        time -= engine::Time::deltaTime();
    }
    // The last step can overshoot, for example from 0.01 to -0.006, hence a test for zero or less
    // rather than equality.
    if (time > 0 || isFail || isWin || EditorLevel) {
        return;
    }
    // Set at once, so the time-out below runs a single time and MissionComplete refuses a win
    // during the second before the fail panel opens.
    isFail = true;
    engine::Debug::Log("Time Out! Level " + std::to_string(level) + " failed");
    if (uiCtrl) {
        uiCtrl->ShowInfo("Time Out!");
    }
    audiomanager::AudioManager::PlaySound("TimeOut");
    AfterRealTime(1, [this] { ShowFail(); });
}

// Freezes the game behind the panel; the scale returns to 1 when a panel button leaves through
// LoadThroughLoading.
void CarParkGameRule::ShowFail() {
    RequestInterstitial();
    TimeManager::setScale(0);
    if (uiCtrl) {
        uiCtrl->OpenFail();
    }
}

// Both ride notifications carry their trigger under the key "RideCar", the one for getting out as
// well. A payload of another type gives null, which is logged here and makes the callers return
// without a change.
RideTriger* CarParkGameRule::RideTrigerOf(const eventhub::Notification& notification) const {
    auto* trigger = dynamic_cast<RideTriger*>(notification.Get("RideCar").As<engine::Ref<engine::Object>>().get());
    if (trigger == nullptr) {
        engine::Debug::LogError("CarParkGameRule: \"" + notification.name + "\" without its ride trigger is ignored",
                                this);
    }
    return trigger;
}

// Moves camera and traffic to the same target together. The target may be null, when a trigger has
// no car.
void CarParkGameRule::FollowRide(engine::Transform* target, const std::string& preset) {
    if (followCamera) {
        followCamera->target = target;
    }
    // Traffic stops and starts around whatever the player moves now.
    if (trafficCtrlCenter) {
        trafficCtrlCenter->playerTarget = target;
    }
    SelectCamera(preset);
}

// The walking player is hidden, not destroyed, because UnRideCar places and shows the same object
// again. userCar is not changed by riding.
void CarParkGameRule::RideCar(const eventhub::Notification& notification) {
    RideTriger* trigger = RideTrigerOf(notification);
    if (trigger == nullptr) {
        return;
    }
    if (player) {
        player->SetActive(false);
    }
    engine::Debug::Log("Ride " + (trigger->car ? trigger->car->name() : std::string("nothing")));
    FollowRide(trigger->car ? trigger->car->transform() : nullptr, "Camera2");
}

void CarParkGameRule::UnRideCar(const eventhub::Notification& notification) {
    RideTriger* trigger = RideTrigerOf(notification);
    if (trigger == nullptr || !player) {
        return;
    }
    const engine::Vector3 place = trigger->transform()->position();
    // Moved while still hidden, so the player does not show up for a moment at the place where the
    // ride began.
    player->transform()->setPosition(place);
    player->SetActive(true);
    engine::Debug::Log("Get out of " + (trigger->car ? trigger->car->name() : std::string("the car")) + " at (" +
                       std::to_string(std::lround(place.x)) + ", " + std::to_string(std::lround(place.z)) + ")");
    FollowRide(player->transform(), "Camera1");
}

// Holds the car while passengers board; BusPeopleGoInOver releases it. Until then the pause, the
// camera button and the mode toggle are blocked too, since they test canDrive.
void CarParkGameRule::ParkComplete(const eventhub::Notification&) {
    engine::Debug::Log("Park Complete : missions left " + std::to_string(missionCount));
    SelectCamera("Camera2");
    SetCarCanDrive(false);
}

// Ends one mission. With two missions the first call leaves 1, and the second reaches 0 and shows
// the final point.
void CarParkGameRule::BusPeopleGoInOver(const eventhub::Notification&) {
    SetCarCanDrive(true);
    --missionCount;
    engine::Debug::Log("Mission done : missions left " + std::to_string(missionCount));
    if (missionCount == 0 && finalPoint) {
        finalPoint->SetActive(true);
    }
    // Level 1 gives its tip after the last mission whatever the cleaner's state; other levels look
    // a second later whether the cleaner is open with its area done.
    if (level != 1) {
        AfterRealTime(1, [this] { CheckShowTip2(); });
    } else if (missionCount == 0) {
        Invoke("ShowTip2", 1);
    }
}

void CarParkGameRule::CheckShowTip2() {
    ClearMission* area = carSnowClearer ? carSnowClearer->currentMission.get() : nullptr;
    // No current area counts as done, just like an area with nothing left in it.
    const bool missionNull = area == nullptr || area->number <= 0;
    std::string line =
        "Clear One : " + std::to_string(missionCount) + " is Mission Null : " + (missionNull ? "True" : "False");
    if (area != nullptr) {
        line += area->gameObject()->name() + " Left Number : " + std::to_string(area->number);
    }
    engine::Debug::Log(line);
    if (CleanerOpen() && missionNull) {
        ShowTip2();
    }
}

// Can run twice for one win. With the cleaner open, the first call just starts closing it and
// returns; HideStep2 calls again about 2 s later through changeModeCallBack, and that call finds
// the cleaner closed and sets isWin. The clock stands still in between, so the level cannot time
// out while the cleaner closes.
void CarParkGameRule::MissionComplete(const eventhub::Notification&) {
    const std::string cleaner = carSnowClearer ? carSnowClearer->gameObject()->name() + " (SnowClearer)" : "null";
    engine::Debug::Log("Mission Complete : " + cleaner + " --> Time : " + TimeNow());
    // A level lost to the clock stays lost, even when the finish is reached before the fail panel.
    if (isFail || isWin) {
        return;
    }
    // The cleaner closes first; the win follows when it has.
    if (CleanerOpen()) {
        ChangeCleanerMode();
        return;
    }
    // Stops the countdown in Update, so the stars and time bonus worked out 2 s later use the time
    // left at this moment.
    isWin = true;
    // With 0 the game freezes at once. After a cleaner close the value is 2, so the scene keeps
    // moving until about when ShowWinUI opens the panel.
    if (delayTimeScale <= 0) {
        FrezzedTimeScale();
    } else {
        AfterRealTime(delayTimeScale, [this] { FrezzedTimeScale(); });
    }
    audiomanager::AudioManager::StopAllPlaylists();
    audiomanager::AudioManager::PlaySound("LevelComplete");
    AfterRealTime(2, [this] { ShowWinUI(); });
}

void CarParkGameRule::FrezzedTimeScale() {
    TimeManager::setScale(0);
}

// Stores the win as a callback and flips the HUD toggle rather than calling ChangeMode directly,
// which keeps the toggle's state in step with the mode. The callback stays pending until a mode
// change reaches its last step.
void CarParkGameRule::ChangeCleanerMode() {
    delayTimeScale = 2;
    changeModeCallBack = [this](const eventhub::Notification& notification) { MissionComplete(notification); };
    if (uiCtrl && uiCtrl->modeToggle) {
        uiCtrl->modeToggle->setIsOn(!uiCtrl->modeToggle->isOn());
    }
}

// Takes the car and the clock away and starts the chain whose last step gives both back. Opening
// runs ChangeStep1 to ChangeStep3 in 1 + 1 + 2.5 = 4.5 s; closing runs HideStep1 and HideStep2 in
// 1 + 1 = 2 s.
void CarParkGameRule::ChangeMode(bool isclear) {
    engine::Debug::Log(std::string("Change Mode : ") + (isclear ? "True" : "False") + " -> Time " + TimeNow());
    SelectCamera("Camera2");
    SetCarCanDrive(false);
    useTime = false;
    if (carSnowClearer) {
        carSnowClearer->ToggleClearer(isclear);
    }
    UITween::HideTween("ChangeMode");
    if (userCar && userCar->rigidbody() != nullptr) {
        // The car may still be rolling when control is taken away; clearing its velocity stops it
        // for the animation.
        userCar->rigidbody()->setVelocity(engine::Vector3(0, 0, 0));
    }
    Invoke(isclear ? "ChangeStep1" : "HideStep1", 1);
}

void CarParkGameRule::ChangeStep1() {
    UITween::ShowTween("SweeperDown");
    Invoke("ChangeStep2", 1);
}

void CarParkGameRule::ChangeStep2() {
    if (PartyBus* bus = carPartyBus(); bus != nullptr && bus->sweeperanimate) {
        bus->sweeperanimate->isOpen = true;
    }
    Invoke("ChangeStep3", 2.5f);
}

// Undoes the holds ChangeMode set: player's camera, driving, the "ChangeMode" tween and the clock.
// A new exit from the chain has to restore the same four.
void CarParkGameRule::ChangeStep3() {
    SelectListedCamera();
    if (PartyBus* bus = carPartyBus()) {
        bus->ChangeMode(true);
    }
    SetCarCanDrive(true);
    UITween::ShowTween("ChangeMode");
    useTime = true;
    CheckChangeModeCallBack();
}

void CarParkGameRule::HideStep1() {
    UITween::HideTween("SweeperDown");
    if (PartyBus* bus = carPartyBus(); bus != nullptr && bus->sweeperanimate) {
        bus->sweeperanimate->isOpen = false;
    }
    Invoke("HideStep2", 1);
}

// The closing counterpart of ChangeStep3, with the same four things restored.
void CarParkGameRule::HideStep2() {
    SelectListedCamera();
    if (PartyBus* bus = carPartyBus()) {
        bus->ChangeMode(false);
    }
    SetCarCanDrive(true);
    UITween::ShowTween("ChangeMode");
    useTime = true;
    if (level == 1 && missionCount == 0) {
        Invoke("ShowTip3", 1);
    }
    // Comes last because a pending win may end the level here, and it should find the switch
    // finished.
    CheckChangeModeCallBack();
}

// Runs a pending callback once; ordinary mode changes have none and pass straight through.
void CarParkGameRule::CheckChangeModeCallBack() {
    if (!changeModeCallBack) {
        return;
    }
    auto callBack = std::move(changeModeCallBack);
    // Cleared before the call, so a callback that stores a new one does not have it wiped
    // afterwards. The explicit null is needed because a moved-from std::function has no specified
    // content.
    changeModeCallBack = nullptr;
    callBack(eventhub::Notification{});
}

// Rates the win by the time left, pays the reward and queues the panel's animations. With 42.7 s
// left and thresholds 10, 30 and 50 there are 2 stars; if the best so far was 1 and a star pays
// 100, the player gets 100 + 42 = 142 coins.
void CarParkGameRule::ShowWinUI() {
    RequestInterstitial();
    if (uiCtrl) {
        uiCtrl->OpenWin();
    }
    // The HUD plays tweens named "Star1" to "Star3" as the clock passes its thresholds, so they
    // are reset before the earned stars are shown.
    for (const char* name : {"winOver", "Star1", "Star2", "Star3"}) {
        UITween::SetTweenHide(name);
    }
    std::shared_ptr<GDELevelDataData> data = levelData();
    const float t = time;
    int stars = 0;
    float delay = 1;
    for (auto [threshold, tweenName] :
         {std::pair{data->g1st(), "Star1"}, std::pair{data->g2st(), "Star2"}, std::pair{data->g3st(), "Star3"}}) {
        // Strictly more than the threshold: exactly 30 s left does not earn a star set at 30.
        if (t > threshold) {
            ++stars;
            delay += 0.3f;
            UITween::ShowTween(tweenName);
        }
    }
    int newStars = 0;
    int starBonus = 0;
    // Pays just for stars beyond the record's best, so replaying a level with the same result
    // gives no star bonus.
    if (stars > data->nowStars()) {
        newStars = stars - data->nowStars();
        starBonus = data->money() * newStars;
        data->setNowStars(stars);
    }
    Main* main = Main::Sington();
    main->SetNextLevelUnlock();
    // One coin for each whole second left, paid on replays too.
    int timeBonus = engine::Math::Truncate(t);
    if (uiCtrl) {
        uiCtrl->SetWinInfo(starBonus, timeBonus,
                           "x" + std::to_string(newStars) + "    x" + std::to_string(data->money()),
                           "x" + std::to_string(timeBonus) + "s    x1");
    }
    auto user = main->GetUserData();
    // Credited before ShowNewCarOffer reads the balance, so the offer counts this win's coins.
    user->setMoney(user->money() + starBonus + timeBonus);
    engine::Debug::Log("Level " + std::to_string(level) + " won : " + std::to_string(stars) + " stars, " +
                       std::to_string(starBonus + timeBonus) + " coins");
    // The delay grows with the stars: 1 s for none, about 1.9 s for three.
    AfterRealTime(delay, [] { UITween::ShowTween("winOver"); });
    ShowNewCarOffer(delay);
    UITween::HideTween("RateOver");
    // The id is copied into the callback as text, so the report does not read the rule's level
    // later.
    AfterRealTime(delay + 0.5f, [levelId = std::to_string(level)] {
        ReportToRateme(levelId, [] { UITween::ShowTween("RateOver"); });
    });
}

// The callback is passed on to the handler, or run at once when there is none, so what the caller
// shows next does not depend on having a handler.
void CarParkGameRule::ReportToRateme(const std::string& levelId, std::function<void()> done) {
    RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
    if (handler == nullptr) {
        // Already reported by GetInstance; the win screen goes on without a prompt.
        done();
        return;
    }
    handler->CompleteLevel(levelId, std::move(done));
}

// Stops at the first locked car the player can pay for, so one win shows at most one offer. A
// price equal to the balance counts as affordable.
void CarParkGameRule::ShowNewCarOffer(float delay) const {
    int money = Main::Sington()->GetUserData()->money();
    for (const std::string& key : GDEDataExtensions::GetKeysList<GDECarData>()) {
        auto car = GDEDataExtensions::TryGetCustom<GDECarData>(key);
        if (car && !car->isunlcok() && car->money() <= money) {
            AfterRealTime(delay, [] { UITween::ShowTween("ToBuyNewCar"); });
            return;
        }
    }
}

// Refused while the car is held, so boarding and mode changes cannot be interrupted by a pause.
void CarParkGameRule::ShowPause() {
    // A won or lost level keeps its own panel: closing a pause would unfreeze it.
    if (!CarCanDrive() || isWin || isFail) {
        return;
    }
    RequestInterstitial();
    TimeManager::setScale(0);
    if (uiCtrl) {
        uiCtrl->OpenPause();
    }
}

void CarParkGameRule::HidePause() {
    TimeManager::setScale(1);
    if (uiCtrl) {
        uiCtrl->ClosePause();
    }
}

void CarParkGameRule::CameraNextChange() {
    if (!CarCanDrive() || cameraList.empty()) {
        return;
    }
    // Wraps at the end: with three cameras, index 2 goes to 0.
    nowCameraIndex = nowCameraIndex + 1 >= static_cast<int>(cameraList.size()) ? 0 : nowCameraIndex + 1;
    SelectListedCamera();
}

void CarParkGameRule::ChangeMusic() {
    audiomanager::AudioManager::PlayNextPlaylistClip();
}

void CarParkGameRule::OnMenu() {
    LoadThroughLoading("Cover");
}

void CarParkGameRule::OnLevelSelect() {
    LoadThroughLoading("Garage");
}

// Reloading the scene runs Start again, which builds whatever level the user data names then.
void CarParkGameRule::OnReset() {
    LoadThroughLoading(engine::SceneManager::GetActiveScene().name());
}

// The stored level has to be raised before OnReset, because the reloaded scene reads it in
// BuildLevel.
void CarParkGameRule::OnSkipLevel() {
    Main* main = Main::Sington();
    main->SetNextLevelUnlock();
    auto user = main->GetUserData();
    user->setNowlevel(user->nowlevel() + 1);
    OnReset();
}

void CarParkGameRule::OnNextLevel() {
    Main* main = Main::Sington();
    // After the last level there is nothing to advance to, so the stored level stays and the cover
    // opens.
    if (main->IsLastLevel()) {
        Loading::LoadScene("Cover", "Loading");
        return;
    }
    auto user = main->GetUserData();
    user->setNowlevel(user->nowlevel() + 1);
    Loading::LoadScene("Garage", "Loading");
}

// Sends a random id through the rating report in place of a real level, and shows a closable
// message when the report calls back.
void CarParkGameRule::AddLevelId() {
    const int id = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ReportToRateme(std::to_string(id), [] {
        MessageBox::ShowTip("Show Button", "OK", [] {
            if (MessageBox* box = MessageBox::Instance()) {
                box->CloseMessageBox();
            }
        });
    });
}

void CarParkGameRule::ShowTip1() {
    CreateTip("Tip1");
}

// Method numbers and template names differ: ShowTip2 makes "Tip3", ShowTip2_2 makes "Tip2" and
// ShowTip3 makes "Tip4".
void CarParkGameRule::ShowTip2() {
    CreateTip("Tip3");
}

void CarParkGameRule::ShowTip2_2() {
    CreateTip("Tip2");
}

void CarParkGameRule::ShowTip3() {
    CreateTip("Tip4");
}

void CarParkGameRule::PlayGameMusic() {
    audiomanager::AudioManager::StartPlaylist("InGame");
}

// False without a car, which also disables the pause and camera buttons in such a scene.
bool CarParkGameRule::CarCanDrive() const {
    return userCar && userCar->canDrive;
}

void CarParkGameRule::SetCarCanDrive(bool can) {
    if (userCar) {
        userCar->canDrive = can;
    }
}

void CarParkGameRule::RequestInterstitial() const {
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
}

// For delays that must run out even with the time scale at 0, as when MissionComplete freezes the
// game before ShowWinUI is due.
void CarParkGameRule::AfterRealTime(float seconds, std::function<void()> call) const {
    // The rule as target: a call still due when the scene goes is dropped with it.
    tween::DelayedCall(seconds, std::move(call)).SetTarget(this);
}

void CarParkGameRule::CreateTip(const std::string& name) {
    engine::Object::Instantiate(engine::Resources::Load<engine::Template>(name));
}

// Pause, fail and win leave the time scale at 0; it is set back first so that the next scene does
// not start frozen.
void CarParkGameRule::LoadThroughLoading(const std::string& scene) {
    TimeManager::setScale(1);
    Loading::LoadScene(scene, "Loading");
}

} // namespace parkgame
