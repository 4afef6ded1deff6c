/*
 * Sorts components into the few kinds the UI code cares about, from their registered type and its
 * bases. KindOf looks in a small table first and calls Classify only when the type's slot holds
 * another type or nothing. A type that loses its slot is simply classified again.
 */
#include "engine/ui/ComponentKind.h"

#include <array>
#include <cstdint>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Every live component's own class is its registered type, so one component answers for its type.
ComponentKind Classify(const Component& component) {
    const TypeInfo& type = component.GetType();
    const std::pair<const TypeInfo*, ComponentKind> kinds[] = {
        {&RectTransform::StaticType(), ComponentKind::RectTransform},
        {&Transform::StaticType(), ComponentKind::PlainTransform},
        {&Graphic::StaticType(), ComponentKind::Graphic},
        {&LayoutGroup::StaticType(), ComponentKind::LayoutGroup},
        {&LayoutElement::StaticType(), ComponentKind::LayoutElement},
        {&CanvasGroup::StaticType(), ComponentKind::CanvasGroup},
        {&Canvas::StaticType(), ComponentKind::Canvas},
        {&Mask::StaticType(), ComponentKind::Mask},
        {&RectMask2D::StaticType(), ComponentKind::RectMask},
    };
    // Walks from the component's own class towards its bases, so the nearest listed class wins and
    // the order of the table does not matter.
    for (const TypeInfo* at = &type; at != nullptr; at = at->base()) {
        for (const auto& [kindType, kind] : kinds) {
            if (at == kindType) {
                return kind;
            }
        }
    }
    // Reached only when no listed class is among the bases; the cast finds classes that take the
    // interface from outside the registered chain.
    return dynamic_cast<const ILayoutElement*>(&component) != nullptr ? ComponentKind::ForeignLayoutElement
                                                                      : ComponentKind::Other;
}

struct Remembered {
    const TypeInfo* type = nullptr;
    ComponentKind kind = ComponentKind::Other;
};

// Types live as long as the program, so a slot keyed by the type's address never goes stale.
std::array<Remembered, 256> remembered;

} // namespace

ComponentKind KindOf(const Component& component) {
    const TypeInfo& type = component.GetType();
    // The low four address bits are dropped because alignment makes them vary little. Addresses
    // 0x1230 and 0x2230 give 291 and 547, and both land in slot 35.
    Remembered& slot = remembered[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % remembered.size()];
    // Comparing the full address tells types that share a slot apart, and an empty slot holds
    // null, so it never matches.
    if (slot.type != &type) {
        slot = {&type, Classify(component)};
    }
    return slot.kind;
}

} // namespace engine
