#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// The exit dialog: quit, close, or more games.
class ExitGame : public engine::Behaviour {
    ENGINE_COMPONENT(ExitGame, engine::Behaviour)
public:
    std::string menuAnalyticsName = "exit page";
    bool moreGamesPublisherPageFlag = false;

    static void Describe(engine::TypeBuilder<ExitGame>& t) {
        t.field("menuAnalyticsName", &ExitGame::menuAnalyticsName)
            .field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag)
            .op("Yes", &ExitGame::Yes)
            .op("No", &ExitGame::No)
            .op("ShowMoreGame", &ExitGame::ShowMoreGame);
    }

    void Yes();
    void No();
    void ShowMoreGame();
    static void QuitGame();
};

} // namespace parkgame
