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

    // The component as a layout element when it is an enabled one, else null.
    static ILayoutElement* AsLayoutElement(Component& component);
    // Whether an enabled layout element of the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
