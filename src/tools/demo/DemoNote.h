#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Writes the text a scene event hands it to the log, so that a demo's run shows what happened.
class DemoNote : public engine::Behaviour {
    ENGINE_COMPONENT(DemoNote, engine::Behaviour)
public:
    std::string prefix = "Demo -> ";

    static void Describe(engine::TypeBuilder<DemoNote>& t) {
        t.field("prefix", &DemoNote::prefix).op("Note", &DemoNote::Note);
    }

    void Note(const std::string& text);
};

} // namespace parkgame
