/*
 * Works out how small, how large and how stretchy an object wants to be by polling its components
 * and letting the highest priority win. ReadComponents is the single pass behind all the queries:
 * it gathers Votes per axis and notes whether the object asks to be left out. Measure first runs
 * that pass in the mode that stops at an enabled layout group or foreign element; when it does
 * stop, CalculateLayoutInput runs for the one axis and the pass is repeated. GetSizes, the
 * single-size getters and IgnoresLayout only read, so input must have been calculated before they
 * are asked about an object with a group.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

enum class Size { Min, Preferred, Flexible };

// Hands negative values through unchanged; Vote::Add is what takes them to mean no opinion.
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
    // Starts at the lowest int so that the first non-negative candidate is taken whatever its
    // priority. With no candidate at all the value stays 0.
    int priority = std::numeric_limits<int>::min();

    void Add(float candidate, int candidatePriority) {
        // A negative candidate is dropped before its priority counts, so a component without an
        // opinion cannot silence one below it.
        if (candidate < 0 || candidatePriority < priority) {
            return;
        }
        // Fed 50 at priority 0, then 30 and 40 at priority 1, the value goes 50, 30, 40: a higher
        // priority replaces even a larger value, and equals keep the larger. A later 90 at
        // priority 0 is turned away above.
        value = candidatePriority > priority ? candidate : std::max(value, candidate);
        priority = candidatePriority;
    }
};

// The votes of an object's components for its three sizes along one axis.
struct Votes {
    // Voted on separately, so the minimum may come from one component and the preferred size from
    // another.
    Vote min;
    Vote preferred;
    Vote flexible;

    void Add(const ILayoutElement& element, RectTransform::Axis axis, int priority) {
        Add({Read(element, axis, Size::Min), Read(element, axis, Size::Preferred), Read(element, axis, Size::Flexible)},
            priority);
    }
    void Add(const LayoutUtility::Sizes& sizes, int priority) {
        min.Add(sizes.min, priority);
        preferred.Add(sizes.preferred, priority);
        flexible.Add(sizes.flexible, priority);
    }
    // The minimum and preferred winners can contradict each other, so the preferred size is raised
    // here: a minimum of 80 with a preferred 50 gives 80 for both.
    LayoutUtility::Sizes Result() const { return {min.value, std::max(min.value, preferred.value), flexible.value}; }
};

// A template because the conversion to ILayoutElement has to start from the concrete class, which
// is also where the enabled state is asked.
template <class Element> ILayoutElement* Enabled(Element* element) {
    return element->isActiveAndEnabled() ? element : nullptr;
}

void CalculateInput(ILayoutElement& element, RectTransform::Axis axis) {
    if (axis == RectTransform::Axis::Horizontal) {
        element.CalculateLayoutInputHorizontal();
    } else {
        element.CalculateLayoutInputVertical();
    }
}

// Which axes a pass over an object's components reads: a bit for each.
constexpr unsigned kNoAxis = 0;
constexpr unsigned kBothAxes = 3;
// Horizontal is 0 and gives 1, Vertical is 1 and gives 2; together they make kBothAxes, 3.
unsigned AxisBit(RectTransform::Axis axis) {
    return 1u << static_cast<unsigned>(axis);
}

// AsLayoutElement for a component whose kind the caller has already told.
ILayoutElement* AsElementOfKind(Component& component, ComponentKind kind) {
    // The static casts rest on `kind` being what KindOf gives for this very component; a kind
    // taken from another one would make them undefined behaviour.
    switch (kind) {
    case ComponentKind::LayoutElement:
        return Enabled(static_cast<LayoutElement*>(&component));
    case ComponentKind::LayoutGroup:
        return Enabled(static_cast<LayoutGroup*>(&component));
    case ComponentKind::Graphic:
        return Enabled(static_cast<Graphic*>(&component));
    case ComponentKind::ForeignLayoutElement: {
        // A foreign element is known only by its interface, hence the run-time casts. One that is
        // not a Behaviour has no enabled state to ask and counts as enabled.
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        return behaviour == nullptr || behaviour->isActiveAndEnabled() ? dynamic_cast<ILayoutElement*>(&component)
                                                                       : nullptr;
    }
    default:
        return nullptr;
    }
}

// The sizes along the axes asked for and the wish to be left out, in one pass over the components.
// With `settledOnly` it gives up, empty, at a component that has input to calculate.
std::optional<LayoutUtility::Measured> ReadComponents(const RectTransform& rect, unsigned axes, bool settledOnly) {
    Votes votes[2];
    bool ignores = false;
    auto add = [&](const ILayoutElement& element) {
        // With no axis wanted not even the priority is asked for; the pass then serves only the
        // wish to be left out.
        if (axes == kNoAxis) {
            return;
        }
        const int priority = element.layoutPriority();
        if ((axes & AxisBit(RectTransform::Axis::Horizontal)) != 0) {
            votes[0].Add(element, RectTransform::Axis::Horizontal, priority);
        }
        if ((axes & AxisBit(RectTransform::Axis::Vertical)) != 0) {
            votes[1].Add(element, RectTransform::Axis::Vertical, priority);
        }
    };
    for (const auto& component : ComponentsAfterTransform(*rect.gameObject())) {
        const ComponentKind kind = KindOf(*component);
        switch (kind) {
        case ComponentKind::LayoutElement: {
            const auto& element = static_cast<const LayoutElement&>(*component);
            if (element.isActiveAndEnabled()) {
                // Read whatever the axes, and one enabled element asking is enough.
                ignores = ignores || element.ignoreLayout();
                add(element);
            }
            break;
        }
        case ComponentKind::Graphic: {
            const auto& graphic = static_cast<const Graphic&>(*component);
            if (graphic.isActiveAndEnabled() && axes != kNoAxis) {
                LayoutUtility::Sizes sizes[2];
                // One call fills both axes, so a graphic is not asked twice when both are wanted.
                graphic.GetLayoutSizes(sizes);
                const int priority = graphic.layoutPriority();
                for (int axis = 0; axis < 2; ++axis) {
                    if ((axes & AxisBit(RectTransform::Axis(axis))) != 0) {
                        votes[axis].Add(sizes[axis], priority);
                    }
                }
            }
            break;
        }
        case ComponentKind::LayoutGroup:
        case ComponentKind::ForeignLayoutElement:
            if (const ILayoutElement* element = AsElementOfKind(*component, kind)) {
                if (settledOnly) {
                    // The votes so far are thrown away, since the sizes of this component need
                    // calculating before they can count.
                    return std::nullopt;
                }
                add(*element);
            }
            break;
        default:
            break;
        }
    }
    // Reaching the end in `settledOnly` mode proves that no enabled component had input to
    // calculate, so the flag itself is the answer. A full read reports false even for an object
    // that is settled.
    return LayoutUtility::Measured{{votes[0].Result(), votes[1].Result()}, ignores, settledOnly};
}

} // namespace

ILayoutElement* LayoutUtility::AsLayoutElement(Component& component) {
    return AsElementOfKind(component, KindOf(component));
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    // The result is empty only with `settledOnly`, so it can be dereferenced unchecked here, as in
    // the other full reads.
    return ReadComponents(rect, AxisBit(axis), false)->sizes[static_cast<int>(axis)];
}

LayoutUtility::Measured LayoutUtility::Measure(RectTransform& rect, RectTransform::Axis axis, bool withSizes) {
    // Reads both axes though one was asked for, because a settled result serves the other axis
    // too.
    if (std::optional<Measured> settled = ReadComponents(rect, withSizes ? kBothAxes : kNoAxis, true)) {
        return *settled;
    }
    CalculateLayoutInput(rect, axis);
    // Input was calculated for `axis` alone, so only that axis is read; the other stays 0 and
    // `settled` is false. Without sizes the calculation above has still been done.
    return *ReadComponents(rect, withSizes ? AxisBit(axis) : kNoAxis, false);
}

void LayoutUtility::CalculateLayoutInput(RectTransform& rect, RectTransform::Axis axis) {
    // Groups first: they calculate their children's input, which must come before the parent's.
    bool foreign = false;
    for (const auto& component : ComponentsAfterTransform(*rect.gameObject())) {
        ComponentKind kind = KindOf(*component);
        // Noted even for a disabled component; the second loop checks the enabled state, so the
        // worst outcome is a walk that calculates nothing.
        foreign = foreign || kind == ComponentKind::ForeignLayoutElement;
        if (kind == ComponentKind::LayoutGroup) {
            if (ILayoutElement* group = AsElementOfKind(*component, kind)) {
                CalculateInput(*group, axis);
            }
        }
    }
    // Spares objects without foreign elements the second walk.
    if (!foreign) {
        return;
    }
    for (const auto& component : ComponentsAfterTransform(*rect.gameObject())) {
        if (KindOf(*component) == ComponentKind::ForeignLayoutElement) {
            if (ILayoutElement* element = AsElementOfKind(*component, ComponentKind::ForeignLayoutElement)) {
                CalculateInput(*element, axis);
            }
        }
    }
}

// Each of these getters makes a full pass for all three sizes; a caller that needs several does
// better with one GetSizes.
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
    return ReadComponents(rect, kNoAxis, false)->ignoresLayout;
}

} // namespace engine
