/*
 * Converts points between world, viewport and screen space, and derives picking rays, the view
 * matrix and frustum planes from the same few values. Nothing is cached: each call reads the
 * transform, the lens fields and the target's size again, so changes count at once. World
 * conversions go through viewport space, with ViewFrame giving the axes and HalfExtent the size of
 * the view. Enabled cameras also sit in one shared list, which OnEnable and OnDisable keep and
 * main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Systems.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Holds plain pointers without owning them, so a camera has to leave through OnDisable before it
// is destroyed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Keeps points in the eye's plane from dividing by zero.
float AwayFromZero(float depth) {
    constexpr float smallest = 1e-6f;
    if (std::abs(depth) >= smallest) {
        return depth;
    }
    // The sign is kept so that a point just behind the eye stays behind it; exactly 0 counts as in
    // front.
    return depth < 0 ? -smallest : smallest;
}

// The normal is scaled to unit length so that the plane gives true distances. Normal (0, 0, 2)
// through (0, 0, 5) becomes (0, 0, 1, -5), and a point at z = 7 is then 2 inside.
Vector4 Plane(Vector3 normal, Vector3 through) {
    Vector3 unit = glm::normalize(normal);
    return {unit, -glm::dot(unit, through)};
}

const SystemRegistration forgetOnReset(Stage::Reset, 0, [] { Enabled().clear(); });

} // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("layerCullDistances", &Camera::layerCullDistances)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("rect", &Camera::rect)
        .field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::main() {
    for (Camera* camera : Enabled()) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// This is the live list, so enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

// Enabling a camera that is already listed keeps its place and adds no duplicate.
void Camera::OnEnable() {
    auto& cameras = Enabled();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
        cameras.push_back(this);
    }
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Vector2 Camera::TargetSize() const {
    if (targetTexture) {
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The edges are clamped rather than the size, so a part hanging off the target is cut away. A rect
// from -0.25 to 0.5 on a target 800 wide gives 0 to 400 pixels; one wholly outside gives no width.
Rect Camera::pixelRect() const {
    Vector2 size = TargetSize();
    float left = std::clamp(rect.xMin(), 0.0f, 1.0f);
    float bottom = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float right = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float top = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return {left * size.x, bottom * size.y, std::max(0.0f, right - left) * size.x,
            std::max(0.0f, top - bottom) * size.y};
}

// Stored as fractions and not clamped here; pixelRect() clamps on reading. The pixel size
// therefore follows the target when that is resized.
void Camera::setPixelRect(Rect pixels) {
    Vector2 size = TargetSize();
    rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

int Camera::pixelWidth() const {
    return Math::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Math::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

// Only rotation is applied to the axes, so they stay perpendicular and of unit length, which the
// dot products in the conversions rely on.
Camera::Frame Camera::ViewFrame() const {
    Quaternion rotation = transform()->rotation();
    return {transform()->position(), rotation * Vector3(1, 0, 0), rotation * Vector3(0, 1, 0),
            rotation * Vector3(0, 0, 1)};
}

// A perspective view of 90 degrees has a half height of tan(45°) = 1, and with an aspect of 2 a
// half width of 2.
Vector2 Camera::HalfExtent() const {
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

// With a 90 degree view and aspect 1, a point 5 to the right and 10 ahead lands at x = 0.5 + 5 /
// 10 * 0.5 = 0.75. The returned z is the unaltered depth; when it is negative in perspective, the
// point is behind the eye and x and y come out mirrored.
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Frame frame = ViewFrame();
    Vector3 offset = position - frame.position;
    Vector3 local(glm::dot(offset, frame.right), glm::dot(offset, frame.up), glm::dot(offset, frame.forward));
    Vector2 half = HalfExtent();
    float spread = orthographic ? 1.0f : AwayFromZero(local.z);
    return {0.5f + local.x / (spread * half.x) * 0.5f, 0.5f + local.y / (spread * half.y) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    Frame frame = ViewFrame();
    Vector2 half = HalfExtent();
    float spread = orthographic ? 1.0f : position.z;
    float x = (position.x - 0.5f) * 2 * half.x * spread;
    float y = (position.y - 0.5f) * 2 * half.y * spread;
    return frame.position + frame.right * x + frame.up * y + frame.forward * position.z;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    Rect pixels = pixelRect();
    // An empty rect divides by 1 instead of 0, which keeps the result finite.
    float width = pixels.width > 0 ? pixels.width : 1.0f;
    float height = pixels.height > 0 ? pixels.height : 1.0f;
    return {(position.x - pixels.x) / width, (position.y - pixels.y) / height, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) {
        return Ray(origin, ViewFrame().forward);
    }
    // The direction is the step from the eye to the near plane, so perspective needs a near
    // distance other than 0.
    return Ray(origin, origin - ViewFrame().position);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

// The axes form the rows, which inverts the rotation by transposing it; glm indexes by column, so
// each pass of the loop writes one component of all three axes. A camera at (0, 0, -10) without
// rotation puts the world origin at z = 10.
Matrix4x4 Camera::worldToCameraMatrix() const {
    Frame frame = ViewFrame();
    Matrix4x4 matrix(1);
    for (int column = 0; column < 3; ++column) {
        matrix[column] = Vector4(frame.right[column], frame.up[column], frame.forward[column], 0);
    }
    matrix[3] = Vector4(-glm::dot(frame.right, frame.position), -glm::dot(frame.up, frame.position),
                        -glm::dot(frame.forward, frame.position), 1);
    return matrix;
}

std::array<Vector4, 6> Camera::FrustumPlanes() const {
    Frame f = ViewFrame();
    Vector2 half = HalfExtent();
    Vector4 nearPlane = Plane(f.forward, f.position + f.forward * nearClipPlane);
    Vector4 farPlane = Plane(-f.forward, f.position + f.forward * farClipPlane);
    if (orthographic) {
        return {nearPlane,
                farPlane,
                Plane(f.right, f.position - f.right * half.x),
                Plane(-f.right, f.position + f.right * half.x),
                Plane(f.up, f.position - f.up * half.y),
                Plane(-f.up, f.position + f.up * half.y)};
    }
    // The side planes pass through the eye, leaning out by the view's half extents.
    return {nearPlane,
            farPlane,
            Plane(f.right + f.forward * half.x, f.position),
            Plane(-f.right + f.forward * half.x, f.position),
            Plane(f.up + f.forward * half.y, f.position),
            Plane(-f.up + f.forward * half.y, f.position)};
}

} // namespace engine
