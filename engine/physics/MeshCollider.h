#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A mesh's triangles as a collider, for level geometry and for picking by ray. It collides only while
// static or on a kinematic body; rays meet the front of its triangles only (the side from which their
// corners run clockwise). The collider takes the mesh as it is when it is given; a later change to the
// mesh counts once the mesh is given again.
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    static void Describe(TypeBuilder<MeshCollider>& t);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
