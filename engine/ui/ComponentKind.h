#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/GameObject.h"

namespace engine {

// What part a component plays in the UI, told from its registered type. Layouts and hit tests ask
// it of every component they pass, so the answer is remembered per type.
enum class ComponentKind : std::uint8_t {
    Other,
    PlainTransform,
    RectTransform,
    Graphic,
    LayoutGroup,
    LayoutElement,
    CanvasGroup,
    Canvas,
    Mask,
    RectMask,
    // Another component that takes part in layouts through the layout element interface.
    ForeignLayoutElement,
};

ComponentKind KindOf(const Component& component);

// The object's components after its transform, which always comes first.
inline std::span<const std::unique_ptr<Component>> ComponentsAfterTransform(const GameObject& object) {
    return std::span(object.components()).subspan(1);
}

} // namespace engine
