/*
 * Turns a scale punch or shake into a list of points and tweens a progress value to 1 along them.
 * Both effects work out a swing count, fill swings + 1 points whose first and last stay zero, and
 * pass them to PathTween. A shake draws its random directions while the list is built, so they are
 * settled before the tween is returned.
 */
#include "packages/tween/ScaleShakes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Rotation.h"
#include "engine/log/Debug.h"
#include "engine/platform/Random.h"
#include "packages/tween/detail/Make.h"

namespace tween {

namespace {

using engine::Vector3;

// Half a second at vibrato 10 gives 5 swings; a tenth gives 1, raised to 2 so that at least one
// point lies between the zero ends. A negative vibrato counts as 0.
int SwingCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
}

float Fade(int swing, int swings) {
    return static_cast<float>(swings - swing) / static_cast<float>(swings);
}

// A direction turned back from `previous` by up to `randomness` degrees off straight back.
Vector3 TurnBack(Vector3 previous, float randomness) {
    Vector3 axis = glm::cross(previous, engine::Random::onUnitSphere());
    // The cross product vanishes when the random vector is nearly parallel to `previous`, and
    // normalizing it would give NaN. The z axis is tried next; if `previous` lies along z as well,
    // y is at right angles to it.
    if (glm::dot(axis, axis) < 1e-8f) {
        axis = glm::cross(previous, Vector3(0, 0, 1));
    }
    if (glm::dot(axis, axis) < 1e-8f) {
        axis = Vector3(0, 1, 0);
    }
    const float angle = engine::Random::Range(-randomness, randomness);
    return engine::Rotation::AngleAxis(angle, glm::normalize(axis)) * -previous;
}

Tween PathTween(engine::Transform* transform, std::vector<Vector3> points, float duration) {
    engine::Ref<engine::Transform> ref(transform);
    detail::ScalePathAccess access{ref, std::move(points)};
    Tween tween = detail::MakeTween(std::move(access), detail::ToValues(1.0f), duration, ref);
    tween.SetEase(Ease::Linear);
    return tween;
}

bool Present(const engine::Transform* transform, const char* what) {
    if (transform == nullptr) {
        engine::Debug::LogError(std::string(what) + " was given no transform; none was made");
        return false;
    }
    return true;
}

} // namespace

Tween PunchScale(engine::Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Present(transform, "A scale punch")) {
        return Tween();
    }
    duration = detail::CheckedSeconds(duration, "duration");
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int swings = SwingCount(duration, vibrato);
    std::vector<Vector3> points(static_cast<std::size_t>(swings) + 1, Vector3(0));
    // Odd swings go out and even ones come back past the start. Fade takes swing - 1 so the first
    // has the full punch: 5 swings at elasticity 0.5 give factors 1, -0.4, 0.6 and -0.2.
    for (int swing = 1; swing < swings; ++swing) {
        const float side = swing % 2 == 1 ? 1 : -elasticity;
        points[static_cast<std::size_t>(swing)] = punch * side * Fade(swing - 1, swings);
    }
    return PathTween(transform, std::move(points), duration);
}

Tween ShakeScale(engine::Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    if (!Present(transform, "A scale shake")) {
        return Tween();
    }
    duration = detail::CheckedSeconds(duration, "duration");
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const int swings = SwingCount(duration, vibrato);
    std::vector<Vector3> points(static_cast<std::size_t>(swings) + 1, Vector3(0));
    Vector3 direction = engine::Random::onUnitSphere();
    for (int swing = 1; swing < swings; ++swing) {
        if (swing > 1) {
            direction = TurnBack(direction, randomness);
        }
        // Here the first swing is already reduced, to 0.8 of the strength with 5 swings. Without
        // fading, only the last point brings the scale back.
        const float fade = fadeOut ? Fade(swing, swings) : 1;
        // The product is taken axis by axis, so an axis with zero strength stays still.
        points[static_cast<std::size_t>(swing)] = direction * strength * fade;
    }
    return PathTween(transform, std::move(points), duration);
}

Tween ShakeScale(engine::Transform* transform, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeScale(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

} // namespace tween
