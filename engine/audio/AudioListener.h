#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene, usually on the camera. Its static volume scales everything and its pause
// holds every audio source where it is.
class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener, Behaviour)
public:
    // 0..1; values outside are clamped.
    static float volume();
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool paused);
};

} // namespace engine
