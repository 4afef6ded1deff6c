#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// Lays out copies of an icon template in pages of a grid, with one copy of a page background per page.
class LevelListMaker : public engine::Behaviour {
    ENGINE_COMPONENT(LevelListMaker, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> copyLevel;
    engine::Ref<engine::GameObject> pagebg;
    int tileX = 5;
    int tileY = 2;
    float tileXDistance = 10;
    float tileYDistance = 10;
    float pageDistance = 1280;
    int makeNumber = 30;
    engine::Vector2 positionOffset{0, 0};
    bool useYDir = false;
    bool autoMaker = false;
    bool freashPosition = false;
    std::vector<engine::Ref<engine::GameObject>> list;

    static void Describe(engine::TypeBuilder<LevelListMaker>& t);

    // At least one icon is always made.
    std::vector<engine::Ref<engine::GameObject>>& MakeList(int number);
    int GetPageCountPer() const { return tileX * tileY; }
    int GetLevelPage(int nowlevel) const;
    void FreashPosition();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> CloneUnderParent(const engine::GameObject& original, const std::string& name);
};

} // namespace parkgame
