#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a tree of UI objects. A root canvas in a screen-space mode fills the screen: its
// rectangle measures the screen in pixels divided by the scale factor, and its object sits at the
// screen's centre scaled by that factor, so that world coordinates under it are screen pixels from
// the bottom-left corner. Headless there is no camera, so a screen-space-camera canvas is placed and
// drawn like an overlay. Screen-space canvases draw and take pointer events in sorting order; a
// nested canvas has an order of its own only with `overrideSorting`.
class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas, Behaviour)
public:
    static void Describe(TypeBuilder<Canvas>& t);

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    // Canvas units to screen pixels; set by a canvas scaler when there is one. Refused unless positive.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);

    int sortingOrder = 0;
    bool overrideSorting = false;
    float planeDistance = 100;
    // Sprite pixels per canvas unit at a scale of 1.
    float referencePixelsPerUnit = 100;
    bool pixelPerfect = false;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A root canvas in a screen-space mode.
    bool isScreenSpaceRoot() const;
    RectTransform* rectTransform() const;

    // Fits the screen-space root canvases to the screen and runs the pending layouts now.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, oldest object first.
    static std::vector<Canvas*> ActiveCanvases();
    // Brings a screen-space root canvas's rectangle to the screen's size and centre.
    void FitToScreen();
    // Counts changes that may change which canvas an object belongs to: canvases enabled or
    // disabled, rect transforms reparented or given new children. Graphics remember their canvas
    // until it moves on.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
    static void NoteHierarchyChange() { ++hierarchyVersion_; }

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::uint64_t hierarchyVersion_ = 0;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {engine::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                  {engine::RenderMode::WorldSpace, "WorldSpace"})
