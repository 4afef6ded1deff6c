/*
 * Stores the target size for all callers of screenSize, then fits the camera to it; the size is
 * set even when no camera is assigned.
 */
#include "src/game/OrthoCameraSetter.h"

namespace parkgame {

void OrthoCameraSetter::Describe(engine::TypeBuilder<OrthoCameraSetter>& t) {
    t.field("camera", &OrthoCameraSetter::camera)
        .field("transform", &OrthoCameraSetter::cameraTransform)
        .field("targetWidth", &OrthoCameraSetter::targetWidth)
        .field("targetHeight", &OrthoCameraSetter::targetHeight);
}

void OrthoCameraSetter::Start() {
    const float width = static_cast<float>(targetWidth);
    const float height = static_cast<float>(targetHeight);
    screenSize_ = {width, height};
    if (camera) {
        camera->orthographic = true;
        camera->farClipPlane = 10000;
        // The orthographic size is half the view height: 768 gives 384, centred at (512, 384).
        camera->orthographicSize = height / 2;
    }
    if (cameraTransform) {
        cameraTransform->setPosition({width / 2, height / 2, -1500});
    }
}

} // namespace parkgame
