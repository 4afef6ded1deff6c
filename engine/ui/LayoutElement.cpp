/*
 * Stores hand-set layout sizes and queues a layout whenever one of them is set or the component is
 * switched on or off. The setters share one path: store the value, then SetDirty, which finds the
 * rectangle and hands it to LayoutRebuilder. The rebuilder looks for the outermost group and reads
 * the values later, in its own pass.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
    // Bound through the setters rather than the members, so a write by property name queues the
    // layout too.
    t.property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::setIgnoreLayout)
        .property("minWidth", &LayoutElement::minWidth, &LayoutElement::setMinWidth)
        .property("minHeight", &LayoutElement::minHeight, &LayoutElement::setMinHeight)
        .property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::setPreferredWidth)
        .property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::setPreferredHeight)
        .property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::setFlexibleWidth)
        .property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::setFlexibleHeight)
        .property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::setLayoutPriority);
}

void LayoutElement::OnAttached() {
    RectTransform::Require(*gameObject());
}
void LayoutElement::OnEnable() {
    SetDirty();
}
void LayoutElement::OnDisable() {
    // The sizes stop counting once the component is off, so the parent's group has to place its
    // children again.
    SetDirty();
}

// During a layout pass the rebuilder ignores the request: a setter called then still stores its
// value, but it queues no further pass.
void LayoutElement::SetDirty() {
    if (auto* rect = RectTransform::Of(transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutElement::setIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    SetDirty();
}
void LayoutElement::setMinWidth(float width) {
    minWidth_ = width;
    SetDirty();
}
void LayoutElement::setMinHeight(float height) {
    minHeight_ = height;
    SetDirty();
}
void LayoutElement::setPreferredWidth(float width) {
    preferredWidth_ = width;
    SetDirty();
}
void LayoutElement::setPreferredHeight(float height) {
    preferredHeight_ = height;
    SetDirty();
}
void LayoutElement::setFlexibleWidth(float width) {
    flexibleWidth_ = width;
    SetDirty();
}
void LayoutElement::setFlexibleHeight(float height) {
    flexibleHeight_ = height;
    SetDirty();
}
void LayoutElement::setLayoutPriority(int priority) {
    layoutPriority_ = priority;
    SetDirty();
}

} // namespace engine
