#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ray.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene from its object, looking along the object's forward (+z) with its up as up; the
// object's scale does not count. Screen points are in pixels from the bottom left of the target (the
// screen, or the target texture) with z the distance in front of the camera in world units; viewport
// points are the same in 0..1 over the camera's rect.
class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera, Behaviour)
public:
    static void Describe(TypeBuilder<Camera>& t);

    // The first enabled camera tagged "MainCamera"; none when there is no such camera.
    static Camera* main();
    // The enabled cameras of active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    bool orthographic = false;
    // Half the height of an orthographic view, in world units.
    float orthographicSize = 5;
    // The vertical angle of a perspective view, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Per layer, the distance beyond which its renderers are not seen; 0 keeps the far clip plane.
    std::array<float, 32> layerCullDistances{};
    // Layers this camera sees, one bit each.
    int cullingMask = -1;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0, 0, 0, 1};
    // The part of the target the camera draws to, in 0..1.
    Rect rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;

    // The camera's rect in pixels of its target.
    Rect pixelRect() const;
    void setPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rect.
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point, for picking: away from the eye in perspective, along the
    // view in orthographic. The z of the point does not count.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    // World space into the camera's: x right, y up, z forward.
    Matrix4x4 worldToCameraMatrix() const;
    // The inward-facing planes around what the camera sees, as (normal, distance) with
    // normal · point + distance >= 0 inside: near, far, left, right, bottom, top.
    std::array<Vector4, 6> FrustumPlanes() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Frame {
        Vector3 position;
        Vector3 right;
        Vector3 up;
        Vector3 forward;
    };
    Frame ViewFrame() const;
    // Half the width and height of the view at one unit in front (perspective) or anywhere (orthographic).
    Vector2 HalfExtent() const;
    Vector2 TargetSize() const;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {engine::CameraClearFlags::Skybox, "Skybox"},
                  {engine::CameraClearFlags::SolidColor, "SolidColor"}, {engine::CameraClearFlags::Depth, "Depth"},
                  {engine::CameraClearFlags::Nothing, "Nothing"})
