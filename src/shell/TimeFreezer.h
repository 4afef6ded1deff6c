#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// One freeze of game time: while enabled it holds a lock on the time manager, when its switch says
// so or the active scene's name holds one of its keywords (compared in upper case).
class TimeFreezer : public engine::Behaviour {
    ENGINE_COMPONENT(TimeFreezer, engine::Behaviour)
public:
    bool alwaysFreeze = false;
    bool alwaysUnFreeze = false;
    std::vector<std::string> freezeTimeSceneKeywords;

    static void Describe(engine::TypeBuilder<TimeFreezer>& t);

    void FreezeTime();
    void UnFreezeTime();
    static void FreezeTime(engine::GameObject* item);
    static void UnFreezeTime(engine::GameObject* item);
    void CheckFreezeTime();
    void CheckUnFreezeTime();
    bool CheckSceneKeywords() const;

    void OnEnable() override { CheckFreezeTime(); }
    void OnDisable() override { CheckUnFreezeTime(); }
};

} // namespace parkgame
