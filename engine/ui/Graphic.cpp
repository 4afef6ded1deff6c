/*
 * Marks the layout stale when a graphic is switched on or off, makes sure its object has a rect
 * transform, and finds its canvas by walking up the parents, a result that canvas() reuses while
 * the hierarchy version stands.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::OnAttached() {
    RectTransform::Require(*gameObject());
}

void Graphic::OnEnable() {
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(transform());
}

Canvas* Graphic::FindCanvas() const {
    // The version is stored before the search and even when it finds nothing, so a null result is
    // also kept until the hierarchy version changes.
    canvasVersion_ = Canvas::hierarchyVersion();
    canvas_ = nullptr;
    for (Transform* at = transform(); at != nullptr; at = at->parent()) {
        auto* found = at->gameObject()->GetComponent<Canvas>();
        if (found != nullptr && found->isActiveAndEnabled()) {
            canvas_ = found;
            break;
        }
    }
    return canvas_.get();
}

void Graphic::GetLayoutSizes(LayoutUtility::Sizes (&sizes)[2]) const {
    sizes[0] = {minWidth(), preferredWidth(), flexibleWidth()};
    sizes[1] = {minHeight(), preferredHeight(), flexibleHeight()};
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rect = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

} // namespace engine
