/*
 * Works out the space a row or column asks for, then divides the real space among its children.
 * CalculateAlongAxis fills childSizes_ for an axis and reports the totals, and
 * SetChildrenAlongAxis reads them back, so the calculation has to come first for that axis. Along
 * the line, sizes and spacing add up; across it, the largest child counts and the children are
 * aligned one by one. The setters store their value and mark the layout dirty.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    using Self = HorizontalOrVerticalLayoutGroup;
    t.property("spacing", &Self::spacing, &Self::setSpacing)
        .property("childForceExpandWidth", &Self::childForceExpandWidth, &Self::setChildForceExpandWidth)
        .property("childForceExpandHeight", &Self::childForceExpandHeight, &Self::setChildForceExpandHeight)
        .property("childControlWidth", &Self::childControlWidth, &Self::setChildControlWidth)
        .property("childControlHeight", &Self::childControlHeight, &Self::setChildControlHeight)
        .property("reverseArrangement", &Self::reverseArrangement, &Self::setReverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::setSpacing(float spacing) {
    spacing_ = spacing;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpandWidth(bool expand) {
    childForceExpandWidth_ = expand;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpandHeight(bool expand) {
    childForceExpandHeight_ = expand;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlWidth(bool control) {
    childControlWidth_ = control;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlHeight(bool control) {
    childControlHeight_ = control;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setReverseArrangement(bool reverse) {
    reverseArrangement_ = reverse;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    // A row's height and a column's width: the largest child's, not the sum.
    bool across = isVertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    int placed = 0;
    std::vector<LayoutUtility::Sizes>& gathered = childSizes_[axis];
    const std::vector<LayoutUtility::Measured>& measured = measuredChildren();
    const std::vector<RectTransform*>& children = rectChildren();
    // The sizes keep the same indices as rectChildren(), because the placing step looks them up by
    // index.
    gathered.resize(measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const RectTransform* child = children[i];
        if (child == nullptr) {
            // A null child still fills its slot, so the later children keep their indices, but it
            // adds no size or spacing.
            gathered[i] = {};
            continue;
        }
        const LayoutUtility::Sizes sizes = ChildSizes(*child, measured[i].sizes[axis], axis);
        gathered[i] = sizes;
        if (across) {
            // Children of 30 and 50 with padding 20 give a minimum of 70.
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            // Adds a spacing after each child, and the one too many is taken off after the loop:
            // three children of 50, spacing 10 and padding 20 give 20 + 180 - 10 = 190.
            totalMin += sizes.min + spacing_;
            totalPreferred += sizes.preferred + spacing_;
            totalFlexible += sizes.flexible;
        }
        ++placed;
    }
    // With no child placed no spacing was added, so nothing may be taken off.
    if (!across && placed > 0) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may prefer less than its minimum; raising the total keeps the range between the two
    // from being negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    // The size the rectangle really has, which may be less or more than the totals asked for.
    float size = rectTransform().rect().size()[axis];
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    const std::vector<LayoutUtility::Sizes>& gathered = childSizes_[axis];
    // The children in their order of arrangement, each with the sizes the input pass gathered.
    const std::vector<RectTransform*>& children = rectChildren();
    auto forEachChild = [&](auto place) {
        const std::size_t count = children.size();
        for (std::size_t step = 0; step < count; ++step) {
            // Reversal changes only the order of the visits. The index still picks a child
            // together with its own sizes: of three children, step 0 takes index 2.
            const std::size_t i = reverseArrangement_ ? count - 1 - step : step;
            RectTransform* child = children[i];
            if (child != nullptr) {
                // A child beyond the gathered sizes is measured on the spot, so the lookup stays
                // within the vector.
                place(*child,
                      i < gathered.size()
                          ? gathered[i]
                          : ChildSizes(*child, LayoutUtility::GetSizes(*child, RectTransform::Axis(axis)), axis));
            }
        }
    };
    if (across) {
        float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
        float inner = size - padding;
        const StartOffsets offsets = StartOffsetsOnAxis(axis);
        forEachChild([&](RectTransform& child, const LayoutUtility::Sizes& sizes) {
            // The child fills the inner room up to its preferred size, or without that limit when
            // flexible, and never gets less than its minimum. With an inner room of 80, minimum 20
            // and preferred 50 it gets 50, or 80 if flexible. The inner std::max keeps the upper
            // bound from falling below the lower one, which std::clamp requires.
            float required =
                std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
            float start = offsets.For(required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned in the room worked out for
                // it: 50 in 80 with alignment 0.5 starts 15 further on.
                float offsetInCell = (required - child.sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        });
        return;
    }
    const Totals& total = totals(axis);
    float position = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexibleShare = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no flexible child the surplus stays empty and the whole block is shifted by the
        // alignment. Otherwise it is shared by weight: a surplus of 60 over a total of 3 gives 20
        // per unit, so a child of weight 2 grows by 40.
        if (total.flexible == 0) {
            position = GetStartOffset(
                axis, total.preferred - (axis == 0 ? this->padding().horizontal() : this->padding().vertical()));
        } else if (total.flexible > 0) {
            flexibleShare = surplus / total.flexible;
        }
    }
    float towardsPreferred = 0;
    // The test avoids dividing by zero when the totals are equal. With minimum 100, preferred 200
    // and size 150 the factor is 0.5, so a child between 30 and 70 gets 50; the clamp holds
    // children at their minimum when there is too little room.
    if (total.min != total.preferred) {
        towardsPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    forEachChild([&](RectTransform& child, const LayoutUtility::Sizes& sizes) {
        float childSize = sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        // Advances by the computed size, even when an uncontrolled child is larger or smaller than
        // that.
        position += childSize + spacing_;
    });
}

} // namespace engine
