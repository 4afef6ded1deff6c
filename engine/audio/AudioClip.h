#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

// A sound as the engine knows it: how long it is and how it was recorded. Nothing is ever heard,
// so a clip holds no samples. Resources::Load<AudioClip>("Audio/click") reads the header of
// data/resources/Audio/click.wav.
class AudioClip : public Asset {
public:
    // A clip of `lengthSeconds`; null, with an error, for a negative or non-finite length, no
    // channels or no sample rate.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 1,
                                             int frequency = 44100);
    // A clip from the bytes of a WAV file; throws std::runtime_error for a damaged one.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes);

    float length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    std::int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

private:
    AudioClip(std::int64_t samples, int channels, int frequency)
        : samples_(samples), channels_(channels), frequency_(frequency) {}

    std::int64_t samples_;
    int channels_;
    int frequency_;
};

} // namespace engine
