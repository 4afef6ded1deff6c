#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace parkgame {

// The star panel of the message box: any star opens the game's rate page; two further buttons stand for
// never and maybe later. Each choice closes the prompt and the box.
class StarHandler : public engine::Behaviour {
    ENGINE_COMPONENT(StarHandler, engine::Behaviour)
public:
    std::string menuAnalyticsName = "rating";
    // Its children are the stars, in order, each with a StarButton and an image.
    engine::Ref<engine::GameObject> StarRoot;
    std::shared_ptr<engine::Sprite> SelectedSprite;
    std::shared_ptr<engine::Sprite> UnselectedSprite;

    static void Describe(engine::TypeBuilder<StarHandler>& t);

    void StarClicked();
    void NeverClicked();
    void MaybeClicked();
    void HoverStar(int id);
    void HoverExitStar(int id);
    void LogButtonClickEvent(const std::string& word);

    void OnEnable() override;
    void Start() override;

private:
    void ShowStars(int id, const std::shared_ptr<engine::Sprite>& sprite);
    static void CloseAll();
};

} // namespace parkgame
