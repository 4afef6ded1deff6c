/*
 * Does the shared work of layout groups: gathering and measuring children, keeping the group's own
 * totals, and placing a child at a computed spot. The horizontal calculation must come first,
 * because it builds the lists that the vertical one reuses. Derived groups turn the measurements
 * into totals through SetLayoutInputForAxis, and the size getters answer from those. Measuring can
 * run code that changes the hierarchy, so the gathered pointers are checked against a global
 * change counter before they are used.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.property("padding", &LayoutGroup::padding, &LayoutGroup::setPadding)
        .property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
}

void LayoutGroup::OnAttached() {
    RectTransform::Require(*gameObject());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (auto* rect = RectTransform::Of(transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutGroup::setPadding(RectOffset padding) {
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    SetDirty();
}

// One pass over the children: each one's input is calculated (the left-out ones' too) just before it
// is measured. Across, only the children with input to calculate are measured again.
void LayoutGroup::MeasureChildren(int axis) {
    const bool withSizes = UsesChildSizes();
    if (axis == 1) {
        for (std::size_t i = 0; i < rectChildren_.size(); ++i) {
            LayoutUtility::Measured& measured = measuredChildren_[i];
            // Checked on each turn, before the pointer is read, because measuring the previous
            // child may have removed or destroyed this one.
            ForgetChildrenGone();
            if (RectTransform* rect = measured.settled ? nullptr : rectChildren_[i]) {
                // Only the height is replaced; the width from the horizontal pass stays, since the
                // children may already have been placed by it.
                measured.sizes[1] = LayoutUtility::Measure(*rect, RectTransform::Axis::Vertical, withSizes).sizes[1];
            }
        }
        for (const Ref<RectTransform>& leftOut : leftOutToCalculate_) {
            if (RectTransform* rect = leftOut.get()) {
                LayoutUtility::CalculateLayoutInput(*rect, RectTransform::Axis::Vertical);
            }
        }
        return;
    }
    rectChildren_.clear();
    measuredChildren_.clear();
    leftOutToCalculate_.clear();
    // Stamped before the loop, so a change made while a child is being measured differs from the
    // stamp and is caught by the check at the end.
    gatheredAt_ = RectTransform::childrenChanges();
    // By index: a child's input calculation may change this rectangle's children.
    const std::vector<Transform*>& children = transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* rect = RectTransform::Of(children[i]);
        if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) {
            continue;
        }
        LayoutUtility::Measured measured = LayoutUtility::Measure(*rect, RectTransform::Axis::Horizontal, withSizes);
        // Both lists grow together, so one index serves a child and its measurement. A left-out
        // child is remembered only if it still has a vertical calculation to run.
        if (!measured.ignoresLayout) {
            rectChildren_.push_back(rect);
            measuredChildren_.push_back(measured);
        } else if (!measured.settled) {
            leftOutToCalculate_.emplace_back(rect);
        }
    }
    ForgetChildrenGone();
}

// Compares addresses without following them, as a gathered child may already be destroyed. Missing
// children become null rather than being erased, which keeps the indexes in step with
// measuredChildren_.
void LayoutGroup::CheckChildrenStillHere() const {
    gatheredAt_ = RectTransform::childrenChanges();
    const std::vector<Transform*>& children = transform()->children();
    // Those still here are mostly still in order, so each search starts after the last one found.
    auto from = children.begin();
    for (RectTransform*& child : rectChildren_) {
        if (child == nullptr) {
            continue;
        }
        auto found = std::find(from, children.end(), child);
        if (found == children.end()) {
            // Wraps round to the part already passed. If A, B, C became C, A, B, then A and B are
            // found going forward, C is not found after them, and this second search finds it at
            // the front.
            found = std::find(children.begin(), from, child);
            if (found == from) {
                child = nullptr;
                continue;
            }
        }
        from = found + 1;
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    MeasureChildren(0);
}

void LayoutGroup::CalculateLayoutInputVertical() {
    MeasureChildren(1);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totals_[axis] = Totals{min, preferred, flexible};
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    TextAnchor alignment = childAlignment_;
    // A number outside the enum reads as UpperLeft, so the fraction helpers get only listed
    // alignments.
    if (static_cast<int>(alignment) < 0 || static_cast<int>(alignment) > static_cast<int>(TextAnchor::LowerRight)) {
        alignment = TextAnchor::UpperLeft;
    }
    return axis == 0 ? HorizontalFraction(alignment) : FractionFromTop(alignment);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildCell(RectTransform& child, Vector2 fromTopLeft, Vector2 size) const {
    Vector2 pivot = child.pivot();
    // Both anchors sit at the parent's top-left corner with y pointing up, so distances downwards
    // are negative. The pivot's height counts from the bottom, leaving 1 - pivot.y of the child
    // above it. A 100 by 40 child at (10, 20) with a centred pivot gets (60, -40).
    Vector2 position{fromTopLeft.x + size.x * pivot.x, -fromTopLeft.y - size.y * (1 - pivot.y)};
    child.SetPlacement({0, 1}, {0, 1}, position, size);
}

} // namespace engine
