#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace parkgame {

// The on-screen back button of the menu scenes: it reopens cached panels, else closes the top panel,
// else changes to its back scene; it can hide itself when there is nowhere to go back to.
class MainBackButton : public engine::Behaviour {
    ENGINE_COMPONENT(MainBackButton, engine::Behaviour)
public:
    static constexpr const char* kUnchooseNotification = "SetAllUnchoosed";

    engine::Ref<engine::Button> backButton;
    std::string backSceneName = "Cover";
    float clickMinInterval = 1;
    // Real time of the last accepted press; below 0 before the first.
    float lastClickTime = -1;
    bool checkifNeedItem = false;
    std::vector<engine::Ref<engine::GameObject>> conflitItems;

    static void Describe(engine::TypeBuilder<MainBackButton>& t);

    void OnBackClick();
    static bool OnBackAction(engine::Component* sender, const std::string& backSceneName);
    static bool NeedBackButton(const std::string& backSceneName);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::ListenerId clickListener_ = 0;
};

} // namespace parkgame
