#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/GDELevelDataData.h"
#include "src/game/GDEUserDataData.h"

namespace parkgame {

// The data singleton: the player's record and the level records, kept across scene changes.
class Main : public engine::Behaviour {
    ENGINE_COMPONENT(Main, engine::Behaviour)
public:
    static inline engine::Ref<Main> _mainSington;

    // The one instance: the one in the loaded scenes, else a new object "Main" that survives scene
    // changes.
    static Main* Sington();
    static std::string GetLevelDataKey(int levelIndex);

    void Awake() override;

    // The cached user record, fetched again while it does not exist.
    std::shared_ptr<GDEUserDataData> GetUserData();
    // A new record of the level; an empty-key record when there is no such level.
    std::shared_ptr<GDELevelDataData> GetNowLevelData(int levelIndex);
    std::shared_ptr<GDELevelDataData> GetNextLevelData();
    bool IsLastLevel();
    void SetNextLevelUnlock();
    // True only when a next level exists and is still locked.
    bool CanShowSkipLevelButton();

private:
    int NextLevelIndex();
    bool NextLevelIsLocked();

    std::shared_ptr<GDEUserDataData> _userData;
};

} // namespace parkgame
