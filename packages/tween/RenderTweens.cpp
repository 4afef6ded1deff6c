/*
 * Builds colour and alpha tweens for sprite renderers and materials. Each function turns away a
 * null object, wraps reading and writing the property in a pair of lambdas, and hands these to
 * detail::MakeTween with the end value, duration and target. The two kinds of object differ in how
 * the lambdas hold them.
 */
#include "packages/tween/RenderTweens.h"

#include <string>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Make.h"

namespace tween {

namespace {

using engine::Color;
using engine::Material;
using engine::SpriteRenderer;

bool Present(const void* object, const char* what) {
    if (object == nullptr) {
        engine::Debug::LogError(std::string("A tween was given no ") + what + "; none was made");
        return false;
    }
    return true;
}

} // namespace

Tween ChangeColor(SpriteRenderer* renderer, Color to, float duration) {
    if (!Present(renderer, "sprite renderer")) {
        return Tween();
    }
    // The lambdas and the tween's target share this Ref, so the raw pointer isn't kept by either.
    engine::Ref<SpriteRenderer> ref(renderer);
    detail::ColorAccess access{[ref] { return ref->color; }, [ref](Color color) { ref->color = color; }};
    return detail::MakeTween(std::move(access), detail::ToValues(to), duration, ref);
}

Tween Fade(SpriteRenderer* renderer, float alpha, float duration) {
    if (!Present(renderer, "sprite renderer")) {
        return Tween();
    }
    engine::Ref<SpriteRenderer> ref(renderer);
    detail::FloatAccess access{[ref] { return ref->color.a; }, [ref](float value) { ref->color.a = value; }};
    return detail::MakeTween(std::move(access), detail::ToValues(alpha), duration, ref);
}

Tween ChangeColor(const std::shared_ptr<Material>& material, Color to, float duration) {
    if (!Present(material.get(), "material")) {
        return Tween();
    }
    // Capturing the shared_ptr by value keeps the material alive as long as the lambdas exist; the
    // raw pointer given as the target owns nothing.
    detail::ColorAccess access{[material] { return material->color(); },
                               [material](Color color) { material->setColor(color); }};
    return detail::MakeTween(std::move(access), detail::ToValues(to), duration, material.get());
}

Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration) {
    if (!Present(material.get(), "material")) {
        return Tween();
    }
    detail::FloatAccess access{[material] { return material->color().a; },
                               [material](float value) {
                                   // The colour is read afresh at each write, so changes made to
                                   // red, green or blue during the fade aren't overwritten.
                                   Color color = material->color();
                                   color.a = value;
                                   material->setColor(color);
                               }};
    return detail::MakeTween(std::move(access), detail::ToValues(alpha), duration, material.get());
}

} // namespace tween
