/*
 * Holds a mesh that may be shared with other objects and replaces it with a private copy when
 * `mesh()` is first asked for; `ownCopy_` records whether that has happened.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    // Both names use the shared accessors, so reading "mesh" as a property makes no copy.
    t.property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::setSharedMesh)
        .property("mesh", &MeshFilter::sharedMesh, &MeshFilter::setSharedMesh);
}

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownCopy_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
    } else if (!ownCopy_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->name += " Instance";
        mesh_ = std::move(copy);
    }
    ownCopy_ = true;
    return mesh_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownCopy_ = true;
}

} // namespace engine
