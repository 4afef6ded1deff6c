#pragma once

#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace parkgame {

// A placeholder behaviour of an animator state; entering the state does nothing.
class Usedddd : public engine::StateMachineBehaviour {
    ENGINE_STATE_MACHINE_BEHAVIOUR(Usedddd)
public:
    std::string DDDD;

    static void Describe(engine::RecordBuilder<Usedddd>& t) { t.field("DDDD", &Usedddd::DDDD); }
};

} // namespace parkgame
