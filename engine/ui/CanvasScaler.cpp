/*
 * Works out how much the canvas on the same object is scaled, and how many pixels one unit stands
 * for, from its settings and the current screen. Setters store their value and then call Apply,
 * which reaches Handle only while the component is active and enabled. Handle writes the pixels
 * per unit first, then either passes a new factor to the canvas or asks it to fit the screen
 * again. OnEnable calls Handle directly, and OnDisable puts plain values back.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Rejects zero, negative, infinite and NaN factors; NaN fails the first comparison.
bool UsableFactor(float factor) {
    return factor > 0 && std::isfinite(factor);
}

// How many of the unit make one inch; a value outside the enum counts as points.
float UnitsPerInch(CanvasScaler::Unit unit) {
    switch (unit) {
    case CanvasScaler::Unit::Centimeters:
        return 2.54f;
    case CanvasScaler::Unit::Millimeters:
        return 25.4f;
    case CanvasScaler::Unit::Inches:
        return 1;
    case CanvasScaler::Unit::Picas:
        return 6;
    case CanvasScaler::Unit::Points:
    default:
        return 72;
    }
}

} // namespace

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    using Self = CanvasScaler;
    t.property("uiScaleMode", &Self::uiScaleMode, &Self::setUiScaleMode)
        .property("scaleFactor", &Self::scaleFactor, &Self::setScaleFactor)
        .property("referenceResolution", &Self::referenceResolution, &Self::setReferenceResolution)
        .property("screenMatchMode", &Self::screenMatchMode, &Self::setScreenMatchMode)
        .property("matchWidthOrHeight", &Self::matchWidthOrHeight, &Self::setMatchWidthOrHeight)
        .property("physicalUnit", &Self::physicalUnit, &Self::setPhysicalUnit)
        .property("fallbackScreenDPI", &Self::fallbackScreenDPI, &Self::setFallbackScreenDPI)
        .property("defaultSpriteDPI", &Self::defaultSpriteDPI, &Self::setDefaultSpriteDPI)
        .property("referencePixelsPerUnit", &Self::referencePixelsPerUnit, &Self::setReferencePixelsPerUnit);
}

void CanvasScaler::OnEnable() {
    Handle();
}

// Puts back a factor of 1 and 100 pixels per unit, the same values the scaler's own fields start
// with.
void CanvasScaler::OnDisable() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->setScaleFactor(1);
        canvas->referencePixelsPerUnit = 100;
    }
}

float CanvasScaler::ScaleForScreenSize() {
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Written as a negated test so that NaN sizes are refused too, and before the division below,
    // which needs non-zero sides.
    if (!(referenceResolution_.x > 0 && referenceResolution_.y > 0)) {
        if (!resolutionReported_) {
            resolutionReported_ = true;
            Debug::LogError(name() + ": a reference resolution needs a positive width and height, got " +
                                std::to_string(referenceResolution_.x) + " x " +
                                std::to_string(referenceResolution_.y) + "; the canvas keeps a scale of 1",
                            gameObject());
        }
        return 1;
    }
    Vector2 ratio = screen / referenceResolution_;
    switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
        // On a 1600 x 600 screen with an 800 x 600 reference the ratios are 2 and 1: Expand takes
        // 1, so the whole reference area fits, while Shrink takes 2.
        return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
        return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Blending in log space treats doubling and halving alike.
        float logWidth = std::log2(ratio.x);
        float logHeight = std::log2(ratio.y);
        // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and the factor is
        // 1, where a plain average would give 1.25. A screen side of zero has a log of minus
        // infinity and ends as zero or NaN, which ComputeScaleFactor turns into 1.
        return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
    }
    }
}

float CanvasScaler::ScaleForPhysicalSize() const {
    // A density of zero or less counts as unknown. At 96 dpi with points the result is 96 / 72,
    // about 1.33 pixels per point.
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI_;
    return dpi / UnitsPerInch(physicalUnit_);
}

float CanvasScaler::ComputeScaleFactor() {
    float factor = scaleFactor_;
    if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
        factor = ScaleForScreenSize();
    } else if (uiScaleMode_ == ScaleMode::ConstantPhysicalSize) {
        factor = ScaleForPhysicalSize();
    }
    return UsableFactor(factor) ? factor : 1.0f;
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    // A canvas that is not the root is left untouched.
    if (canvas == nullptr || !canvas->isRootCanvas()) {
        return;
    }
    float pixelsPerUnit = referencePixelsPerUnit_;
    if (uiScaleMode_ == ScaleMode::ConstantPhysicalSize && defaultSpriteDPI_ > 0) {
        // With the default 100 pixels per unit, points and a sprite density of 96, this gives 100
        // * 72 / 96 = 75. The check above keeps the divisor positive.
        pixelsPerUnit = referencePixelsPerUnit_ * UnitsPerInch(physicalUnit_) / defaultSpriteDPI_;
    }
    canvas->referencePixelsPerUnit = pixelsPerUnit;
    float factor = ComputeScaleFactor();
    if (factor != canvas->scaleFactor()) {
        canvas->setScaleFactor(factor);
    } else {
        // The screen can change size while the factor stays the same, as with a constant factor,
        // so the canvas still has to be fitted.
        canvas->FitToScreen();
    }
}

void CanvasScaler::Apply() {
    if (isActiveAndEnabled()) {
        Handle();
    }
}

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
    uiScaleMode_ = mode;
    Apply();
}

void CanvasScaler::setScaleFactor(float factor) {
    // Zero and negative factors are raised to 0.01.
    scaleFactor_ = std::max(factor, 0.01f);
    Apply();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    resolutionReported_ = false;
    Apply();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    Apply();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    // std::clamp would let NaN through, so it becomes 0, which follows the width.
    matchWidthOrHeight_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::setPhysicalUnit(Unit unit) {
    physicalUnit_ = unit;
    Apply();
}

void CanvasScaler::setFallbackScreenDPI(float dpi) {
    fallbackScreenDPI_ = dpi;
    Apply();
}

void CanvasScaler::setDefaultSpriteDPI(float dpi) {
    defaultSpriteDPI_ = dpi;
    Apply();
}

void CanvasScaler::setReferencePixelsPerUnit(float pixels) {
    referencePixelsPerUnit_ = pixels;
    Apply();
}

} // namespace engine
