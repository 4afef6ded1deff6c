#include "src/services/SDKComponent.h"
