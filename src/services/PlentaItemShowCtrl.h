#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Decides when an element is created whether it may be seen: by chance, then by a saved schedule of how
// many creations in a row stay hidden before one shows. A hidden element is shrunk to nothing.
class PlentaItemShowCtrl : public engine::Behaviour {
    ENGINE_COMPONENT(PlentaItemShowCtrl, engine::Behaviour)
public:
    float showChangce = 1;
    std::vector<int> showCount;
    std::string saveKey = "Ad";

    static void Describe(engine::TypeBuilder<PlentaItemShowCtrl>& t);

    // Whether an element created now shows, given the chance drawn; advances the saved schedule.
    bool DrawShow(float draw);

    void Awake() override;
};

} // namespace parkgame
