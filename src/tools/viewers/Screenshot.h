#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace parkgame {

// The development scenes' screenshot tool, kept across scene changes: hides chosen objects for one
// frame and captures the screen without them, named after the scene and the local time.
class Screenshot : public engine::Behaviour {
    ENGINE_COMPONENT(Screenshot, engine::Behaviour)
public:
    static inline engine::Ref<Screenshot> instance;
    std::vector<engine::Ref<engine::GameObject>> disableGameObject;
    std::vector<bool> disableGameObjectPreState;

    static void Describe(engine::TypeBuilder<Screenshot>& t);

    void Reset() override;
    void Start() override;
    void Init();
    // Hides the listed objects, writes the picture at the end of the frame, then shows them again.
    engine::Coroutine GetScreenShot();

    static std::string FolderSeparatedStr();
    // The scene name followed by the local year-month-day-hour-minute-second.
    static std::string GetFileName();
    static std::string GetSceneName();
    static std::string GetPreFileLocation();
    static void SaveFileLocationHistroy(std::string targetLocation);

private:
    // A path in the folder that no file has yet: later captures of the same second get "-1", "-2".
    static std::string FreePath();
    static void Capture();
};

} // namespace parkgame
