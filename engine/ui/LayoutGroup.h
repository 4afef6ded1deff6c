#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Base of the components that place their children: padding, where the children sit when they do
// not fill the rectangle, and the sizes the group itself asks of its own parent. Changing a setting
// queues the layout.
class LayoutGroup : public Behaviour, public ILayoutElement {
    ENGINE_COMPONENT(LayoutGroup, Behaviour)
public:
    static void Describe(TypeBuilder<LayoutGroup>& t);

    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor alignment);

    // The children it places: active, with a rect transform, and not asking to be left out.
    // Gathered when the widths are calculated; a child that leaves this rectangle or is destroyed
    // during the pass reads as null from then on.
    const std::vector<RectTransform*>& rectChildren() const {
        ForgetChildrenGone();
        return rectChildren_;
    }

    // Both calculate the children's input along the axis and measure them; horizontally they also
    // gather the children it places, and measure at once the heights of those with nothing to calculate.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    float minWidth() const override { return totals_[0].min; }
    float preferredWidth() const override { return totals_[0].preferred; }
    float flexibleWidth() const override { return totals_[0].flexible; }
    float minHeight() const override { return totals_[1].min; }
    float preferredHeight() const override { return totals_[1].preferred; }
    float flexibleHeight() const override { return totals_[1].flexible; }
    int layoutPriority() const override { return 0; }

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Totals {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    RectTransform& rectTransform() const { return *static_cast<RectTransform*>(transform()); }
    void SetDirty();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    const Totals& totals(int axis) const { return totals_[axis]; }
    // Whether it places its children by their sizes; when not, the input calculation only calculates
    // theirs.
    virtual bool UsesChildSizes() const { return true; }
    // The children it places as the last input calculation measured them, in the order of rectChildren().
    const std::vector<LayoutUtility::Measured>& measuredChildren() const { return measuredChildren_; }
    // Where a block of this size starts along the axis (0 horizontal, 1 vertical, measured from the
    // top), given the padding and the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
        return StartOffsetsOnAxis(axis).For(requiredSpaceWithoutPadding);
    }
    // GetStartOffset for many blocks along one axis, with the rectangle and the settings read once.
    struct StartOffsets {
        float start;
        float available;
        float padding;
        float alignment;

        float For(float requiredSpaceWithoutPadding) const {
            return start + (available - (requiredSpaceWithoutPadding + padding)) * alignment;
        }
    };
    StartOffsets StartOffsetsOnAxis(int axis) const {
        return {static_cast<float>(axis == 0 ? padding_.left : padding_.top), rectTransform().rect().size()[axis],
                static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()), GetAlignmentOnAxis(axis)};
    }
    // 0, 0.5 or 1 along the axis, from the left or from the top.
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the left edge (axis 0) or from the top edge (axis 1).
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    // Places a child at this distance from the top-left corner, with this size, in one change.
    void SetChildCell(RectTransform& child, Vector2 fromTopLeft, Vector2 size) const;

private:
    void MeasureChildren(int axis);
    // Nulls the gathered children that are no longer children of this rectangle. The pass calls into
    // other code (layout elements of any kind) between gathering and placing; a change of any
    // rectangle's children since the gathering makes it look.
    void ForgetChildrenGone() const {
        if (gatheredAt_ != RectTransform::childrenChanges()) {
            CheckChildrenStillHere();
        }
    }
    void CheckChildrenStillHere() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    // Plain pointers: a handle would cost a table look-up per child and use.
    mutable std::vector<RectTransform*> rectChildren_;
    mutable std::uint64_t gatheredAt_ = 0;
    std::vector<LayoutUtility::Measured> measuredChildren_;
    // Children left out of the layout that have input to calculate all the same.
    std::vector<Ref<RectTransform>> leftOutToCalculate_;
    Totals totals_[2];
};

} // namespace engine
