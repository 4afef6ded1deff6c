#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement;

// The layout sizes of an object, read from its layout elements (layout element, layout groups,
// images, texts). Objects without any read 0 for every size.
class LayoutUtility {
public:
    struct Sizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    // Along one axis; the preferred size is never below the minimum.
    static Sizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, RectTransform::Axis::Horizontal); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, RectTransform::Axis::Vertical); }
    static float GetPreferredWidth(const RectTransform& rect) {
        return GetPreferredSize(rect, RectTransform::Axis::Horizontal);
    }
    static float GetPreferredHeight(const RectTransform& rect) {
        return GetPreferredSize(rect, RectTransform::Axis::Vertical);
    }

    // What a layout group needs of a child.
    struct Measured {
        // By axis (0 horizontal, 1 vertical): the axis asked for, and both when `settled`.
        Sizes sizes[2];
        bool ignoresLayout = false;
        // Nothing to calculate: its sizes come from graphics and layout elements, which work them out
        // without looking at the rectangle, so both axes are read at once and stay as they are while
        // the layout places things.
        bool settled = false;
    };
    // The object's input calculated where it has any (a layout group calculates its children's first),
    // then its sizes (unless `withSizes` is false) and whether it asks to be left out. An object with
    // nothing to calculate, as most are, is read in one pass over its components.
    static Measured Measure(RectTransform& rect, RectTransform::Axis axis, bool withSizes = true);
    // Calculates the input of the object's enabled layout groups, which calculate their children's,
    // then of its other calculating layout elements.
    static void CalculateLayoutInput(RectTransform& rect, RectTransform::Axis axis);

    // The component as a layout element when it is an enabled one, else null.
    static ILayoutElement* AsLayoutElement(Component& component);
    // Whether an enabled layout element of the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
