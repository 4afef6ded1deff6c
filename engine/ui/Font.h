#pragma once

#include "engine/core/Asset.h"

namespace engine {

// A typeface, known by its name. Nothing is rasterised headlessly; texts measure themselves from
// their font size alone.
class Font : public Asset {};

} // namespace engine
