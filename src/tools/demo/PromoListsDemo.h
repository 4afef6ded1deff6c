#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// The game-lists demo: logs what the more-games window and the paged panel do while a script plays them
// (the window opening, its video item, its tabs, the pages of other games up to the end, the paged list's
// flicks and idle turns, the closes); "M" mutes the window's video item; the run ends once the panel has
// closed.
class PromoListsDemo : public engine::Behaviour {
    ENGINE_COMPONENT(PromoListsDemo, engine::Behaviour)
public:
    void Start() override;
    void Update() override;

private:
    void WatchWindow();
    void WatchPanel();
    void WatchVideo(engine::GameObject& window);

    bool listsReported_ = false;
    bool windowSeen_ = false;
    int tab_ = -1;
    int otherGames_ = 0;
    bool allLoaded_ = false;
    bool videoPlays_ = false;
    bool videoMuted_ = false;
    bool panelSeen_ = false;
    int page_ = 0;
    bool touchedSincePage_ = false;
};

} // namespace parkgame
