#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// The texts of the scene editor's fill tool.
class DataFillHelper : public engine::Behaviour {
    ENGINE_COMPONENT(DataFillHelper, engine::Behaviour)
public:
    std::string sourceText;
    std::string resultText;

    static void Describe(engine::TypeBuilder<DataFillHelper>& t) {
        t.field("sourceText", &DataFillHelper::sourceText).field("resultText", &DataFillHelper::resultText);
    }
};

} // namespace parkgame
