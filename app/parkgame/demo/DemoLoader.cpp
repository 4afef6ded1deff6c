/*
 * Instantiates a template when the scene starts, then runs a coroutine that loads the next scene
 * in the background, holds it for a while and lets it activate.
 */
#include "app/parkgame/demo/DemoLoader.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace parkgame {

void DemoLoader::Start() {
    auto instance = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(templatePath));
    if (instance) {
        engine::Debug::Log("Demo: instantiated " + instance->name() + " with " +
                           std::to_string(instance->transform()->childCount()) + " child(ren)");
    }
    StartCoroutine(LoadNext());
}

engine::Coroutine DemoLoader::LoadNext() {
    auto operation = engine::SceneManager::LoadSceneAsync(nextScene);
    if (!operation) {
        co_return;
    }
    // Activation must be held back before the first wait, or the scene could switch as soon as it
    // is loaded.
    operation->setAllowSceneActivation(false);
    // While activation is held, 0.9 is the mark for a finished load, so waiting for 1 here would
    // not end.
    while (operation->progress() < 0.9f) {
        engine::Debug::Log(fmt::format("Demo: loading {} {:.0f}%", nextScene, operation->progress() * 100));
        co_await engine::NextFrame{};
    }
    engine::Debug::Log(fmt::format("Demo: {} held at {:.0f}%", nextScene, operation->progress() * 100));
    co_await engine::WaitForSeconds(holdSeconds);
    engine::Debug::Log("Demo: activating " + nextScene);
    operation->setAllowSceneActivation(true);
    co_await operation;
}

} // namespace parkgame
