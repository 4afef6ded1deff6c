#include "engine/platform/Random.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Systems.h"

namespace engine {

namespace {

// SplitMix64: a 64-bit counter run through a mixing function. Small, fast, and every seed gives a
// good sequence.
struct Generator {
    std::uint64_t state = 0;

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
};

Generator& Source() {
    static Generator generator{static_cast<std::uint32_t>(Random::defaultSeed)};
    return generator;
}

SystemRegistration resetRegistration(Stage::Reset, 0, [] { Random::InitState(Random::defaultSeed); });

constexpr std::uint32_t unitSteps = (1u << 24) - 1;

} // namespace

void Random::InitState(int seed) {
    Source().state = static_cast<std::uint32_t>(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - min);
    // Draws past the last whole multiple of the span are thrown away, so every number is as likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = Source().Next() >> 32;
    while (draw >= limit) {
        draw = Source().Next() >> 32;
    }
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, value());
}

// 24 bits fill a float's mantissa; dividing by the largest draw makes 0 and 1 both reachable.
float Random::value() {
    return static_cast<float>(Source().Next() >> 40) / static_cast<float>(unitSteps);
}

Vector2 Random::insideUnitCircle() {
    Vector2 point;
    do {
        point = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (point.x * point.x + point.y * point.y > 1.0f);
    return point;
}

Vector3 Random::insideUnitSphere() {
    Vector3 point;
    do {
        point = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (glm::dot(point, point) > 1.0f);
    return point;
}

Vector3 Random::onUnitSphere() {
    Vector3 point;
    // Points too near the centre have no reliable direction.
    do {
        point = insideUnitSphere();
    } while (glm::dot(point, point) < 1e-6f);
    return glm::normalize(point);
}

Quaternion Random::rotation() {
    const float u = value();
    const float first = 2 * std::numbers::pi_v<float> * value();
    const float second = 2 * std::numbers::pi_v<float> * value();
    const float a = std::sqrt(1 - u);
    const float b = std::sqrt(u);
    return Quaternion(a * std::cos(first), a * std::sin(first), b * std::sin(second), b * std::cos(second));
}

} // namespace engine
