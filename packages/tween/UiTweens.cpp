/*
 * Builds tweens for UI components by pairing a getter and a setter for one property with an end
 * value and a duration. The public functions choose the pair and hand it to Make, which turns down
 * a null component, wraps the pointer in a Ref and passes everything to detail::MakeTween. No
 * property is read or written at that point: playback calls the getter when it needs the start
 * value, and the setter as the tween advances.
 */
#include "packages/tween/UiTweens.h"

#include <string>

#include "engine/log/Debug.h"
#include "packages/tween/detail/Make.h"

namespace tween {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

bool Present(const void* component, const char* what) {
    if (component == nullptr) {
        engine::Debug::LogError(std::string("A tween was given no ") + what + "; none was made");
        return false;
    }
    return true;
}

// The null check comes first because the getters and setters follow the Ref with no check of their
// own. The same Ref is captured by them and passed on as the target, so the object being changed
// is also the one the tween is found by. The type of the end value picks the ToValues overload
// that packs it.
template <class Component, class Access, class Value>
Tween Make(Component* component, const char* what, Access (*access)(const Ref<Component>&), Value to, float duration) {
    if (!Present(component, what)) {
        return Tween();
    }
    Ref<Component> ref(component);
    return detail::MakeTween(access(ref), detail::ToValues(to), duration, ref);
}

detail::Vector2Access AnchoredPosition(const Ref<RectTransform>& rect) {
    return {[rect] { return rect->anchoredPosition(); }, [rect](Vector2 value) { rect->setAnchoredPosition(value); }};
}

// The setter reads the position afresh and replaces one component, so tweens of X and Y can run on
// the same rect at once. With the rect at (10, 20), a Y step of 25 writes (10, 25).
template <int Axis> detail::FloatAccess AnchoredAxis(const Ref<RectTransform>& rect) {
    return {[rect] { return rect->anchoredPosition()[Axis]; },
            [rect](float value) {
                Vector2 position = rect->anchoredPosition();
                position[Axis] = value;
                rect->setAnchoredPosition(position);
            }};
}

detail::Vector3Access AnchoredPosition3D(const Ref<RectTransform>& rect) {
    return {[rect] { return rect->anchoredPosition3D(); },
            [rect](Vector3 value) { rect->setAnchoredPosition3D(value); }};
}

detail::Vector2Access SizeDelta(const Ref<RectTransform>& rect) {
    return {[rect] { return rect->sizeDelta(); }, [rect](Vector2 value) { rect->setSizeDelta(value); }};
}

detail::ColorAccess GraphicColor(const Ref<engine::Graphic>& graphic) {
    return {[graphic] { return graphic->color; }, [graphic](Color value) { graphic->color = value; }};
}

// Writes alpha alone, so the other channels may change elsewhere during a fade. GraphicColor
// writes all four, so if both run on one graphic, the later write decides the alpha.
detail::FloatAccess GraphicAlpha(const Ref<engine::Graphic>& graphic) {
    return {[graphic] { return graphic->color.a; }, [graphic](float value) { graphic->color.a = value; }};
}

detail::FloatAccess FillAmount(const Ref<engine::Image>& image) {
    return {[image] { return image->fillAmount(); }, [image](float value) { image->setFillAmount(value); }};
}

detail::FloatAccess GroupAlpha(const Ref<engine::CanvasGroup>& group) {
    return {[group] { return group->alpha; }, [group](float value) { group->alpha = value; }};
}

detail::FloatAccess ScrollValue(const Ref<engine::Scrollbar>& scrollbar) {
    return {[scrollbar] { return scrollbar->value(); }, [scrollbar](float value) { scrollbar->setValue(value); }};
}

} // namespace

Tween MoveAnchored(RectTransform* rect, Vector2 to, float duration) {
    return Make(rect, "rect transform", &AnchoredPosition, to, duration);
}
Tween MoveAnchoredX(RectTransform* rect, float to, float duration) {
    return Make(rect, "rect transform", &AnchoredAxis<0>, to, duration);
}
Tween MoveAnchoredY(RectTransform* rect, float to, float duration) {
    return Make(rect, "rect transform", &AnchoredAxis<1>, to, duration);
}
Tween MoveAnchored3D(RectTransform* rect, Vector3 to, float duration) {
    return Make(rect, "rect transform", &AnchoredPosition3D, to, duration);
}
Tween ChangeSize(RectTransform* rect, Vector2 sizeDelta, float duration) {
    return Make(rect, "rect transform", &SizeDelta, sizeDelta, duration);
}

Tween ChangeColor(engine::Graphic* graphic, Color to, float duration) {
    return Make(graphic, "graphic", &GraphicColor, to, duration);
}
Tween Fade(engine::Graphic* graphic, float alpha, float duration) {
    return Make(graphic, "graphic", &GraphicAlpha, alpha, duration);
}
Tween Fill(engine::Image* image, float amount, float duration) {
    return Make(image, "image", &FillAmount, amount, duration);
}
Tween Fade(engine::CanvasGroup* group, float alpha, float duration) {
    return Make(group, "canvas group", &GroupAlpha, alpha, duration);
}
Tween Scroll(engine::Scrollbar* scrollbar, float value, float duration) {
    return Make(scrollbar, "scrollbar", &ScrollValue, value, duration);
}

} // namespace tween
