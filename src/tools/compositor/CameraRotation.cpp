/*
 * Turns mouse events into two angles, X for yaw and Y for pitch, and rebuilds the rotation from
 * them instead of adding to it, so no error builds up.
 */
#include "src/tools/compositor/CameraRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/gui/GuiEvent.h"

namespace parkgame {

void CameraRotation::Describe(engine::TypeBuilder<CameraRotation>& t) {
    t.field("X", &CameraRotation::X)
        .field("Y", &CameraRotation::Y)
        .field("Speed", &CameraRotation::Speed)
        .field("MaxY", &CameraRotation::MaxY)
        .field("MinY", &CameraRotation::MinY);
}

void CameraRotation::OnGUI() {
    const engine::GuiEvent& event = engine::GuiEvent::current();
    if (event.type == engine::GuiEventType::MouseDrag) {
        // Wraps the yaw into 0..360: from 0, a drag of -50 at speed 0.2 gives -10 + 360 = 350. The
        // pitch is clamped instead, so the view can't tip over.
        X = std::fmod(X + Speed * event.delta.x + 360, 360.0f);
        Y = std::clamp(Y + Speed * event.delta.y, MinY, MaxY);
    } else if (event.type == engine::GuiEventType::ScrollWheel) {
        // The zoom is a factor per wheel step, so it never reaches 0: a delta of 3 scales by about
        // 1.03, one of -3 by about 0.97.
        transform()->setLocalScale(transform()->localScale() * std::pow(0.99f, -event.delta.y));
    }
    ApplyRotation();
}

void CameraRotation::ApplyRotation() {
    const engine::Quaternion yaw = glm::angleAxis(glm::radians(X), engine::Vector3(0, 1, 0));
    const engine::Quaternion pitch = glm::angleAxis(glm::radians(Y), engine::Vector3(1, 0, 0));
    transform()->setRotation(yaw * pitch);
}

} // namespace parkgame
