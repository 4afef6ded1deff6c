/*
 * Logs the active scene's name on start, then schedules Quit through Invoke, using the name
 * Describe registers it under.
 */
#include "src/tools/demo/DemoFinisher.h"

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"

namespace parkgame {

void DemoFinisher::Start() {
    engine::Debug::Log("Demo: reached scene " + engine::SceneManager::GetActiveScene().name());
    Invoke("Quit", quitAfter);
}

void DemoFinisher::Quit() {
    engine::Debug::Log("Demo: done");
    engine::Application::Quit();
}

} // namespace parkgame
