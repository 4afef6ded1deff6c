/*
 * Writes sections of a skid mark into the strip's ring, each linked by number to the one before.
 * Section numbers keep growing, and the remainder by the ring's size picks the slot.
 */
#include "src/game/TwoPointSkidmark.h"

#include <algorithm>
#include <vector>

#include "engine/core/Vectors.h"

namespace parkgame {

int AddSkidMark(carcontroller::Skidmarks& strip, engine::Vector3 posLeft, engine::Vector3 posRight,
                engine::Vector3 normal, float intensity, int lastIndex) {
    if (intensity < 0) {
        return -1;
    }
    std::vector<carcontroller::MarkSection>& ring = strip.Ring();
    const int size = static_cast<int>(ring.size());
    const engine::Vector3 lift = normal * strip.groundOffset;
    const engine::Vector3 left = posLeft + lift;
    const engine::Vector3 right = posRight + lift;
    const engine::Vector3 middle = (left + right) * 0.5f;
    carcontroller::MarkSection* previous = nullptr;
    if (lastIndex != -1) {
        // With 4 slots, section 6 is read from slot 2.
        previous = &ring[static_cast<std::size_t>(lastIndex % size)];
        if (engine::Vectors::Distance(middle, previous->pos) < strip.minDistance) {
            return lastIndex;
        }
    }
    carcontroller::MarkSection& section = ring[static_cast<std::size_t>(strip.numMarks % size)];
    section.pos = middle;
    section.normal = normal;
    section.intensity = std::min(intensity, 1.0f);
    section.lastIndex = lastIndex;
    section.posl = left;
    section.posr = right;
    // Once the numbers have wrapped, the slot just written can be the one `previous` points to,
    // which leaves no earlier point to take a direction from.
    if (previous != nullptr && previous != &section) {
        const engine::Vector3 across = engine::Vectors::Normalize(glm::cross(middle - previous->pos, normal));
        section.tangent = engine::Vector4(across, 1);
        // A strip's first section had no direction when it was written, so it takes the tangent
        // and edges of the second.
        if (previous->lastIndex == -1) {
            previous->tangent = section.tangent;
            previous->posl = section.posl;
            previous->posr = section.posr;
        }
    }
    strip.updated = true;
    return strip.numMarks++;
}

} // namespace parkgame
