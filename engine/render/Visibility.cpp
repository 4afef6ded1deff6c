/*
 * Decides each frame which renderers the cameras see and tells their objects' behaviours when the
 * answer changes. Run turns the cameras into sets of planes, tests each listed renderer's world
 * box against them, gathers the differences from what was last announced, and only then makes the
 * calls. Add and Remove keep the list, in which each renderer stores its own slot. The list, the
 * views and the pending changes live in one shared state.
 */
#include "engine/render/Visibility.h"

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;

// A point p is on the inner side when dot(normal, p) + distance is not negative.
struct CullingPlane {
    Vector3 normal{0, 0, 0};
    // The normal with its signs dropped, for how far a box reaches towards the plane.
    Vector3 reach{0, 0, 0};
    float distance = 0;
};

// A camera's frustum for this frame, with the far plane's distance term for each layer.
struct CameraView {
    // Near, left, right, bottom, top.
    std::array<CullingPlane, 5> sides;
    // Only its normal and reach serve the test; the distance comes from `farDistanceByLayer`.
    CullingPlane far;
    std::array<float, kLayerCount> farDistanceByLayer;
    unsigned cullingMask = 0;
};

// Held through a Ref, not a raw pointer, because an earlier call in the same frame may destroy the
// renderer.
struct Change {
    Ref<Renderer> renderer;
    bool visible = false;
};

struct VisibilityState {
    std::vector<Renderer*> renderers;
    std::vector<CameraView> views;
    std::vector<Change> changes;
};

VisibilityState& State() {
    static VisibilityState state;
    return state;
}

CullingPlane ToCullingPlane(const Vector4& plane) {
    Vector3 normal(plane);
    return {normal, glm::abs(normal), plane.w};
}

CameraView ViewOf(const Camera& camera) {
    std::array<Vector4, 6> planes = camera.FrustumPlanes();
    CameraView view;
    view.sides = {ToCullingPlane(planes[0]), ToCullingPlane(planes[2]), ToCullingPlane(planes[3]),
                  ToCullingPlane(planes[4]), ToCullingPlane(planes[5])};
    view.far = ToCullingPlane(planes[1]);
    view.cullingMask = static_cast<unsigned>(camera.cullingMask);
    // The far plane's distance term is forward · position + the distance it stands at.
    float forwardDotPosition = planes[1].w - camera.farClipPlane;
    // For a camera at z = 10 looking along +z with a far clip of 100, the far plane's term is 110
    // and the part without the far distance is 10. A layer distance of 30 then gives 40, so that
    // layer ends at z = 40.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        float distance = camera.layerCullDistances[layer];
        // Zero or less means the layer has no distance of its own; a larger one than the far clip
        // plane is cut back to it.
        float far = distance > 0 ? std::min(distance, camera.farClipPlane) : camera.farClipPlane;
        view.farDistanceByLayer[layer] = forwardDotPosition + far;
    }
    return view;
}

// True only when even the box corner furthest along the normal is behind the plane. With normal
// (0, 0, -1), distance 40 and a z extent of 1, a centre at z = 42 gives -42 + 40 + 1 = -1,
// outside; at 40.5 it gives 0.5, not outside.
inline bool Outside(const CullingPlane& plane, float distance, const Bounds& box) {
    return glm::dot(plane.normal, box.center) + distance + glm::dot(plane.reach, box.extents) < 0;
}

// The layer must be 0 to 31, as it is both a shift and an index. The test errs towards visible: a
// large box near a frustum corner can miss the frustum yet be wholly behind no single plane.
bool Sees(const CameraView& view, const Bounds& box, int layer) {
    if (((view.cullingMask >> layer) & 1u) == 0 || Outside(view.far, view.farDistanceByLayer[layer], box)) {
        return false;
    }
    for (const CullingPlane& side : view.sides) {
        if (Outside(side, side.distance, box)) {
            return false;
        }
    }
    return true;
}

bool SeenByAny(const std::vector<CameraView>& views, const Renderer& renderer) {
    Bounds box;
    if (views.empty() || !renderer.WorldBounds(box)) {
        return false;
    }
    int layer = renderer.gameObject()->layer();
    for (const CameraView& view : views) {
        if (Sees(view, box, layer)) {
            return true;
        }
    }
    return false;
}

void Notify(const Renderer& renderer, bool visible) {
    GameObject* object = renderer.gameObject();
    World& world = World::Get();
    // By index: a call may add or remove components.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object->components()[i].get());
        if (behaviour == nullptr || behaviour->destroyed()) {
            continue;
        }
        world.CallGuarded(behaviour, [behaviour, visible] {
            if (visible) {
                behaviour->OnBecameVisible();
            } else {
                behaviour->OnBecameInvisible();
            }
        });
    }
}

// A camera with an empty pixel area sees nothing and would have no usable aspect ratio, so it gets
// no view.
void CollectViews(VisibilityState& state) {
    state.views.clear();
    for (const Camera* camera : Camera::allCameras()) {
        if (camera->pixelWidth() > 0 && camera->pixelHeight() > 0) {
            state.views.push_back(ViewOf(*camera));
        }
    }
}

const SystemRegistration runEachFrame(Stage::Visibility, 10, &Visibility::Run);
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] {
    State().renderers.clear();
    State().changes.clear();
});

} // namespace

void Visibility::Add(Renderer& renderer) {
    auto& renderers = State().renderers;
    if (renderer.visibilitySlot_ >= 0) {
        return;
    }
    renderer.visibilitySlot_ = static_cast<int>(renderers.size());
    renderers.push_back(&renderer);
}

void Visibility::Remove(Renderer& renderer) {
    auto& renderers = State().renderers;
    int slot = renderer.visibilitySlot_;
    // The slot may be stale after a reset has emptied the list, so the entry must still point to
    // this renderer before anything is moved.
    if (slot < 0 || slot >= static_cast<int>(renderers.size()) || renderers[slot] != &renderer) {
        return;
    }
    // The last renderer fills the gap, so removal needs no search or shifting: taking A out of A,
    // B, C leaves C, B with C's slot now 0. When the renderer is itself the last, it is written
    // over itself, which is why its slot becomes -1 only afterwards.
    renderers[slot] = renderers.back();
    renderers[slot]->visibilitySlot_ = slot;
    renderers.pop_back();
    renderer.visibilitySlot_ = -1;
    renderer.visible_ = false;
    // When the whole object went inactive, no call is made and the announced state stays, so Run
    // compares against it once the renderer is back.
    if (renderer.announcedVisible_ && renderer.gameObject()->activeInHierarchy()) {
        renderer.announcedVisible_ = false;
        Notify(renderer, false);
    }
}

void Visibility::Run() {
    VisibilityState& state = State();
    CollectViews(state);
    state.changes.clear();
    for (Renderer* renderer : state.renderers) {
        renderer->visible_ = SeenByAny(state.views, *renderer);
        if (renderer->visible_ != renderer->announcedVisible_) {
            state.changes.push_back(Change{Ref<Renderer>(renderer), renderer->visible_});
        }
    }
    // The calls come after the test, so that what they change waits for the next frame.
    for (const Change& change : state.changes) {
        Renderer* renderer = change.renderer.get();
        // Earlier calls in this loop may have destroyed or disabled this renderer, or Remove may
        // already have announced the same state.
        if (renderer == nullptr || renderer->visibilitySlot_ < 0 || renderer->announcedVisible_ == change.visible) {
            continue;
        }
        renderer->announcedVisible_ = change.visible;
        Notify(*renderer, change.visible);
    }
}

} // namespace engine
