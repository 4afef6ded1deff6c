#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Empty when the mesh can be used; otherwise what is wrong with it.
std::string Fault(const CollisionMesh& mesh) {
    if (mesh.triangles.size() % 3 != 0) {
        return std::to_string(mesh.triangles.size()) + " corner indices are no whole number of triangles";
    }
    const int corners = static_cast<int>(mesh.vertices.size());
    auto outside = std::find_if(mesh.triangles.begin(), mesh.triangles.end(),
                                [corners](int index) { return index < 0 || index >= corners; });
    if (outside != mesh.triangles.end()) {
        return "corner index " + std::to_string(*outside) + " is not among the " + std::to_string(corners) + " corners";
    }
    if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size()) {
        return std::to_string(mesh.uv.size()) + " texture coordinates for " + std::to_string(corners) + " corners";
    }
    return {};
}

} // namespace

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.property("mesh", &MeshCollider::mesh, &MeshCollider::setMesh);
}

void MeshCollider::setMesh(CollisionMesh mesh) {
    if (std::string fault = Fault(mesh); !fault.empty()) {
        Debug::LogError("Mesh collider on " + gameObject()->name() + " keeps its mesh: " + fault, this);
        return;
    }
    mesh_ = std::move(mesh);
    ShapeChanged();
}

} // namespace engine
