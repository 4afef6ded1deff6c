#include "src/tools/scripts/asdasd.h"
