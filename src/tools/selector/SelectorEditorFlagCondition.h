#pragma once

#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// A condition without rules of its own: it marks a selection for the scene editor's flags.
class SelectorEditorFlagCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorEditorFlagCondition, SelectorCondition)
};

} // namespace parkgame
