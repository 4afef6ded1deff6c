/*
 * Keeps a mesh's vertex lists, triangles and bounds consistent while code changes them. Setters
 * check new data against what the mesh holds, so vertices have to be set before the normals,
 * colours or triangles that belong to them. The two Assign functions instead check a whole
 * MeshLists against its own vertex count before they write anything, then copy into the existing
 * storage. Every path that replaces vertices also updates the bounds, but normals change only when
 * set, assigned, cleared or recalculated.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Returns one more than the highest index, which is the number of vertices the triangles need: 3
// for the indices 0, 1, 2, and 0 when there are no triangles. The cast relies on stored indices
// never being negative, which CheckCorners ensures.
std::size_t HighestIndexUsed(const std::vector<std::vector<int>>& subMeshes) {
    std::size_t needed = 0;
    for (const std::vector<int>& triangles : subMeshes) {
        for (int index : triangles) {
            needed = std::max(needed, static_cast<std::size_t>(index) + 1);
        }
    }
    return needed;
}

// Copies `from` into `to` with at least the room `from` has: `to` then grows as seldom as the list it
// is copied from, not on every copy that is longer than the last.
template <class T> void CopyWithRoom(const std::vector<T>& from, std::vector<T>& to) {
    to.reserve(from.capacity());
    to.assign(from.begin(), from.end());
}

// CopyWithRoom for a list that differs from `to` only from `first` to `end`, or from `first` on when
// the lengths differ.
template <class T>
void CopyChanged(const std::vector<T>& from, std::vector<T>& to, std::size_t first, std::size_t end) {
    // What the mesh does not hold yet is copied whatever the change says.
    first = std::min({first, from.size(), to.size()});
    // A new length stretches the range to the end of the list. With 100 elements held, 104 given
    // and a change from 90 to 95, elements 90 to 103 are copied. With only 80 given, `first` has
    // already dropped to 80, so the list is cut and nothing is copied.
    if (from.size() != to.size()) {
        end = from.size();
        to.reserve(from.capacity());
        to.resize(from.size());
    }
    // `first` is at most from.size() by now, as clamp requires. An end before the start becomes an
    // empty range.
    end = std::clamp(end, first, from.size());
    std::copy(from.begin() + static_cast<std::ptrdiff_t>(first), from.begin() + static_cast<std::ptrdiff_t>(end),
              to.begin() + static_cast<std::ptrdiff_t>(first));
}

} // namespace

void MeshLists::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void MeshLists::Reserve(std::size_t vertexCount, std::size_t cornerCount) {
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    uv.reserve(vertexCount);
    colors.reserve(vertexCount);
    triangles.reserve(cornerCount);
}

// Takes the vertex count as an argument because Assign checks lists against vertices the mesh does
// not hold yet. An empty list passes, as the mesh may go without that kind of data.
bool Mesh::CheckPerVertex(std::size_t size, std::size_t vertexCount, const char* what) const {
    if (size == 0 || size == vertexCount) {
        return true;
    }
    Debug::LogError("Mesh '" + name + "': " + std::to_string(size) + " " + what + " for " +
                    std::to_string(vertexCount) + " vertices; the change is refused");
    return false;
}

bool Mesh::CheckTriangles(const std::vector<int>& triangles, std::size_t vertexCount) const {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh '" + name + "': " + std::to_string(triangles.size()) +
                        " triangle indices are no whole number of triangles; the change is refused");
        return false;
    }
    return CheckCorners(triangles, 0, triangles.size(), vertexCount);
}

// Checks the corners from `first` up to but not including `end`, which must not exceed the list's
// size. With 4 vertices the indices 0 to 3 pass and 4 is refused; an empty range passes.
bool Mesh::CheckCorners(const std::vector<int>& triangles, std::size_t first, std::size_t end,
                        std::size_t vertexCount) const {
    for (std::size_t corner = first; corner < end; ++corner) {
        const int index = triangles[corner];
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            Debug::LogError("Mesh '" + name + "': the triangle index " + std::to_string(index) + " is outside the " +
                            std::to_string(vertexCount) + " vertices; the change is refused");
            return false;
        }
    }
    return true;
}

void Mesh::setVertices(std::vector<Vector3> vertices) {
    // The stored triangles limit how far the vertex list may shrink: if they use index 9, fewer
    // than 10 vertices are refused and the old ones stay.
    std::size_t needed = HighestIndexUsed(subMeshes_);
    if (vertices.size() < needed) {
        Debug::LogError("Mesh '" + name + "': " + std::to_string(vertices.size()) +
                        " vertices, but the triangles use " + std::to_string(needed) + "; the change is refused");
        return;
    }
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::setNormals(std::vector<Vector3> normals) {
    if (CheckPerVertex(normals.size(), "normals")) {
        normals_ = std::move(normals);
    }
}

void Mesh::setUv(std::vector<Vector2> uv) {
    if (CheckPerVertex(uv.size(), "texture coordinates")) {
        uv_ = std::move(uv);
    }
}

void Mesh::setColors(std::vector<Color> colors) {
    if (CheckPerVertex(colors.size(), "colours")) {
        colors_ = std::move(colors);
    }
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const std::vector<int>& triangles : subMeshes_) {
        all.insert(all.end(), triangles.begin(), triangles.end());
    }
    return all;
}

void Mesh::setTriangles(std::vector<int> triangles) {
    // Checked before anything is replaced, so a refused list leaves all the old sub-meshes in
    // place.
    if (!CheckTriangles(triangles, vertices_.size())) {
        return;
    }
    subMeshes_.assign(1, std::move(triangles));
}

void Mesh::setSubMeshCount(int count) {
    if (count < 0) {
        Debug::LogError("Mesh '" + name + "': a sub-mesh count can't be negative");
        return;
    }
    subMeshes_.resize(static_cast<std::size_t>(count));
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // The function returns a reference, so the empty result has to outlive the call.
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name + "': there is no sub-mesh " + std::to_string(subMesh));
        return none;
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name + "': there is no sub-mesh " + std::to_string(subMesh) +
                        "; set the sub-mesh count first");
        return;
    }
    if (CheckTriangles(triangles, vertices_.size())) {
        subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    }
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex and not from zero, which would stretch the box to the origin for a
    // mesh that lies away from it.
    Vector3 low = vertices_.front();
    Vector3 high = vertices_.front();
    for (const Vector3& vertex : vertices_) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    bounds_.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0, 0, 0));
    for (const std::vector<int>& triangles : subMeshes_) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3& a = vertices_[triangles[i]];
            const Vector3& b = vertices_[triangles[i + 1]];
            const Vector3& c = vertices_[triangles[i + 2]];
            // Clockwise triangles face the viewer in the game's left-handed frame.
            Vector3 normal = glm::cross(b - a, c - a);
            // The cross product is added without normalising: its length is twice the triangle's
            // area, which gives the weighting. For (0, 0, 0), (0, 1, 0), (1, 0, 0) it is (0, 0,
            // -1).
            sums[triangles[i]] += normal;
            sums[triangles[i + 1]] += normal;
            sums[triangles[i + 2]] += normal;
        }
    }
    for (Vector3& sum : sums) {
        float length = glm::length(sum);
        // A vertex no triangle uses, or one whose normals cancel out, has a sum of about zero; it
        // gets a zero normal instead of a division by zero.
        sum = length > 1e-12f ? sum / length : Vector3(0, 0, 0);
    }
    normals_ = std::move(sums);
}

void Mesh::Assign(const MeshLists& lists) {
    const std::size_t count = lists.vertices.size();
    if (!CheckPerVertex(lists.normals.size(), count, "normals") ||
        !CheckPerVertex(lists.uv.size(), count, "texture coordinates") ||
        !CheckPerVertex(lists.colors.size(), count, "colours") || !CheckTriangles(lists.triangles, count)) {
        return;
    }
    // Drops further sub-meshes but keeps the first one's storage for the copy below to reuse.
    subMeshes_.resize(1);
    CopyWithRoom(lists.vertices, vertices_);
    CopyWithRoom(lists.normals, normals_);
    CopyWithRoom(lists.uv, uv_);
    CopyWithRoom(lists.colors, colors_);
    CopyWithRoom(lists.triangles, subMeshes_.front());
    RecalculateBounds();
}

void Mesh::Assign(const MeshLists& lists, const MeshListsChange& change) {
    const std::size_t count = lists.vertices.size();
    const std::size_t corners = lists.triangles.size();
    // The ranges describe one triangle list, which can be matched with the mesh only if it has
    // exactly one sub-mesh; otherwise everything is assigned.
    if (subMeshes_.size() != 1) {
        Assign(lists);
        return;
    }
    if (!CheckPerVertex(lists.normals.size(), count, "normals") ||
        !CheckPerVertex(lists.uv.size(), count, "texture coordinates") ||
        !CheckPerVertex(lists.colors.size(), count, "colours")) {
        return;
    }
    if (corners % 3 != 0) {
        // Called for its error report alone, since this length fails its first test.
        CheckTriangles(lists.triangles, count);
        return;
    }
    // Fewer vertices may leave corners outside the changed range pointing past them.
    const bool allCorners = count < vertices_.size();
    // Covers at least the corners CopyChanged will copy, so no unchecked index gets in. With 300
    // corners held, 306 given and a change from 297 to 300, corners 297 to 305 are checked.
    const std::size_t firstCorner = allCorners ? 0 : std::min({change.firstCorner, corners, subMeshes_.front().size()});
    const std::size_t cornerEnd = allCorners || corners != subMeshes_.front().size()
                                      ? corners
                                      : std::clamp(change.cornerEnd, firstCorner, corners);
    if (!CheckCorners(lists.triangles, firstCorner, cornerEnd, count)) {
        return;
    }
    // Writing starts only after all checks have passed. The comparison with the old vertex count
    // above also has to come before this line, which changes that count.
    CopyChanged(lists.vertices, vertices_, change.firstVertex, change.vertexEnd);
    CopyChanged(lists.normals, normals_, change.firstVertex, change.vertexEnd);
    CopyChanged(lists.uv, uv_, change.firstVertex, change.vertexEnd);
    CopyChanged(lists.colors, colors_, change.firstVertex, change.vertexEnd);
    CopyChanged(lists.triangles, subMeshes_.front(), change.firstCorner, change.cornerEnd);
    // Goes over all vertices, because a moved vertex may have been the one that held the box open.
    RecalculateBounds();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
}

} // namespace engine
