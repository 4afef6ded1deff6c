#pragma once

#include <memory>

#include "engine/core/Types.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "packages/tween/Tween.h"

namespace tween {

// Tweens of rendering objects. A sprite renderer is the target of its tweens, which stop, untouched,
// when it is destroyed; a material is held by its tweens and is their target as a plain key, so
// `Kill(material.get())` stops them. A null renderer or material is reported and gives an empty handle.

Tween ChangeColor(engine::SpriteRenderer* renderer, engine::Color to, float duration);
// The alpha alone; the other channels stay as they are at each step.
Tween Fade(engine::SpriteRenderer* renderer, float alpha, float duration);

// The material's main colour ("_Color").
Tween ChangeColor(const std::shared_ptr<engine::Material>& material, engine::Color to, float duration);
Tween Fade(const std::shared_ptr<engine::Material>& material, float alpha, float duration);

} // namespace tween
