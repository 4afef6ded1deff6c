#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/game/UnlockAllItems_Cars.h"
#include "src/game/UnlockTypePanel.h"
#include "src/services/WatchAdGetReward.h"

namespace parkgame {

// The rewards demo: sets up its unlock panels and offer as the garage would, reports completed level ids
// to the rate-me prompt one after the other, and every so often logs the coins and the watch-ad state.
class DemoRewards : public engine::Behaviour {
    ENGINE_COMPONENT(DemoRewards, engine::Behaviour)
public:
    std::vector<std::string> levelIds;
    float levelsFrom = 30;
    float levelEvery = 1;
    engine::Ref<UnlockTypePanel> coinPanel;
    std::string coinItemKey;
    engine::Ref<UnlockTypePanel> watchPanel;
    std::string watchCarKey;
    engine::Ref<UnlockAllItems_Cars> offer;
    engine::Ref<WatchAdGetReward> reward;
    float reportEvery = 5;

    static void Describe(engine::TypeBuilder<DemoRewards>& t);

    void Start() override;
    void Update() override;

private:
    void Report() const;

    float sinceReport_ = 0;
    float sinceStart_ = 0;
    std::size_t levelsReported_ = 0;
};

} // namespace parkgame
