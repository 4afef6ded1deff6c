#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A placeholder of the test scenes; it does nothing.
class DemoScript2 : public engine::Behaviour {
    ENGINE_COMPONENT(DemoScript2, engine::Behaviour)
};

} // namespace parkgame
