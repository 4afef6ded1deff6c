/*
 * Each button handler logs its tap first and then acts: Yes quits the application, while the other
 * two destroy the dialog's object. Logging comes first so that the tap is counted before the
 * dialog or the application goes away.
 */
#include "src/shell/ExitGame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "src/services/AnalyticsEvent.h"
#include "src/services/MoreGameButton.h"

namespace parkgame {

void ExitGame::Start() {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
}

void ExitGame::Yes() {
    LogButtonClickEvent("exit");
    QuitGame();
}

void ExitGame::No() {
    LogButtonClickEvent("close");
    engine::Object::Destroy(gameObject());
}

void ExitGame::ShowMoreGame() {
    LogButtonClickEvent("moregames");
    MoreGameButton::OpenMoreGames(moreGamesPublisherPageFlag, dialogType, "");
    engine::Object::Destroy(gameObject());
}

void ExitGame::LogButtonClickEvent(const std::string& buttonType) {
    // With the default menu name, "close" gives "exit page close tap times {0}".
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

void ExitGame::QuitGame() {
    engine::Debug::Log("ExitGame.QuitGame -> Application.Quit()");
    engine::Application::Quit();
}

} // namespace parkgame
