#include "src/tools/scripts/Usedddd.h"
