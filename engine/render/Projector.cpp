#include "engine/render/Projector.h"
