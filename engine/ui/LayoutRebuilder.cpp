#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct LayoutQueue {
    std::vector<Ref<RectTransform>> dirty;
};

LayoutQueue& Queue() {
    static LayoutQueue queue;
    return queue;
}

using Axis = RectTransform::Axis;

const SystemRegistration layoutBeforeRender(Stage::SceneLoads, 100, &LayoutRebuilder::RebuildDirtyLayouts);
const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Queue() = LayoutQueue{}; });

} // namespace

// Parents first: a group places its children, which then place theirs.
void LayoutRebuilder::PlaceChildren(RectTransform& rect, Axis axis) {
    if (rect.children().empty()) {
        return;
    }
    LayoutGroup* group = ActiveLayoutGroup(rect);
    if (group == nullptr) {
        return;
    }
    SetLayout(rect, *group, axis);
    for (Transform* child : rect.children()) {
        // Most children place nothing; they are passed over without a look at their kind.
        RectTransform* childRect = child->children().empty() ? nullptr : RectTransform::Of(child);
        if (childRect != nullptr && childRect->gameObject()->activeInHierarchy()) {
            PlaceChildren(*childRect, axis);
        }
    }
}

// The group places the children; when the rectangle was resized and its children's refresh left to the
// group, those the group does not move are refreshed after it, so each is placed once.
void LayoutRebuilder::SetLayout(RectTransform& rect, LayoutGroup& group, Axis axis) {
    const bool stale = rect.childrenStale_;
    rect.childrenStale_ = false;
    const std::uint64_t round = ++RectTransform::placementRound_;
    // Restored also when a placement throws.
    struct Context {
        const Transform* placing = RectTransform::placingParent_;
        ~Context() { RectTransform::placingParent_ = placing; }
    } context;
    RectTransform::placingParent_ = &rect;
    if (axis == Axis::Horizontal) {
        group.SetLayoutHorizontal();
    } else {
        group.SetLayoutVertical();
    }
    if (!stale) {
        return;
    }
    for (Transform* child : rect.children()) {
        RectTransform* childRect = RectTransform::Of(child);
        if (childRect != nullptr && childRect->placedInRound_ != round) {
            childRect->Refresh(true);
        }
    }
}

void LayoutRebuilder::Rebuild(RectTransform& rect) {
    // Holds the flag for the outermost pass, also when a layout element throws.
    struct Scope {
        bool outer = !rebuilding_;
        Scope() { rebuilding_ = true; }
        ~Scope() {
            if (outer) {
                rebuilding_ = false;
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } scope;
    // Children first: a group calculates its children's input while it measures them.
    LayoutUtility::CalculateLayoutInput(rect, Axis::Horizontal);
    PlaceChildren(rect, Axis::Horizontal);
    LayoutUtility::CalculateLayoutInput(rect, Axis::Vertical);
    PlaceChildren(rect, Axis::Vertical);
}

LayoutGroup* LayoutRebuilder::ActiveLayoutGroup(const RectTransform& rect) {
    for (const auto& component : ComponentsAfterTransform(*rect.gameObject())) {
        if (KindOf(*component) == ComponentKind::LayoutGroup) {
            auto* group = static_cast<LayoutGroup*>(component.get());
            return group->isActiveAndEnabled() ? group : nullptr;
        }
    }
    return nullptr;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) {
        return;
    }
    Rebuild(*rect);
}

void LayoutRebuilder::Enqueue(RectTransform& rect) {
    LayoutQueue& queue = Queue();
    RectTransform* root = ActiveLayoutGroup(rect) != nullptr ? &rect : nullptr;
    for (RectTransform* parent = rect.parentRectTransform(); parent != nullptr && ActiveLayoutGroup(*parent) != nullptr;
         parent = parent->parentRectTransform()) {
        root = parent;
    }
    if (root == nullptr) {
        return;
    }
    for (const Ref<RectTransform>& queued : queue.dirty) {
        if (queued.get() == root) {
            return;
        }
    }
    queue.dirty.emplace_back(root);
}

void LayoutRebuilder::RebuildDirtyLayouts() {
    std::vector<Ref<RectTransform>> dirty;
    dirty.swap(Queue().dirty);
    for (const Ref<RectTransform>& rect : dirty) {
        ForceRebuildLayoutImmediate(rect.get());
    }
}

} // namespace engine
