/*
 * Declares a component that starts scene loads and draws their progress, next to static helpers
 * that need no instance. The display root does double duty: it is the object shown and hidden, and
 * its presence makes asyncFlag() choose background loading. The display helpers accept null, so
 * the text and the image are optional.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/shell/SceneLoadingList.h"
#include "src/ui/DropDownItem.h"

namespace parkgame {

// The development scene switcher, and the scene operations the rest of the game calls.
class SceneLoading : public engine::Behaviour {
    ENGINE_COMPONENT(SceneLoading, engine::Behaviour)
public:
    engine::Ref<engine::Transform> loadingProcessInfoRoot;
    engine::Ref<engine::Text> loadingPercentText;
    engine::Ref<engine::Image> loadingSprite;
    // The load being shown, or null when there is none; Update decides by this alone whether the
    // display is visible.
    std::shared_ptr<engine::AsyncOperation> loadingAsync;
    // Supplies the names for the dropdowns; without it Start leaves them uninitialised and
    // unconnected.
    engine::Ref<SceneLoadingList> sceneListPrefa;
    // Empty entries are allowed and skipped.
    std::vector<engine::Ref<DropDownItem>> changeButton;

    static void Describe(engine::TypeBuilder<SceneLoading>& t);

    static std::string GetCurrentSceneName();
    static void LoadLevel(const std::string& name);
    static void LoadLevel(int buildIndex);
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(const std::string& name);
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(int buildIndex);

    // With a display root set, loads run in the background and show their progress.
    bool asyncFlag() const { return static_cast<bool>(loadingProcessInfoRoot); }
    void LoadScene(DropDownItem* item);
    void LoadScene(const std::string& sceneName);
    void Reload();
    void QuitGame();
    void ApplicationLoadLevel(const std::string& name, bool isAsync);
    void ApplicationLoadLevel(int index, bool isAsync);

    static void SetActive(engine::GameObject* item, bool active);
    // Forwards to the component's game object, so the whole object is switched.
    static void SetActive(engine::Component* item, bool active);
    static void SetFillAmount(engine::Image* image, float amount);
    static void FillInfo(engine::Text* text, const std::string& info);

    void Start() override;
    void Update() override;

private:
    void HoldAndAllowLater(std::shared_ptr<engine::AsyncOperation> load);
};

} // namespace parkgame
