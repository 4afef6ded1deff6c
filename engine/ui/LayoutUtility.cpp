#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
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

} // namespace

ILayoutElement* LayoutUtility::AsLayoutElement(Component& component) {
    // The engine's own kinds are told apart by their registered types, which is much cheaper than a
    // cast; anything else may still take part through the interface.
    static const TypeInfo* element = &LayoutElement::StaticType();
    static const TypeInfo* group = &LayoutGroup::StaticType();
    static const TypeInfo* graphic = &Graphic::StaticType();
    static const TypeInfo* transform = &Transform::StaticType();
    ILayoutElement* found = nullptr;
    for (const TypeInfo* type = &component.GetType(); type != nullptr && found == nullptr; type = type->base()) {
        if (type == element) {
            found = static_cast<LayoutElement*>(&component);
        } else if (type == group) {
            found = static_cast<LayoutGroup*>(&component);
        } else if (type == graphic) {
            found = static_cast<Graphic*>(&component);
        } else if (type == transform) {
            return nullptr;
        }
    }
    if (found == nullptr) {
        found = dynamic_cast<ILayoutElement*>(&component);
    }
    if (found == nullptr) {
        return nullptr;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled() ? found : nullptr;
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    Vote min;
    Vote preferred;
    Vote flexible;
    for (const auto& component : rect.gameObject()->components()) {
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
    for (LayoutElement* element : rect.gameObject()->GetComponents<LayoutElement>()) {
        if (element->isActiveAndEnabled() && element->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
