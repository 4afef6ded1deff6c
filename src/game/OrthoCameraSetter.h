#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace parkgame {

// Makes a camera orthographic over a screen of `targetWidth` by `targetHeight` units, its lower left
// corner at the origin.
class OrthoCameraSetter : public engine::Behaviour {
    ENGINE_COMPONENT(OrthoCameraSetter, engine::Behaviour)
public:
    engine::Ref<engine::Camera> camera;
    // The camera's transform (data field "transform").
    engine::Ref<engine::Transform> cameraTransform;
    int targetWidth = 1024;
    int targetHeight = 768;

    static void Describe(engine::TypeBuilder<OrthoCameraSetter>& t);

    static engine::Vector2 screenSize() { return screenSize_; }

    void Start() override;

private:
    static inline engine::Vector2 screenSize_{0, 0};
};

} // namespace parkgame
