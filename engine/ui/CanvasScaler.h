#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Canvas;

// Sets the scale factor of the root canvas on its object: a constant one, one that follows the
// screen's size against a reference resolution, or one that keeps physical sizes from the screen's
// density. Settings apply at once and are checked again every frame, so the canvas follows the
// screen when it turns.
class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler, Behaviour)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    static void Describe(TypeBuilder<CanvasScaler>& t);

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void setUiScaleMode(ScaleMode mode);
    // The constant factor of ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    // Width and height that the layout was made for; both must be positive.
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode);
    // 0 follows the width, 1 the height, between them a blend; clamped to 0..1.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match);
    Unit physicalUnit() const { return physicalUnit_; }
    void setPhysicalUnit(Unit unit);
    float fallbackScreenDPI() const { return fallbackScreenDPI_; }
    void setFallbackScreenDPI(float dpi);
    float defaultSpriteDPI() const { return defaultSpriteDPI_; }
    void setDefaultSpriteDPI(float dpi);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float pixels);

    // The factor the settings give for the screen as it is now.
    float ComputeScaleFactor();
    // Gives the canvas its factor.
    void Handle();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Handles a changed setting when the scaler is live.
    void Apply();
    float ScaleForScreenSize();
    float ScaleForPhysicalSize() const;

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    Unit physicalUnit_ = Unit::Points;
    float fallbackScreenDPI_ = 96;
    float defaultSpriteDPI_ = 96;
    float referencePixelsPerUnit_ = 100;
    // A bad reference resolution is reported once, not every frame.
    bool resolutionReported_ = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode,
                  {engine::CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                  {engine::CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"})
ENGINE_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode,
                  {engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                  {engine::CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                  {engine::CanvasScaler::ScreenMatchMode::Shrink, "Shrink"})
ENGINE_ENUM_NAMES(engine::CanvasScaler::Unit, {engine::CanvasScaler::Unit::Centimeters, "Centimeters"},
                  {engine::CanvasScaler::Unit::Millimeters, "Millimeters"},
                  {engine::CanvasScaler::Unit::Inches, "Inches"}, {engine::CanvasScaler::Unit::Points, "Points"},
                  {engine::CanvasScaler::Unit::Picas, "Picas"})
