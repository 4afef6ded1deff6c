#pragma once

#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Places the children in one row or one column, with spacing between them. A child's size is its
// own unless the group controls it; with control, it lies between the child's minimum and preferred
// sizes as the room allows, and any room left over goes to the flexible children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void setChildForceExpandWidth(bool expand);
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void setChildForceExpandHeight(bool expand);
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool control);
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool control);
    // Places the children from the last to the first.
    bool reverseArrangement() const { return reverseArrangement_; }
    void setReverseArrangement(bool reverse);

protected:
    // Gathers the sizes along one axis (0 horizontal, 1 vertical) for a row or a column.
    void CalculateAlongAxis(int axis, bool isVertical);
    // Places the children along the axis with the sizes the last calculation gathered.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // The child's sizes as this group uses them: its own size where the group does not control it,
    // and at least 1 flexible where the group expands it.
    LayoutUtility::Sizes ChildSizes(const RectTransform& child, LayoutUtility::Sizes measured, int axis) const {
        if (!(axis == 0 ? childControlWidth_ : childControlHeight_)) {
            measured = {child.sizeDelta()[axis], child.sizeDelta()[axis], 0};
        }
        if (axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_) {
            measured.flexible = std::max(measured.flexible, 1.0f);
        }
        return measured;
    }

    // Per child of rectChildren(), by axis.
    std::vector<LayoutUtility::Sizes> childSizes_[2];

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool reverseArrangement_ = false;
};

} // namespace engine
