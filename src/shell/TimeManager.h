#pragma once

#include <mutex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// The only writer of the engine's time scale: a wanted scale and the objects that freeze time.
// While any object freezes time the scale is 0; the wanted scale comes back once the last lock goes.
class TimeManager : public engine::Behaviour {
    ENGINE_COMPONENT(TimeManager, engine::Behaviour)
public:
    float preTimeScale = 1;
    std::vector<engine::Ref<engine::GameObject>> lockTimeFreezeItems;
    bool initialised = false;
    bool willDestroy = false;

    static inline engine::Ref<TimeManager> instance;
    static inline bool dontDestroyOnLoad = true;
    static inline std::mutex instanceLock;

    static float scale();
    static void setScale(float value);
    static bool IsTimeFreeze();
    static void FreezeTime(engine::GameObject* item);
    static void UnFreezeTime(engine::GameObject* item);

    static TimeManager* GetInstance();
    static TimeManager* Instance() { return GetInstance(); }
    static TimeManager* UnSafeInstance() { return instance.get(); }

    int lockTimeFreezeItemsCount() const { return static_cast<int>(lockTimeFreezeItems.size()); }
    bool WillBeDestroyed() const { return willDestroy; }
    void AddLockTimeFreezeItem(engine::GameObject* item);
    void RemoveLockTimeFreezeItem(engine::GameObject* item);

    void Awake() override;
    virtual void Init();
    void Update() override;
};

} // namespace parkgame
