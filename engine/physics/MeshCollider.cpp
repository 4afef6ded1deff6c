/*
 * Keeps a shared mesh as the collider's shape and reports a change whenever one is set.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::setSharedMesh);
}

void MeshCollider::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

} // namespace engine
