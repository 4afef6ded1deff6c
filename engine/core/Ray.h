#pragma once

#include <glm/glm.hpp>

#include "engine/core/Types.h"

namespace engine {

// A half line from `origin` along `direction`, which is kept at unit length.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static Vector3 Normalized(Vector3 vector) {
        float length = glm::length(vector);
        return length > 1e-5f ? vector / length : Vector3(0, 0, 0);
    }
};

} // namespace engine
