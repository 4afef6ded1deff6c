#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Types.h"

namespace engine {

// The lists of a mesh of one sub-mesh, while code builds them.
struct MeshLists {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    // Empties the lists and keeps their room.
    void Clear();
    // Room for this many vertices and triangle corners.
    void Reserve(std::size_t vertexCount, std::size_t cornerCount);
};

// Where lists that a mesh was last assigned from have changed since: outside these ranges of vertices
// and of triangle corners the lists hold what the mesh holds.
struct MeshListsChange {
    std::size_t firstVertex = 0;
    std::size_t vertexEnd = 0;
    std::size_t firstCorner = 0;
    std::size_t cornerEnd = 0;
};

// Triangles over vertices with their normals, texture coordinates and colours, in the local space of
// the object that draws them. The triangles come in sub-meshes, one for each material of the renderer.
// The per-vertex lists are empty or as long as the vertex list; a change that would break that, or
// would leave a triangle pointing past the vertices, is reported and refused.
class Mesh : public Asset {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Also recalculates the bounds.
    void setVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& normals() const { return normals_; }
    void setNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void setUv(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);

    // The triangles of every sub-mesh, one after the other.
    std::vector<int> triangles() const;
    // Makes the mesh one sub-mesh of these triangles.
    void setTriangles(std::vector<int> triangles);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // New sub-meshes are empty; dropped ones lose their triangles.
    void setSubMeshCount(int count);
    // Empty, with an error, for a sub-mesh the mesh does not have.
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<int> triangles, int subMesh);

    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Each vertex gets the normalised sum of the normals of its triangles, weighted by their area.
    void RecalculateNormals();
    // Removes every vertex and triangle; one empty sub-mesh stays.
    void Clear();
    // Every list at once, as one sub-mesh, copied into the mesh's own room, which is made as large as the
    // lists' room: a mesh rebuilt every frame allocates nothing once its lists have grown. A list of the wrong length
    // or a triangle past the vertices is reported and the whole change refused.
    void Assign(const MeshLists& lists);
    // Assign for lists that changed only where `change` says since the mesh was last assigned from them:
    // only those ranges are copied and checked, and when a list's length changed, everything from its
    // range's start on.
    void Assign(const MeshLists& lists, const MeshListsChange& change);

private:
    bool CheckPerVertex(std::size_t size, const char* what) const {
        return CheckPerVertex(size, vertices_.size(), what);
    }
    bool CheckPerVertex(std::size_t size, std::size_t vertexCount, const char* what) const;
    bool CheckTriangles(const std::vector<int>& triangles, std::size_t vertexCount) const;
    bool CheckCorners(const std::vector<int>& triangles, std::size_t first, std::size_t end,
                      std::size_t vertexCount) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_ = std::vector<std::vector<int>>(1);
    Bounds bounds_;
};

} // namespace engine
