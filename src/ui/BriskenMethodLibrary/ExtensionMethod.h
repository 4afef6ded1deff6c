#pragma once

#include "engine/core/Types.h"

namespace parkgame::BriskenMethodLibrary {

// Small value helpers.
class ExtensionMethod {
public:
    // A copy of the vector with its y replaced.
    static engine::Vector3 CreateWithNewY(engine::Vector3 vector, float y) { return {vector.x, y, vector.z}; }
};

} // namespace parkgame::BriskenMethodLibrary
