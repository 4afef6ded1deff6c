/*
 * Turns a stream of ground points into textured strips. `AddSkidMark` works out a section's edges
 * from the direction since the previous one and flags the change; `LateUpdate` then rebuilds once,
 * however many sections the frame added. The rebuild goes through the ring slot by slot, packs the
 * quads without gaps into the mesh lists, and hands the mesh the range that was rewritten.
 */
#include "packages/carcontroller/Skidmarks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Vectors.h"
#include "engine/render/MeshFilter.h"

namespace carcontroller {

void Skidmarks::Describe(engine::TypeBuilder<Skidmarks>& t) {
    t.field("maxMarks", &Skidmarks::maxMarks)
        .field("markWidth", &Skidmarks::markWidth)
        .field("groundOffset", &Skidmarks::groundOffset)
        .field("minDistance", &Skidmarks::minDistance);
}

std::vector<MarkSection>& Skidmarks::Ring() {
    if (sections.empty()) {
        // At least one section, since slots are found by a remainder on the ring's size. The size
        // is settled here: a later change of `maxMarks` does not resize a filled ring.
        maxMarks = std::max(1, maxMarks);
        sections.resize(static_cast<std::size_t>(maxMarks));
        // Room for a quad on every section, so that a strip that grows allocates nothing.
        lists_.Reserve(4 * sections.size(), 6 * sections.size());
    }
    return sections;
}

int Skidmarks::AddSkidMark(engine::Vector3 pos, engine::Vector3 normal, float intensity, int lastIndex) {
    if (intensity < 0) {
        return -1;
    }
    std::vector<MarkSection>& ring = Ring();
    const int size = static_cast<int>(ring.size());
    MarkSection& section = ring[static_cast<std::size_t>(numMarks % size)];
    section.pos = pos + normal * groundOffset;
    section.normal = normal;
    section.intensity = std::min(intensity, 1.0f);
    section.lastIndex = lastIndex;
    // Both edges start at the middle, because a strip's first section has no direction yet.
    section.posl = section.pos;
    section.posr = section.pos;
    if (lastIndex != -1) {
        MarkSection& previous = ring[static_cast<std::size_t>(lastIndex % size)];
        if (engine::Vectors::Distance(section.pos, previous.pos) < minDistance) {
            // The caller passes this number again, so the distance keeps being measured from the
            // last section kept. With `minDistance` 0.1 and points 0.04 apart, the third point
            // after it, at 0.12, is added.
            return lastIndex;
        }
        const engine::Vector3 across = engine::Vectors::Normalize(glm::cross(section.pos - previous.pos, normal));
        const engine::Vector3 half = across * (markWidth / 2);
        section.tangent = engine::Vector4(across, 1);
        section.posl = section.pos + half;
        section.posr = section.pos - half;
        // A strip's first section gets its width only now, from the direction towards the second.
        if (previous.lastIndex == -1) {
            previous.tangent = section.tangent;
            previous.posl = previous.pos + half;
            previous.posr = previous.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::LateUpdate() {
    if (updated) {
        RebuildMesh();
        updated = false;
    }
}

namespace {

// Lists for this many quads.
void ResizeLists(engine::MeshLists& lists, std::size_t quads) {
    lists.vertices.resize(4 * quads);
    lists.normals.resize(4 * quads);
    lists.uv.resize(4 * quads);
    lists.colors.resize(4 * quads);
    lists.triangles.resize(6 * quads);
}

// Compares just the parts that reach the mesh or decide the winding; the middle and the tangent do
// neither.
bool SameCorners(const MarkSection& a, const MarkSection& b) {
    return a.posl == b.posl && a.posr == b.posr && a.normal == b.normal && a.intensity == b.intensity;
}

} // namespace

bool Skidmarks::Quad::MadeFrom(const MarkSection& start, const MarkSection& end) const {
    // `made` tells an unused quad from one really built from sections that equal the default ones.
    return made && SameCorners(from, start) && SameCorners(to, end);
}

void Skidmarks::RebuildMesh() {
    const std::vector<MarkSection>& ring = Ring();
    const int size = static_cast<int>(ring.size());
    quads_.resize(ring.size());
    const int count = std::min(numMarks, size);
    std::size_t placed = 0;
    std::size_t firstChanged = Quad::kNowhere;
    std::size_t changedEnd = 0;
    // Slots past `count` never held a section, so none of them has a quad.
    for (int slot = 0; slot < count; ++slot) {
        Quad& quad = quads_[static_cast<std::size_t>(slot)];
        const MarkSection& section = ring[static_cast<std::size_t>(slot)];
        // The section's own number, the latest that lands in this slot.
        const int number = slot + size * ((numMarks - 1 - slot) / size);
        // The section before it must still be in the ring, not overwritten by a later one.
        if (section.lastIndex < 0 || section.lastIndex >= number || section.lastIndex < numMarks - size) {
            quad.at = Quad::kNowhere;
            continue;
        }
        const MarkSection& previous = ring[static_cast<std::size_t>(section.lastIndex % size)];
        // When an earlier slot gains or loses its quad, the later ones shift in the lists and must
        // be written again even if their sections are unchanged.
        bool write = quad.at != placed;
        if (!quad.MadeFrom(previous, section)) {
            Make(quad, previous, section);
            write = true;
        }
        quad.at = placed++;
        if (write) {
            firstChanged = std::min(firstChanged, quad.at);
            // `placed` only grows, so the range ends after the last quad written; unchanged quads
            // in between are inside it.
            changedEnd = placed;
            WriteQuad(lists_, quad);
        }
    }
    const bool resized = lists_.vertices.size() != 4 * placed;
    if (resized) {
        ResizeLists(lists_, placed);
    }
    if (resized || firstChanged != Quad::kNowhere) {
        // When quads only dropped off the end, nothing was written and this is still `kNowhere`,
        // which must not be multiplied into an offset.
        firstChanged = std::min(firstChanged, placed);
        mesh_->Assign(lists_, {4 * firstChanged, 4 * changedEnd, 6 * firstChanged, 6 * changedEnd});
    }
    if (auto* filter = GetComponent<engine::MeshFilter>(); filter != nullptr && filter->sharedMesh() != mesh_) {
        filter->setSharedMesh(mesh_);
    }
}

void Skidmarks::Make(Quad& quad, const MarkSection& from, const MarkSection& to) {
    quad.from = from;
    quad.to = to;
    quad.made = true;
    // A triangle faces the side from which its corners run clockwise: the ground's normal.
    const engine::Vector3 facing = glm::cross(to.posl - from.posl, from.posr - from.posl);
    // For a strip running along +z on ground with normal +y, the left edge lies towards -x and
    // `facing` points along +y, so nothing is flipped.
    quad.flip = glm::dot(facing, to.normal) < 0;
}

// Quad n owns vertices 4n to 4n + 3 and indices 6n to 6n + 5; quad 2 has vertices 8 to 11 and
// indices from 12. The corners go left and right at the start, then left and right at the end.
void Skidmarks::WriteQuad(engine::MeshLists& lists, const Quad& quad) {
    const std::size_t first = 4 * quad.at;
    if (lists.vertices.size() < first + 4) {
        ResizeLists(lists, quad.at + 1);
    }
    const MarkSection* ends[] = {&quad.from, &quad.from, &quad.to, &quad.to};
    const engine::Vector3 corners[] = {quad.from.posl, quad.from.posr, quad.to.posl, quad.to.posr};
    const engine::Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        lists.vertices[first + i] = corners[i];
        lists.normals[first + i] = ends[i]->normal;
        lists.colors[first + i] = engine::Color(1, 1, 1, ends[i]->intensity);
        lists.uv[first + i] = uv[i];
    }
    const int order[] = {0, 2, 1, 2, 3, 1};
    for (std::size_t corner = 0; corner < 6; ++corner) {
        const int each = order[corner];
        // Exchanging corners 1 and 2 reverses both triangles: 0, 2, 1 becomes 0, 1, 2, and 2, 3, 1
        // becomes 1, 3, 2.
        const int swapped = quad.flip && (each == 1 || each == 2) ? 3 - each : each;
        lists.triangles[6 * quad.at + corner] = static_cast<int>(first) + swapped;
    }
}

} // namespace carcontroller
