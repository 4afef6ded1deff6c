/*
 * Holds one volume and one pause flag shared by all listeners, put back to full volume and
 * unpaused in the Reset stage; AudioSource reads the pause flag before it advances its sources.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Systems.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

struct ListenerState {
    float volume = 1;
    bool paused = false;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

const SystemRegistration resetRegistration(Stage::Reset, 0, [] { State() = ListenerState{}; });

} // namespace

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::setVolume(float volume) {
    // NaN would pass through std::clamp unchanged, since every comparison with it is false.
    if (std::isnan(volume)) {
        Debug::LogError("AudioListener.volume can't be NaN; it stays " + std::to_string(State().volume));
        return;
    }
    State().volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::setPause(bool paused) {
    State().paused = paused;
}

} // namespace engine
