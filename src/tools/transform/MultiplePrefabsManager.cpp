#include "src/tools/transform/MultiplePrefabsManager.h"
