#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What the header of a RIFF/WAVE file says about the sound in it.
struct WavFormat {
    int channels = 0;
    int frequency = 0;
    std::int64_t samples = 0;
};

// Reads the format and data chunks of a WAV file. Throws std::runtime_error, saying what is wrong,
// for anything that is not a whole, sensible WAV file.
WavFormat ReadWavFormat(std::string_view bytes);

} // namespace engine
