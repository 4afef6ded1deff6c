#pragma once

#include "engine/core/Behaviour.h"

namespace parkgame {

// A button handler that shows the no-connection tip.
class NoAdAvailable : public engine::Behaviour {
    ENGINE_COMPONENT(NoAdAvailable, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<NoAdAvailable>& t) {
        t.op("OnClickNoAvailableVideo", &NoAdAvailable::OnClickNoAvailableVideo);
    }

    void OnClickNoAvailableVideo();
};

} // namespace parkgame
