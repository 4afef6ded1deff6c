#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiomanager {

// One recording of a named sound.
struct SoundVariation {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
};

// A named sound: playing it plays one of its variations, picked at random among those not playing.
struct SoundGroup {
    std::string name;
    float volume = 1;
    std::vector<SoundVariation> variations;
};

struct PlaylistClip {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
};

// Music clips played one after the other, in order or shuffled, starting again at the end when
// `loop` is set.
struct Playlist {
    std::string name;
    bool loop = true;
    bool shuffle = false;
    float volume = 1;
    std::vector<PlaylistClip> clips;
};

// The sounds and playlists of an audio manager, as read from its data file (packages/README.md
// gives the form). A file that can't be read gives an empty library; an entry that can't be used
// is left out; both are reported and neither stops the game.
struct AudioLibrary {
    std::vector<SoundGroup> sounds;
    std::vector<Playlist> playlists;

    // The JSON file data/resources/<resourcePath>.json.
    static AudioLibrary Load(std::string_view resourcePath);
    static AudioLibrary Parse(std::string_view json, std::string_view where);
};

} // namespace audiomanager
