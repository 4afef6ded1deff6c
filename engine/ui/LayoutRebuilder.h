#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutGroup;

// The layout pass. A layout is a rectangle with a layout group and everything its groups place,
// down through nested groups. Changes that move or resize things a group places queue the
// outermost group's rectangle; the queued layouts are laid out once a frame, after the scene loads
// and before the render step, or at once by ForceRebuildLayoutImmediate.
class LayoutRebuilder {
public:
    // Lays out the groups of this rectangle and, through them, the nested ones at once: sizes are
    // gathered from the children up, then set from the parents down, widths before heights.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Queues the layout this rectangle belongs to; nothing happens when no group places it, or during a
    // pass (inline, as a pass resizes many rectangles).
    static void MarkLayoutForRebuild(RectTransform& rect) {
        if (!rebuilding_) {
            Enqueue(rect);
        }
    }
    // Lays out every queued layout.
    static void RebuildDirtyLayouts();

    // The rectangle's layout group when it has an enabled one on an active object.
    static LayoutGroup* ActiveLayoutGroup(const RectTransform& rect);

private:
    // True while a layout pass places things.
    static inline bool rebuilding_ = false;

    static void Enqueue(RectTransform& rect);
    static void Rebuild(RectTransform& rect);
    static void PlaceChildren(RectTransform& rect, RectTransform::Axis axis);
    static void SetLayout(RectTransform& rect, LayoutGroup& group, RectTransform::Axis axis);
};

} // namespace engine
