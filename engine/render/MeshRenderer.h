#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of its object's mesh filter, one material for each sub-mesh.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    // Nothing to draw without a mesh filter holding a mesh.
    bool WorldBounds(Bounds& box) const override;

private:
    mutable Ref<MeshFilter> filter_;
};

} // namespace engine
