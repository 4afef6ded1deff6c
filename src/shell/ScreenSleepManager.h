#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// Keeps the screen awake while the game has focus, and gives it back to the system setting when the
// game pauses, loses focus or quits.
class ScreenSleepManager : public engine::Behaviour {
    ENGINE_COMPONENT(ScreenSleepManager, engine::Behaviour)
public:
    bool disableScreenSleepWhenFocuson = true;
    bool enableScreenSlepWhenQuit = true;
    static inline engine::Ref<ScreenSleepManager> _instance;

    static void Describe(engine::TypeBuilder<ScreenSleepManager>& t) {
        t.field("disableScreenSleepWhenFocuson", &ScreenSleepManager::disableScreenSleepWhenFocuson)
            .field("enableScreenSlepWhenQuit", &ScreenSleepManager::enableScreenSlepWhenQuit)
            .op("SetScreenNeverSleep", &ScreenSleepManager::SetScreenNeverSleep)
            .op("SetScreenSleepWithSystemSetting", &ScreenSleepManager::SetScreenSleepWithSystemSetting);
    }

    void SetScreenNeverSleep();
    void SetScreenSleepWithSystemSetting();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void Reset() override;

private:
    void LogState(const std::string& event) const;
};

} // namespace parkgame
