#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

enum class Size { Min, Preferred, Flexible };

float Read(const ILayoutElement& element, RectTransform::Axis axis, Size size) {
    bool horizontal = axis == RectTransform::Axis::Horizontal;
    switch (size) {
    case Size::Min:
        return horizontal ? element.minWidth() : element.minHeight();
    case Size::Preferred:
        return horizontal ? element.preferredWidth() : element.preferredHeight();
    case Size::Flexible:
    default:
        return horizontal ? element.flexibleWidth() : element.flexibleHeight();
    }
}

// The answer of the highest priority among the components with an opinion, the largest among equals.
struct Vote {
    float value = 0;
    int priority = std::numeric_limits<int>::min();

    void Add(float candidate, int candidatePriority) {
        if (candidate < 0 || candidatePriority < priority) {
            return;
        }
        value = candidatePriority > priority ? candidate : std::max(value, candidate);
        priority = candidatePriority;
    }
};

template <class Element> ILayoutElement* Enabled(Element* element) {
    return element->isActiveAndEnabled() ? element : nullptr;
}

} // namespace

ILayoutElement* LayoutUtility::AsLayoutElement(Component& component) {
    switch (KindOf(component)) {
    case ComponentKind::LayoutElement:
        return Enabled(static_cast<LayoutElement*>(&component));
    case ComponentKind::LayoutGroup:
        return Enabled(static_cast<LayoutGroup*>(&component));
    case ComponentKind::Graphic:
        return Enabled(static_cast<Graphic*>(&component));
    case ComponentKind::ForeignLayoutElement: {
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        return behaviour == nullptr || behaviour->isActiveAndEnabled() ? dynamic_cast<ILayoutElement*>(&component)
                                                                       : nullptr;
    }
    default:
        return nullptr;
    }
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    Vote min;
    Vote preferred;
    Vote flexible;
    for (const auto& component : ComponentsAfterTransform(*rect.gameObject())) {
        ILayoutElement* element = AsLayoutElement(*component);
        if (element == nullptr) {
            continue;
        }
        int priority = element->layoutPriority();
        min.Add(Read(*element, axis, Size::Min), priority);
        preferred.Add(Read(*element, axis, Size::Preferred), priority);
        flexible.Add(Read(*element, axis, Size::Flexible), priority);
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectTransform::Axis axis) {
    return GetSizes(rect, axis).min;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
    return GetSizes(rect, axis).preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
    return GetSizes(rect, axis).flexible;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& component : ComponentsAfterTransform(*rect.gameObject())) {
        if (KindOf(*component) == ComponentKind::LayoutElement) {
            const auto& element = static_cast<const LayoutElement&>(*component);
            if (element.ignoreLayout() && element.isActiveAndEnabled()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace engine
