/*
 * Turns the tree of canvases into a flat, bottom-first sequence of graphics with their screen
 * placement, alpha and clip. Visit picks the canvases that form layers, computes for each the
 * state inherited from its parents, sorts them, and sends a Walker down each tree. The state
 * passes from parent to child by value, so what a group or mask changes reaches its own subtree
 * and not its siblings. Nothing is kept between visits.
 */
#include "engine/ui/CanvasLayers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenPlacement::ToLocal(Vector2 screen, Vector2& local) const {
    float determinant = linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1];
    // A scale of 0 on one axis also ends here, as the matrix has no inverse. `local` is then left
    // unwritten, so callers must test the result first.
    if (std::abs(determinant) < 1e-12f) {
        return false;
    }
    local = glm::inverse(linear) * (screen - offset);
    return true;
}

namespace {

// The cast relies on the kind tag matching the real type; a plain transform gives null.
const RectTransform* AsRect(const Transform& transform) {
    return KindOf(transform) == ComponentKind::RectTransform ? static_cast<const RectTransform*>(&transform) : nullptr;
}

// Local to world, as a linear part and an offset.
struct Affine {
    glm::mat3 linear{1};
    Vector3 offset{0, 0, 0};

    Affine Then(const Transform& child) const {
        // Scaling the columns of the rotation applies scale first, then rotation, then the parent.
        // Under a parent with scale 2 and offset (100, 0, 0), a child at (10, 0, 0) lands at (120,
        // 0, 0).
        glm::mat3 local = glm::mat3_cast(child.localRotation());
        Vector3 scale = child.localScale();
        local[0] *= scale.x;
        local[1] *= scale.y;
        local[2] *= scale.z;
        return {linear * local, linear * child.localPosition() + offset};
    }
    // Seen from the front: world x and y are screen pixels.
    ScreenPlacement OnScreen() const {
        ScreenPlacement placement;
        // Depth is dropped without perspective: a rectangle turned 60 degrees about the vertical
        // axis appears at half its width.
        placement.linear = glm::mat2(Vector2(linear[0]), Vector2(linear[1]));
        placement.offset = Vector2(offset);
        return placement;
    }
};

struct WalkState {
    Affine parentToWorld;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    int sortingOrder = 0;
};

struct Layer {
    const Canvas* canvas;
    WalkState start;
};

// The upright box around the four corners. A unit square turned by 45 degrees gives a box about
// 1.41 wide, so a turned mask clips to more than its own outline.
Rect ScreenBounds(const ScreenPlacement& placement, const Rect& local) {
    Vector2 corners[4] = {
        placement.ToScreen({local.xMin(), local.yMin()}), placement.ToScreen({local.xMin(), local.yMax()}),
        placement.ToScreen({local.xMax(), local.yMax()}), placement.ToScreen({local.xMax(), local.yMin()})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.xMin(), b.xMin());
    float bottom = std::max(a.yMin(), b.yMin());
    float right = std::min(a.xMax(), b.xMax());
    float top = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a size of 0 rather than a negative one: spans 0..10 and
    // 20..30 give left 20 and width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Holds references only, so the canvas and the callback must outlive it; Visit uses it as a
// temporary.
class Walker {
public:
    Walker(const Canvas& layerRoot, const std::function<void(const DrawnGraphic&)>& visit)
        : layerRoot_(layerRoot), visit_(visit) {}

    // Depth first, with an object's own graphics before its children, so children lie on top. The
    // components are gone through twice: groups and masks are gathered first, because they affect
    // a graphic on the same object even when it comes before them in component order.
    void Walk(const Transform& node, WalkState state) const {
        const GameObject& object = *node.gameObject();
        if (!object.activeInHierarchy()) {
            return;
        }
        Affine toWorld = state.parentToWorld.Then(node);
        ScreenPlacement placement = toWorld.OnScreen();
        bool masks = false;
        bool hideOwnGraphic = false;
        const auto& components = object.components();
        for (std::size_t i = 1; i < components.size(); ++i) {
            const Component& component = *components[i];
            switch (KindOf(component)) {
            case ComponentKind::Canvas: {
                const auto& canvas = static_cast<const Canvas&>(component);
                // A nested canvas with its own order is walked by Visit as a separate layer, so
                // its subtree is left out here. The layer's own root is exempt, or an overriding
                // canvas would stop at itself.
                if (&canvas != &layerRoot_ && canvas.overrideSorting && canvas.isActiveAndEnabled()) {
                    return;
                }
                break;
            }
            case ComponentKind::CanvasGroup: {
                const auto& group = static_cast<const CanvasGroup&>(component);
                if (group.isActiveAndEnabled()) {
                    // std::clamp hands NaN back unchanged, and it would then spread to everything
                    // below; it counts as 0 instead.
                    float alpha = std::isnan(group.alpha) ? 0.0f : std::clamp(group.alpha, 0.0f, 1.0f);
                    // With 0.5 from above and 0.8 here the result is 0.4, or 0.8 when the group
                    // ignores its parents.
                    state.alpha = group.ignoreParentGroups ? alpha : state.alpha * alpha;
                    state.blocksRaycasts = group.blocksRaycasts && (group.ignoreParentGroups || state.blocksRaycasts);
                }
                break;
            }
            case ComponentKind::Mask: {
                const auto& mask = static_cast<const Mask&>(component);
                if (mask.isActiveAndEnabled()) {
                    masks = true;
                    hideOwnGraphic = hideOwnGraphic || !mask.showMaskGraphic;
                }
                break;
            }
            case ComponentKind::RectMask:
                masks = masks || static_cast<const RectMask2D&>(component).isActiveAndEnabled();
                break;
            default:
                break;
            }
        }
        const RectTransform* rect = AsRect(node);
        // Done before the graphics are emitted, so a mask also clips the graphic on its own
        // object.
        if (masks && rect != nullptr) {
            Rect bounds = ScreenBounds(placement, rect->rect());
            // The first mask takes its bounds as they are, since `clip` holds nothing meaningful
            // until `clipped` is set.
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
        if (rect != nullptr) {
            EmitGraphics(object, rect->rect(), placement, state, hideOwnGraphic);
        }
        state.parentToWorld = toWorld;
        for (const Transform* child : node.children()) {
            Walk(*child, state);
        }
    }

private:
    void EmitGraphics(const GameObject& object, const Rect& rect, const ScreenPlacement& placement,
                      const WalkState& state, bool hideOwnGraphic) const {
        const auto& components = object.components();
        for (std::size_t i = 1; i < components.size(); ++i) {
            Component& component = *components[i];
            if (KindOf(component) != ComponentKind::Graphic) {
                continue;
            }
            auto& graphic = static_cast<Graphic&>(component);
            // Only the component's own flag matters here: Walk has already turned back at inactive
            // objects.
            if (!graphic.enabled()) {
                continue;
            }
            DrawnGraphic drawn;
            drawn.graphic = &graphic;
            drawn.rect = rect;
            drawn.placement = placement;
            drawn.alpha = state.alpha;
            drawn.blocksRaycasts = state.blocksRaycasts;
            drawn.shown = !hideOwnGraphic;
            drawn.clipped = state.clipped;
            drawn.clip = state.clip;
            drawn.sortingOrder = state.sortingOrder;
            visit_(drawn);
        }
    }

    const Canvas& layerRoot_;
    const std::function<void(const DrawnGraphic&)>& visit_;
};

// The state a layer starts from: its parents' placement and canvas groups.
WalkState StartOf(const Canvas& canvas) {
    WalkState state;
    std::vector<const Transform*> chain;
    for (const Transform* at = canvas.transform()->parent(); at != nullptr; at = at->parent()) {
        chain.push_back(at);
    }
    // The chain was gathered from the canvas upwards, but placements compose from the root down,
    // hence the reverse walk.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        state.parentToWorld = state.parentToWorld.Then(**at);
    }
    // Starts at the parent because Walk applies the groups on the canvas object itself; counting
    // them here too would turn an alpha of 0.5 into 0.25.
    if (const Transform* parent = canvas.transform()->parent()) {
        state.alpha = CanvasGroup::EffectiveAlpha(*parent);
        state.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(*parent);
    }
    state.sortingOrder = canvas.sortingOrder;
    return state;
}

bool IsLayer(const Canvas& canvas) {
    const Canvas* root = canvas.rootCanvas();
    // The root's mode decides for the whole tree, so an overriding canvas nested in a world-space
    // one is no layer either.
    if (root->renderMode() == RenderMode::WorldSpace) {
        return false;
    }
    return root == &canvas || canvas.overrideSorting;
}

} // namespace

void CanvasLayers::Visit(const std::function<void(const DrawnGraphic&)>& visit) {
    std::vector<Layer> layers;
    for (const Canvas* canvas : Canvas::ActiveCanvases()) {
        if (IsLayer(*canvas)) {
            layers.push_back({canvas, StartOf(*canvas)});
        }
    }
    // The sort must be stable: canvases of equal order keep the oldest-first order of
    // ActiveCanvases.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.start.sortingOrder < b.start.sortingOrder; });
    // The layers hold plain pointers, so the callback must not destroy a canvas during the visit.
    for (const Layer& layer : layers) {
        Walker(*layer.canvas, visit).Walk(*layer.canvas->transform(), layer.start);
    }
}

} // namespace engine
