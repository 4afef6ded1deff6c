#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "src/services/MoreGameDialogType.h"

namespace parkgame {

// The exit dialog: quit, close, or more games. Counts its openings and the taps of its buttons.
class ExitGame : public engine::Behaviour {
    ENGINE_COMPONENT(ExitGame, engine::Behaviour)
public:
    std::string menuAnalyticsName = "exit page";
    bool moreGamesPublisherPageFlag = false;
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

    static void Describe(engine::TypeBuilder<ExitGame>& t) {
        t.field("menuAnalyticsName", &ExitGame::menuAnalyticsName)
            .field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag)
            .field("dialogType", &ExitGame::dialogType)
            .op("Yes", &ExitGame::Yes)
            .op("No", &ExitGame::No)
            .op("ShowMoreGame", &ExitGame::ShowMoreGame)
            .op("LogButtonClickEvent", &ExitGame::LogButtonClickEvent);
    }

    void Yes();
    void No();
    void ShowMoreGame();
    // Counts a tap of the button named by the word ("exit", "close", "moregames").
    void LogButtonClickEvent(const std::string& buttonType);
    static void QuitGame();

    void Start() override;
};

} // namespace parkgame
