#pragma once

// Bullet's headers declare overrides without the keyword; the warning is for our own code, not theirs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsuggest-override"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop
