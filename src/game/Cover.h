#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// The title screen: opens the game data, leads to help and, through the loading scene, to the garage.
class Cover : public engine::Behaviour {
    ENGINE_COMPONENT(Cover, engine::Behaviour)
public:
    bool isSettingOpen = false;

    static void Describe(engine::TypeBuilder<Cover>& t);

    void OnSetting();
    void OnCloseSetting();
    void OnHelp();
    void OnPlayer();

    void Start() override;
};

} // namespace parkgame
