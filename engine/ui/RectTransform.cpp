/*
 * Keeps a rectangle's size, anchor point and local position in step with its anchors, pivot and
 * size delta. Changes to these values and to the parent go through Place, which recomputes the
 * size and anchor point and, when the size changed, refreshes the children and marks the layout
 * for rebuilding. The anchored position is not stored: it is the local position less
 * `anchorPoint_`, so it must be read before Place replaces that point. Setting the anchored
 * position alone therefore only writes the local position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

ENGINE_COMPONENT_DEFINE(RectTransform, Transform)

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    // The anchored position comes last, so that a copy ends with the original's placement whatever
    // the values before it did to the local position.
    t.property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
        .property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
        .property("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::setAnchoredPosition3D)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
    t.op("setAnchoredPosition", &RectTransform::setAnchoredPosition).op("setSizeDelta", &RectTransform::setSizeDelta);
}

RectTransform* RectTransform::OfDerivedType(Transform* transform) {
    return transform != nullptr && KindOf(*transform) == ComponentKind::RectTransform
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

RectTransform* RectTransform::Require(GameObject& object) {
    if (auto* existing = RectTransform::Of(object.transform())) {
        return existing;
    }
    auto* added = object.AddComponent<RectTransform>();
    // The new component has not yet been measured against its parent. Passing false leaves the
    // local position alone and lets the anchored position take up the difference.
    added->Refresh(false);
    return added;
}

RectTransform* RectTransform::parentRectTransform() const {
    return RectTransform::Of(parent());
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parentRect = parentRectTransform();
    return parentRect != nullptr ? parentRect->size_ : Vector2(0, 0);
}

void RectTransform::Refresh(bool keepAnchoredPosition) {
    // The anchored position is worked out here, before the call, while `anchorPoint_` still has
    // its old value; read inside Place after the update, it would have shifted with the point.
    Place(keepAnchoredPosition ? std::optional<Vector2>(anchoredPosition()) : std::nullopt);
}

// In a parent 200 wide with pivot 0.5, anchors 0 to 1 and a size delta of -20 give a span of 200
// and a size of 180; with its own pivot at 0.5 the anchor point is -100 + 0 + 100 = 0. Without a
// parent rectangle the span is zero, so the size is the size delta and the anchor point is the
// origin.
void RectTransform::Place(std::optional<Vector2> anchoredPosition) {
    const RectTransform* parentRect = parentRectTransform();
    Vector2 parentSize = parentRect != nullptr ? parentRect->size_ : Vector2(0, 0);
    Vector2 parentMinimum = parentRect != nullptr ? -parentRect->pivot_ * parentRect->size_ : Vector2(0, 0);
    Vector2 span = parentSize * (anchorMax_ - anchorMin_);
    Vector2 size = span + sizeDelta_;
    anchorPoint_ = parentMinimum + parentSize * anchorMin_ + span * pivot_;
    bool resized = size != size_;
    size_ = size;
    // Stamped before the early return, so a rectangle whose size did not change still counts as
    // placed in this round.
    placedInRound_ = placementRound_;
    Vector3 local = localPosition();
    // Skips the write when the position already matches. Depth is not part of the placement, so z
    // is carried over.
    if (anchoredPosition && anchorPoint_ + *anchoredPosition != Vector2(local)) {
        Vector2 placed = anchorPoint_ + *anchoredPosition;
        setLocalPosition({placed.x, placed.y, local.z});
    }
    // Children are placed relative to this rectangle, so a mere move leaves their values valid and
    // the walk down ends here.
    if (!resized) {
        return;
    }
    // The group about to run will place these children anyway, so refreshing them now would be
    // work done twice.
    if (!children().empty() && ChildrenPlacedNext()) {
        childrenStale_ = true;
    } else {
        UpdateChildren();
    }
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

bool RectTransform::ChildrenPlacedNext() const {
    // The null test matters for a root object: outside a placing pass `placingParent_` is null and
    // would equal its missing parent.
    return parent() == placingParent_ && placingParent_ != nullptr && gameObject()->activeInHierarchy() &&
           LayoutRebuilder::ActiveLayoutGroup(*this) != nullptr;
}

// Goes deeper only through children that are resized in turn: one whose anchors coincide keeps its
// size, and its own children are left alone. Children with a plain transform are passed over along
// with all below them.
void RectTransform::UpdateChildren() {
    for (Transform* child : children()) {
        if (auto* childRect = RectTransform::Of(child)) {
            childRect->Refresh(true);
        }
    }
}

void RectTransform::setAnchorMin(Vector2 anchor) {
    anchorMin_ = anchor;
    Refresh(true);
}

void RectTransform::setAnchorMax(Vector2 anchor) {
    anchorMax_ = anchor;
    Refresh(true);
}

void RectTransform::setPivot(Vector2 pivot) {
    if (pivot == pivot_) {
        return;
    }
    pivot_ = pivot;
    // The pivot does not enter into the size, so Place sees no resize and does not reach the
    // children by itself.
    Refresh(true);
    // The children's anchor points are measured from this rectangle's corner, which the pivot moves.
    UpdateChildren();
}

void RectTransform::setSizeDelta(Vector2 size) {
    sizeDelta_ = size;
    Refresh(true);
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPosition()) - anchorPoint_;
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    Vector2 local = anchorPoint_ + position;
    if (local != Vector2(localPosition())) {
        setLocalPosition({local.x, local.y, localPosition().z});
    }
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 position = anchoredPosition();
    return {position.x, position.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 position) {
    // Writes without comparing first, unlike setAnchoredPosition, and takes z directly as the
    // local depth.
    setLocalPosition({anchorPoint_.x + position.x, anchorPoint_.y + position.y, position.z});
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

void RectTransform::setOffsetMin(Vector2 offset) {
    // Moves the lower-left corner and holds the upper-right. With pivot 0.5, anchored position 0
    // and size delta 100, going from -50 to -30 is a change of 20: the position becomes 10 and the
    // size delta 80, so the upper offset is still 10 + 40 = 50.
    Vector2 change = offset - offsetMin();
    SetPlacement(anchorMin_, anchorMax_, anchoredPosition() + change * (Vector2(1) - pivot_), sizeDelta_ - change);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_);
}

void RectTransform::setOffsetMax(Vector2 offset) {
    // The mirror case: the size grows by the change and the pivot's share of it moves the
    // position, which holds the lower-left corner.
    Vector2 change = offset - offsetMax();
    SetPlacement(anchorMin_, anchorMax_, anchoredPosition() + change * pivot_, sizeDelta_ + change);
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    // Layouts set every child again each pass, mostly to where it already is.
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && sizeDelta == sizeDelta_ &&
        anchoredPosition == this->anchoredPosition()) {
        // Returning without Place also leaves `placedInRound_` as it was, which marks this
        // rectangle as not placed by the current round.
        return;
    }
    Assign(anchorMin, anchorMax, anchoredPosition, sizeDelta);
}

void RectTransform::Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    Place(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int index = static_cast<int>(axis);
    Vector2 sizeDelta = sizeDelta_;
    // Place adds the anchors' span back, so it is taken off here. With a parent 200 wide and
    // anchors 0.25 to 0.75 the span is 100, and a size of 150 needs a delta of 50. The result
    // holds for the parent's present size; with anchors apart, a later resize of the parent
    // changes it.
    sizeDelta[index] = size - ParentSize()[index] * (anchorMax_[index] - anchorMin_[index]);
    setSizeDelta(sizeDelta);
}

void RectTransform::AssignOnAxis(int index, float anchor, float anchoredPosition, float size) {
    Vector2 anchorMin = anchorMin_;
    Vector2 anchorMax = anchorMax_;
    Vector2 sizeDelta = sizeDelta_;
    // Both axes are read before anything is assigned, so the other axis keeps its anchored
    // position through the update.
    Vector2 position = this->anchoredPosition();
    anchorMin[index] = anchor;
    anchorMax[index] = anchor;
    sizeDelta[index] = size;
    position[index] = anchoredPosition;
    Assign(anchorMin, anchorMax, position, sizeDelta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners) {
        // The 1 in the fourth component makes the matrix apply its translation as well as rotation
        // and scale.
        corner = Vector3(toWorld * Vector4(corner, 1));
    }
    return corners;
}

void RectTransform::Awake() {
    // Keeps the local position the object wakes with and derives the anchored position from it.
    Refresh(false);
}

void RectTransform::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// Until Refresh runs, `anchorPoint_` is still the one from the old parent, which is how the old
// anchored position can be recovered and carried over.
void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    // Its graphics, and those below, may now belong to another canvas.
    Canvas::NoteHierarchyChange();
    // Placed under a new parent as it was under the old one, unless its world position is to stay.
    Refresh(!worldPositionStays);
}

void RectTransform::OnTransformChildrenChanged() {
    // One counter shared by all rect transforms, so a change anywhere shows in a single
    // comparison.
    ++childrenChanges_;
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

} // namespace engine
