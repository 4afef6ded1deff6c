/*
 * Decides whether a freeze applies and passes it on to TimeManager, which keeps the locks. The
 * component locks with its own game object, so the same object must be given to release it.
 */
#include "src/shell/TimeFreezer.h"

#include "engine/text/Case.h"
#include "src/shell/SceneLoading.h"
#include "src/shell/TimeManager.h"

namespace parkgame {

// The casts choose the overloads without parameters, as the plain names are ambiguous.
void TimeFreezer::Describe(engine::TypeBuilder<TimeFreezer>& t) {
    t.field("alwaysFreeze", &TimeFreezer::alwaysFreeze)
        .field("alwaysUnFreeze", &TimeFreezer::alwaysUnFreeze)
        .field("freezeTimeSceneKeywords", &TimeFreezer::freezeTimeSceneKeywords)
        .op("FreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::FreezeTime))
        .op("UnFreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::UnFreezeTime))
        .op("CheckFreezeTime", &TimeFreezer::CheckFreezeTime)
        .op("CheckUnFreezeTime", &TimeFreezer::CheckUnFreezeTime);
}

void TimeFreezer::FreezeTime() {
    FreezeTime(gameObject());
}
void TimeFreezer::UnFreezeTime() {
    UnFreezeTime(gameObject());
}
void TimeFreezer::FreezeTime(engine::GameObject* item) {
    TimeManager::FreezeTime(item);
}
void TimeFreezer::UnFreezeTime(engine::GameObject* item) {
    TimeManager::UnFreezeTime(item);
}

void TimeFreezer::CheckFreezeTime() {
    if (alwaysFreeze || CheckSceneKeywords()) {
        FreezeTime();
    }
}

// Has its own switch: alwaysFreeze plays no part in the release.
void TimeFreezer::CheckUnFreezeTime() {
    if (alwaysUnFreeze || CheckSceneKeywords()) {
        UnFreezeTime();
    }
}

// True at the first keyword found anywhere in the scene's name: "game" matches "MainGame2", as
// "MAINGAME2" contains "GAME". An empty list matches nothing.
bool TimeFreezer::CheckSceneKeywords() const {
    std::string scene = engine::text::ToUpperInvariant(SceneLoading::GetCurrentSceneName());
    for (const std::string& keyword : freezeTimeSceneKeywords) {
        if (scene.find(engine::text::ToUpperInvariant(keyword)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace parkgame
