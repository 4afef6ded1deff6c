#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A cleaning area: its children are litter or snow pieces tagged "Garbage". Each piece the brush
// removes counts it down; at 0 it reports the mission done ("BusPeopleGoInOver") and goes.
class ClearMission : public engine::Behaviour {
    ENGINE_COMPONENT(ClearMission, engine::Behaviour)
public:
    // Pieces still to remove before the area is done.
    int number = 11;

    static void Describe(engine::TypeBuilder<ClearMission>& t);

    // One piece removed. Once the area is done it hears no more: two pieces cleared in the same step
    // report the mission once.
    void SubOne();
    bool done() const { return done_; }

private:
    bool done_ = false;
};

} // namespace parkgame
