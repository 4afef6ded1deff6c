/*
 * Gives the world-space box of the filter's mesh, looking the filter up once and again only while
 * the stored reference yields null.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

bool MeshRenderer::WorldBounds(Bounds& box) const {
    MeshFilter* filter = filter_.get();
    if (filter == nullptr) {
        filter = GetComponent<MeshFilter>();
        filter_ = filter;
    }
    if (filter == nullptr || !filter->sharedMesh()) {
        return false;
    }
    box = filter->sharedMesh()->bounds().Transformed(transform()->localToWorldMatrix());
    return true;
}

} // namespace engine
