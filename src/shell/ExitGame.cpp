#include "src/shell/ExitGame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"

namespace parkgame {

void ExitGame::Yes() {
    QuitGame();
}

void ExitGame::No() {
    engine::Object::Destroy(gameObject());
}

void ExitGame::ShowMoreGame() {
    engine::Object::Destroy(gameObject());
}

void ExitGame::QuitGame() {
    engine::Debug::Log("ExitGame.QuitGame -> Application.Quit()");
    engine::Application::Quit();
}

} // namespace parkgame
