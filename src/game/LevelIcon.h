#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace parkgame {

// One level's button in level selection: its number, lock and earned stars; a click on an unlocked
// level plays it.
class LevelIcon : public engine::Behaviour {
    ENGINE_COMPONENT(LevelIcon, engine::Behaviour)
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> lockimage;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Image> star;
    bool hideDarkStar = true;
    std::shared_ptr<engine::Sprite> lightStar;
    std::shared_ptr<engine::Sprite> darkStar;
    int level = 0;
    int starCount = 0;
    bool islock = false;

    static void Describe(engine::TypeBuilder<LevelIcon>& t);

    void SetLock();
    void SetUnLock();
    void OnClick();
};

} // namespace parkgame
