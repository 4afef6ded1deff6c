#include "src/ui/TweenSaver.h"
