/*
 * Switches the screen's sleep timeout as the application gains or loses focus, pauses, resumes or
 * quits. The first instance to start becomes `_instance` and is kept across scene loads. The event
 * handlers go through the two Set methods, each of which does nothing when its own flag is off,
 * and then log the result.
 */
#include "src/shell/ScreenSleepManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"

namespace parkgame {

void ScreenSleepManager::SetScreenNeverSleep() {
    if (disableScreenSleepWhenFocuson) {
        engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    }
}

void ScreenSleepManager::SetScreenSleepWithSystemSetting() {
    if (enableScreenSlepWhenQuit) {
        engine::Screen::setSleepTimeout(engine::SleepTimeout::SystemSetting);
    }
}

void ScreenSleepManager::Start() {
    // A second instance, such as one from a reloaded scene, removes its whole game object and
    // leaves the timeout alone.
    if (_instance && _instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    SetScreenNeverSleep();
}

void ScreenSleepManager::OnApplicationPause(bool paused) {
    if (paused) {
        SetScreenSleepWithSystemSetting();
    } else {
        SetScreenNeverSleep();
    }
    LogState(std::string("OnApplicationPause ") + (paused ? "True" : "False"));
}

void ScreenSleepManager::OnApplicationFocus(bool focused) {
    if (focused) {
        SetScreenNeverSleep();
    } else {
        SetScreenSleepWithSystemSetting();
    }
    LogState(std::string("OnApplicationFocus ") + (focused ? "True" : "False"));
}

void ScreenSleepManager::OnApplicationQuit() {
    SetScreenSleepWithSystemSetting();
    LogState("OnApplicationQuit");
}

void ScreenSleepManager::Reset() {
    gameObject()->setName("ScreenSleepManager");
}

// Reads the timeout back from Screen, so handlers call this after their change to log the new
// value.
void ScreenSleepManager::LogState(const std::string& event) const {
    engine::Debug::Log(event + " Sleep Time Out " + std::to_string(engine::Screen::sleepTimeout()));
}

} // namespace parkgame
