#pragma once

#include "engine/anim/StateMachineBehaviour.h"

namespace parkgame {

// A placeholder behaviour of an animator state, without fields or behaviour.
class asdasd : public engine::StateMachineBehaviour {
    ENGINE_STATE_MACHINE_BEHAVIOUR(asdasd)
};

} // namespace parkgame
