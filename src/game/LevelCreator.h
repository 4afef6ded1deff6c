#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace parkgame {

// A designer's shuffler of a level template: keeps `number` missions and one finish at random, and
// moves the start point onto one of the missions left over.
class LevelCreator : public engine::Behaviour {
    ENGINE_COMPONENT(LevelCreator, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> missionlist;
    std::vector<engine::Ref<engine::GameObject>> finallist;
    engine::Ref<engine::Transform> startpoint;
    int number = 4;

    static void Describe(engine::TypeBuilder<LevelCreator>& t);

    void CreartLevel();
};

} // namespace parkgame
