#include "src/tools/selector/SelectorEditorFlagCondition.h"
