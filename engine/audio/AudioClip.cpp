/*
 * Makes clips that carry only a sample count, channels and rate, either from a requested length or
 * from WAV bytes whose header ReadWavFormat parses, with LoadWav registered as the loader for
 * ".wav" resources.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/WavFile.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::shared_ptr<Asset> LoadWav(const std::filesystem::path& file, const std::string& path) {
    // A file that can't be opened leaves the bytes empty, and FromWav then throws for the absent
    // RIFF/WAVE header.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return AudioClip::FromWav(std::filesystem::path(path).filename().string(), bytes.str());
}

const ResourceLoaderRegistration clips(typeid(AudioClip), {".wav"}, LoadWav);

} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int channels, int frequency) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0 || channels <= 0 || frequency <= 0) {
        Debug::LogError("AudioClip::Create '" + name + "': length " + std::to_string(lengthSeconds) + " s, " +
                        std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    // Rounds to whole samples, so length() may differ slightly from the request: 0.26 s at 10 Hz
    // becomes 3 samples, which read back as 0.3 s.
    auto samples = static_cast<std::int64_t>(std::llround(static_cast<double>(lengthSeconds) * frequency));
    std::shared_ptr<AudioClip> clip(new AudioClip(samples, channels, frequency));
    clip->name = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes) {
    WavFormat format = ReadWavFormat(bytes);
    std::shared_ptr<AudioClip> clip(new AudioClip(format.samples, format.channels, format.frequency));
    clip->name = std::move(name);
    return clip;
}

} // namespace engine
