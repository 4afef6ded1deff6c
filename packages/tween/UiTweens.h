#pragma once

#include "engine/core/Types.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "packages/tween/Tween.h"

namespace tween {

// Tweens of the UI toolkit's components. Each takes its component as target, so the operations by
// target reach it and it stops, untouched, when the component is destroyed. A null component is
// reported and gives an empty handle.

// Anchored position, one of its axes, and the anchored position with depth.
Tween MoveAnchored(engine::RectTransform* rect, engine::Vector2 to, float duration);
Tween MoveAnchoredX(engine::RectTransform* rect, float to, float duration);
Tween MoveAnchoredY(engine::RectTransform* rect, float to, float duration);
Tween MoveAnchored3D(engine::RectTransform* rect, engine::Vector3 to, float duration);
// Size delta.
Tween ChangeSize(engine::RectTransform* rect, engine::Vector2 sizeDelta, float duration);

// Colour of a graphic (an image, a raw image, a text), and its alpha alone.
Tween ChangeColor(engine::Graphic* graphic, engine::Color to, float duration);
Tween Fade(engine::Graphic* graphic, float alpha, float duration);
// Fill amount of an image, 0 to 1.
Tween Fill(engine::Image* image, float amount, float duration);
// Alpha of a canvas group.
Tween Fade(engine::CanvasGroup* group, float alpha, float duration);
// Value of a scrollbar, 0 to 1; each step sets it as a drag would, telling its listeners.
Tween Scroll(engine::Scrollbar* scrollbar, float value, float duration);

} // namespace tween
