#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// The promotion demo: starts the cross-promotion manager and logs each step it reaches (the flag, the
// promoted list, the candidates per kind, the loaded resources); "I" adds an impression of every promoted
// game and "C" a click on the first, and once both have reached the server the run ends.
class PromoDemo : public engine::Behaviour {
    ENGINE_COMPONENT(PromoDemo, engine::Behaviour)
public:
    void Start() override;
    void Update() override;

private:
    void Report(int step, const std::string& text);
    bool AllResourcesLoaded(int& count) const;

    int reached_ = 0;
    bool impressionsAdded_ = false;
    bool clickAdded_ = false;
};

} // namespace parkgame
