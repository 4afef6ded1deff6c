#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The triangles of a mesh collider: the corners, three corner indices per triangle, and optionally a
// texture coordinate per corner. A triangle faces the side from which its corners run clockwise.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;

    static void Describe(RecordBuilder<CollisionMesh>& t) {
        t.field("vertices", &CollisionMesh::vertices)
            .field("triangles", &CollisionMesh::triangles)
            .field("uv", &CollisionMesh::uv);
    }
};

// Triangles as a collider, for level geometry and for picking by ray. It collides only while static
// or on a kinematic body; rays meet the front of its triangles only.
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    static void Describe(TypeBuilder<MeshCollider>& t);

    const CollisionMesh& mesh() const { return mesh_; }
    // A mesh whose triangle list is not whole triangles, names a corner it does not have, or has
    // texture coordinates for some corners only is refused with an error; the collider keeps its mesh.
    void setMesh(CollisionMesh mesh);

private:
    CollisionMesh mesh_;
};

} // namespace engine
