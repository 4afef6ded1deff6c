#include "src/tools/scripts/DemoScript2.h"
