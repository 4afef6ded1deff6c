#include "src/tools/transform/ZOMAPaint.h"
