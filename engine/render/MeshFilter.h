#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh its object's mesh renderer draws.
class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, Component)
public:
    static void Describe(TypeBuilder<MeshFilter>& t);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own copy of its mesh, made on first use so that changing it changes no other
    // object; a new empty mesh when it has none.
    std::shared_ptr<Mesh> mesh();
    // The mesh becomes this filter's own.
    void setMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownCopy_ = false;
};

} // namespace engine
