#include "src/tools/transform/DataFillHelper.h"
