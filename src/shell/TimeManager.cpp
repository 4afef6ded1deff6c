/*
 * Keeps game time at a wanted scale, or at 0 while at least one object holds a lock. The static
 * calls only change the wanted scale and the lock list, apart from an unlocked setScale, which
 * writes to the engine at once. Update then brings the engine into line each frame, so a freeze or
 * its end takes effect there.
 */
#include "src/shell/TimeManager.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"

namespace parkgame {

// Worked out from the locks, not read from the engine, so it already answers 0 before Update has
// applied a new lock.
float TimeManager::scale() {
    TimeManager* manager = GetInstance();
    return manager->lockTimeFreezeItems.empty() ? manager->preTimeScale : 0.0f;
}

// Under a lock the value is only remembered: setScale(2) while frozen leaves time at 0, and Update
// applies the 2 once the list is empty.
void TimeManager::setScale(float value) {
    TimeManager* manager = GetInstance();
    manager->preTimeScale = value;
    if (manager->lockTimeFreezeItems.empty() && engine::Time::timeScale() != value) {
        engine::Time::setTimeScale(value);
    }
}

// A wanted scale of 0 counts as frozen too, even without a lock.
bool TimeManager::IsTimeFreeze() {
    return scale() <= 0.001f;
}

void TimeManager::FreezeTime(engine::GameObject* item) {
    GetInstance()->AddLockTimeFreezeItem(item);
}

// Uses the instance only if there is one: without a manager there is no lock to drop, and none
// should be created for it.
void TimeManager::UnFreezeTime(engine::GameObject* item) {
    if (TimeManager* manager = UnSafeInstance()) {
        manager->RemoveLockTimeFreezeItem(item);
    }
}

TimeManager* TimeManager::GetInstance() {
    if (instance) {
        return instance.get();
    }
    std::lock_guard lock(instanceLock);
    std::vector<TimeManager*> found = engine::Objects::FindObjectsOfType<TimeManager>();
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i == 0) {
            instance = found[0];
        } else {
            engine::Object::Destroy(found[i]->gameObject());
        }
    }
    if (!instance) {
        auto object = engine::GameObject::Create("TimeManager");
        instance = object->AddComponent<TimeManager>();
        instance->Init();
    }
    return instance.get();
}

// An object holds at most one lock. Two freezes by the same object are therefore undone by a
// single unfreeze.
void TimeManager::AddLockTimeFreezeItem(engine::GameObject* item) {
    engine::Ref<engine::GameObject> handle(item);
    auto same = [&handle](const engine::Ref<engine::GameObject>& each) { return each.SameAs(handle); };
    if (std::none_of(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(), same)) {
        lockTimeFreezeItems.push_back(handle);
    }
}

void TimeManager::RemoveLockTimeFreezeItem(engine::GameObject* item) {
    engine::Ref<engine::GameObject> handle(item);
    auto found = std::find_if(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(),
                              [&handle](const engine::Ref<engine::GameObject>& each) { return each.SameAs(handle); });
    if (found != lockTimeFreezeItems.end()) {
        lockTimeFreezeItems.erase(found);
    }
}

void TimeManager::Awake() {
    if (instance && instance.get() != this) {
        // Destruction may not be immediate, so the mark keeps this duplicate's Update from writing
        // the time scale meanwhile.
        willDestroy = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!instance) {
        instance = this;
        Init();
    }
    if (dontDestroyOnLoad) {
        engine::Object::DontDestroyOnLoad(instance->transform()->root()->gameObject());
    }
}

// Runs its body once per manager, however often it is called, so a later call can't overwrite the
// wanted scale with a frozen 0.
void TimeManager::Init() {
    if (initialised) {
        return;
    }
    initialised = true;
    preTimeScale = engine::Time::timeScale();
    gameObject()->setName("TimeManager");
}

void TimeManager::Update() {
    if (willDestroy) {
        return;
    }
    if (lockTimeFreezeItems.empty()) {
        float wanted = preTimeScale;
        if (engine::Time::timeScale() != wanted) {
            engine::Time::setTimeScale(wanted);
            engine::Debug::Log("Fix TimeSale :" + engine::text::FormatFloat(wanted));
        }
        return;
    }
    // Objects destroyed while holding a lock are dropped after this, so if the last one goes now,
    // time resumes at the next Update.
    engine::Time::setTimeScale(0);
    // One pass that keeps the order and never skips the entry after a dropped one.
    std::erase_if(lockTimeFreezeItems, [](const engine::Ref<engine::GameObject>& item) { return !item; });
}

} // namespace parkgame
