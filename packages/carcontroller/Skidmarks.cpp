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
    section.posl = section.pos;
    section.posr = section.pos;
    if (lastIndex != -1) {
        MarkSection& previous = ring[static_cast<std::size_t>(lastIndex % size)];
        if (engine::Vectors::Distance(section.pos, previous.pos) < minDistance) {
            return lastIndex;
        }
        const engine::Vector3 across = engine::Vectors::Normalize(glm::cross(section.pos - previous.pos, normal));
        const engine::Vector3 half = across * (markWidth / 2);
        section.tangent = engine::Vector4(across, 1);
        section.posl = section.pos + half;
        section.posr = section.pos - half;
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

bool SameCorners(const MarkSection& a, const MarkSection& b) {
    return a.posl == b.posl && a.posr == b.posr && a.normal == b.normal && a.intensity == b.intensity;
}

} // namespace

bool Skidmarks::Quad::MadeFrom(const MarkSection& start, const MarkSection& end) const {
    return made && SameCorners(from, start) && SameCorners(to, end);
}

void Skidmarks::RebuildMesh() {
    lists_.Clear();
    const std::vector<MarkSection>& ring = Ring();
    const int size = static_cast<int>(ring.size());
    quads_.resize(ring.size());
    const int count = std::min(numMarks, size);
    for (int slot = 0; slot < count; ++slot) {
        const MarkSection& section = ring[static_cast<std::size_t>(slot)];
        // The section's own number, the latest that lands in this slot.
        const int number = slot + size * ((numMarks - 1 - slot) / size);
        // The section before it must still be in the ring, not overwritten by a later one.
        if (section.lastIndex < 0 || section.lastIndex >= number || section.lastIndex < numMarks - size) {
            continue;
        }
        const MarkSection& previous = ring[static_cast<std::size_t>(section.lastIndex % size)];
        Quad& quad = quads_[static_cast<std::size_t>(slot)];
        if (!quad.MadeFrom(previous, section)) {
            Make(quad, previous, section);
        }
        AddQuad(lists_, quad);
    }
    mesh_->Assign(lists_);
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
    quad.flip = glm::dot(facing, to.normal) < 0;
}

void Skidmarks::AddQuad(engine::MeshLists& lists, const Quad& quad) {
    const int first = static_cast<int>(lists.vertices.size());
    const MarkSection* ends[] = {&quad.from, &quad.from, &quad.to, &quad.to};
    const engine::Vector3 corners[] = {quad.from.posl, quad.from.posr, quad.to.posl, quad.to.posr};
    const engine::Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        lists.vertices.push_back(corners[i]);
        lists.normals.push_back(ends[i]->normal);
        lists.colors.push_back(engine::Color(1, 1, 1, ends[i]->intensity));
        lists.uv.push_back(uv[i]);
    }
    const int order[] = {0, 2, 1, 2, 3, 1};
    for (int corner : order) {
        const int swapped = quad.flip && (corner == 1 || corner == 2) ? 3 - corner : corner;
        lists.triangles.push_back(first + swapped);
    }
}

} // namespace carcontroller
