#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"

namespace engine {

// A transform that places its object in a rectangle of its parent's rectangle. The anchors are
// fractions of the parent rectangle, the pivot a fraction of this one; the anchored position is the
// pivot's offset from the anchor point, and the size delta what the rectangle measures beyond the
// span of its anchors. The local position always follows these and the parent rectangle, so the
// Transform calls (position, localPosition, matrices) stay consistent with them; setting the local
// position directly moves the anchored position with it.
class RectTransform : public Transform {
    ENGINE_COMPONENT_DECLARE(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static void Describe(TypeBuilder<RectTransform>& t);
    // The transform as a rect transform; null for a plain one. Cheaper than a cast: layouts and hit
    // tests ask it of every object.
    static RectTransform* Of(Transform* transform) {
        if (transform != nullptr && &transform->GetType() == &typeRegistration_) {
            return static_cast<RectTransform*>(transform);
        }
        return OfDerivedType(transform);
    }
    // The object's rect transform; a plain transform is replaced by one, keeping its place.
    static RectTransform* Require(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 size);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 position);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 offset);

    // In local space: its minimum corner lies at -pivot * size.
    Rect rect() const {
        Vector2 minimum = -pivot_ * size_;
        return {minimum.x, minimum.y, size_.x, size_.y};
    }
    // Sets the size along one axis by changing the size delta, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, with this size. Layouts set
    // every child this way each pass, mostly to where it already is, which costs one comparison.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
        const int index = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
        const bool fromFarEdge = edge == Edge::Top || edge == Edge::Right;
        const float anchor = fromFarEdge ? 1.0f : 0.0f;
        const float placed = fromFarEdge ? -inset - size * (1 - pivot_[index]) : inset + size * pivot_[index];
        if (anchorMin_[index] == anchor && anchorMax_[index] == anchor && sizeDelta_[index] == size &&
            localPosition()[index] - anchorPoint_[index] == placed) {
            return;
        }
        AssignOnAxis(index, anchor, placed, size);
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Counts children added to, removed from or moved among a rect transform's children, destroyed
    // ones included: a layout pass that holds children between calls into other code checks it.
    static std::uint64_t childrenChanges() { return childrenChanges_; }

    // The parent as a rect transform; null when the parent is a plain transform or there is none.
    RectTransform* parentRectTransform() const;

    // Sets every placement value at once, with one update of the position and the children.
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnTransformParentChanged(bool worldPositionStays) override;
    void OnTransformChildrenChanged() override;

private:
    friend class LayoutRebuilder;

    // Anchors one axis at `anchor` with this anchored position and size, the other as it is.
    void AssignOnAxis(int index, float anchor, float anchoredPosition, float size);
    // Sets every placement value and updates the position and the children.
    void Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Of for a class derived from this one; null for anything else.
    static RectTransform* OfDerivedType(Transform* transform);
    // Recomputes the size and the anchor point from the parent. With `keepAnchoredPosition` the
    // local position moves with the anchor point, otherwise it stays and the anchored position
    // takes up the difference.
    void Refresh(bool keepAnchoredPosition);
    // Recomputes the size and the anchor point; with an anchored position the local position
    // follows it, without one the local position stays.
    void Place(std::optional<Vector2> anchoredPosition);
    void UpdateChildren();
    // Whether the group that places this one's children runs next in the layout pass.
    bool ChildrenPlacedNext() const;
    Vector2 ParentSize() const;

    static inline std::uint64_t childrenChanges_ = 0;
    // The layout pass places a rectangle's children with its group right after the rectangle itself.
    // While a group places the children of `placingParent_`, one of them that is resized and has a group
    // of its own leaves its children's refresh to that group (`childrenStale_`): the children it places
    // move with their new values, and those it does not (left alone, or already where their values
    // put them) are refreshed after it, told by the round they were last placed in.
    static inline const Transform* placingParent_ = nullptr;
    static inline std::uint64_t placementRound_ = 0;
    bool childrenStale_ = false;
    std::uint64_t placedInRound_ = 0;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    // Derived from the parent rectangle, kept up to date by Refresh.
    Vector2 size_{100, 100};
    Vector2 anchorPoint_{0, 0};
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::RectTransform::Axis, {engine::RectTransform::Axis::Horizontal, "Horizontal"},
                  {engine::RectTransform::Axis::Vertical, "Vertical"})
ENGINE_ENUM_NAMES(engine::RectTransform::Edge, {engine::RectTransform::Edge::Left, "Left"},
                  {engine::RectTransform::Edge::Right, "Right"}, {engine::RectTransform::Edge::Top, "Top"},
                  {engine::RectTransform::Edge::Bottom, "Bottom"})
