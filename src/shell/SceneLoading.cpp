/*
 * Changes scenes on request and shows the progress of background loads. Requests from the
 * dropdowns, LoadScene and Reload meet in ApplicationLoadLevel, which either loads directly or
 * hands an async operation to HoldAndAllowLater. That operation is kept in `loadingAsync`, which
 * Update polls to fill or hide the display. The static LoadLevel and LoadLevelAsync go straight to
 * the scene manager and leave `loadingAsync` untouched, so their loads do not appear in the
 * display.
 */
#include "src/shell/SceneLoading.h"

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"

namespace parkgame {

// LoadScene has two overloads, so the cast is needed to pick the one that takes a name.
void SceneLoading::Describe(engine::TypeBuilder<SceneLoading>& t) {
    t.field("loadingProcessInfoRoot", &SceneLoading::loadingProcessInfoRoot)
        .field("loadingPercentText", &SceneLoading::loadingPercentText)
        .field("loadingSprite", &SceneLoading::loadingSprite)
        .field("sceneListPrefa", &SceneLoading::sceneListPrefa)
        .field("changeButton", &SceneLoading::changeButton)
        .op("LoadScene", static_cast<void (SceneLoading::*)(const std::string&)>(&SceneLoading::LoadScene))
        .op("Reload", &SceneLoading::Reload)
        .op("QuitGame", &SceneLoading::QuitGame);
}

std::string SceneLoading::GetCurrentSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

void SceneLoading::LoadLevel(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}
void SceneLoading::LoadLevel(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
}

std::shared_ptr<engine::AsyncOperation> SceneLoading::LoadLevelAsync(const std::string& name) {
    return engine::SceneManager::LoadSceneAsync(name);
}

std::shared_ptr<engine::AsyncOperation> SceneLoading::LoadLevelAsync(int buildIndex) {
    return engine::SceneManager::LoadSceneAsync(buildIndex);
}

void SceneLoading::Start() {
    if (sceneListPrefa) {
        std::string active = GetCurrentSceneName();
        for (const engine::Ref<DropDownItem>& item : changeButton) {
            if (!item) {
                continue;
            }
            // Init runs before the listener is added, so a value change made during Init cannot
            // start a load through it.
            item->Init(sceneListPrefa->sceneList, active);
            // The listener holds a Ref and tests it, so a dropdown that outlives this component
            // does not call into a destroyed object.
            engine::Ref<SceneLoading> self(this);
            item->ValueChangeEvent.AddListener([self](DropDownItem* changed) {
                if (self) {
                    self->LoadScene(changed);
                }
            });
        }
    }
    SetFillAmount(loadingSprite.get(), 0);
}

void SceneLoading::LoadScene(DropDownItem* item) {
    if (item != nullptr) {
        LoadScene(item->Value());
    }
}

// An empty name falls back to the scene with build index 0.
void SceneLoading::LoadScene(const std::string& sceneName) {
    if (sceneName.empty()) {
        ApplicationLoadLevel(0, asyncFlag());
        return;
    }
    ApplicationLoadLevel(sceneName, asyncFlag());
}

void SceneLoading::Reload() {
    ApplicationLoadLevel(GetCurrentSceneName(), asyncFlag());
}

void SceneLoading::QuitGame() {
    engine::Application::Quit();
}

namespace {
// The parts are joined without separators: name "Menu" with async on gives "ApplicationLoadLevel
// -> nameMenu -> isAsyncTrue Time " and then the time.
std::string LoadLog(const std::string& what, bool isAsync) {
    return "ApplicationLoadLevel -> " + what + " -> isAsync" + (isAsync ? "True" : "False") + " Time " +
           engine::text::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup()));
}
} // namespace

void SceneLoading::ApplicationLoadLevel(const std::string& name, bool isAsync) {
    engine::Debug::LogError(LoadLog("name" + name, isAsync));
    if (isAsync) {
        HoldAndAllowLater(engine::SceneManager::LoadSceneAsync(name));
        return;
    }
    // Drops an earlier background load, so Update does not go on showing its progress during this
    // direct one.
    loadingAsync.reset();
    engine::SceneManager::LoadScene(name);
}

void SceneLoading::ApplicationLoadLevel(int index, bool isAsync) {
    engine::Debug::LogError(LoadLog("index" + std::to_string(index), isAsync));
    if (isAsync) {
        HoldAndAllowLater(engine::SceneManager::LoadSceneAsync(index));
        return;
    }
    loadingAsync.reset();
    engine::SceneManager::LoadScene(index);
}

// Keeps the load from activating its scene until one second has passed, so even a quick load
// leaves the display up for a while. A null load just clears `loadingAsync`, and Update then hides
// the display.
void SceneLoading::HoldAndAllowLater(std::shared_ptr<engine::AsyncOperation> load) {
    loadingAsync = std::move(load);
    if (!loadingAsync) {
        return;
    }
    loadingAsync->setAllowSceneActivation(false);
    // The delayed call gets a weak pointer, so it does not keep alive a load that `loadingAsync`
    // has since dropped or replaced; lock() then yields null if nobody else owns it.
    std::weak_ptr<engine::AsyncOperation> held = loadingAsync;
    tween::DelayedCall(
        1,
        [held] {
            if (auto load = held.lock()) {
                load->setAllowSceneActivation(true);
            }
        },
        true);
}

void SceneLoading::SetActive(engine::GameObject* item, bool active) {
    // Update calls this every frame, so an object already in the wanted state is skipped.
    if (item != nullptr && item->activeSelf() != active) {
        item->SetActive(active);
    }
}

void SceneLoading::SetActive(engine::Component* item, bool active) {
    if (item != nullptr) {
        SetActive(item->gameObject(), active);
    }
}

void SceneLoading::SetFillAmount(engine::Image* image, float amount) {
    if (image != nullptr) {
        image->setFillAmount(amount);
    }
}

void SceneLoading::FillInfo(engine::Text* text, const std::string& info) {
    if (text != nullptr) {
        text->setText(info);
    }
}

// Without a display root there is nothing to show, and asyncFlag() is false as well.
void SceneLoading::Update() {
    if (!loadingProcessInfoRoot) {
        return;
    }
    if (loadingAsync) {
        float progress = loadingAsync->progress();
        SetFillAmount(loadingSprite.get(), progress);
        // A progress of 0.5 is scaled to 50 before the percent sign is added.
        FillInfo(loadingPercentText.get(), engine::text::FormatFixed(progress * 100, 2) + "%");
        SetActive(loadingProcessInfoRoot.get(), true);
        return;
    }
    SetFillAmount(loadingSprite.get(), 0);
    FillInfo(loadingPercentText.get(), "");
    SetActive(loadingProcessInfoRoot.get(), false);
}

} // namespace parkgame
