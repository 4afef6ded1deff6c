#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.property("padding", &LayoutGroup::padding, &LayoutGroup::setPadding)
        .property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
}

RectTransform& LayoutGroup::rectTransform() const {
    return *static_cast<RectTransform*>(transform());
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

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        auto* rect = RectTransform::Of(child);
        if (rect != nullptr && rect->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(*rect)) {
            rectChildren_.emplace_back(rect);
        }
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::CalculateLayoutInputVertical() {}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totals_[axis] = Totals{min, preferred, flexible};
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    TextAnchor alignment = childAlignment_;
    if (static_cast<int>(alignment) < 0 || static_cast<int>(alignment) > static_cast<int>(TextAnchor::LowerRight)) {
        alignment = TextAnchor::UpperLeft;
    }
    return axis == 0 ? HorizontalFraction(alignment) : FractionFromTop(alignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform().rect().size()[axis];
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * GetAlignmentOnAxis(axis);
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
    Vector2 position{fromTopLeft.x + size.x * pivot.x, -fromTopLeft.y - size.y * (1 - pivot.y)};
    child.SetPlacement({0, 1}, {0, 1}, position, size);
}

} // namespace engine
