/*
 * Works out the channels, sample rate and frame count of a WAV file without decoding any sound.
 * ReadWavFormat walks the chunks and collects the format, the data size and an optional frame
 * count, then SampleFrames turns them into a length. Any inconsistency goes through Fail, which
 * throws, so a returned WavFormat has passed all the checks.
 */
#include "engine/audio/WavFile.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// WAV numbers are little-endian, and building them from bytes works on any host and alignment. The
// step through unsigned char keeps bytes above 127 from being sign-extended. The caller makes sure
// that four bytes exist at `at`.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + i])); };
    return static_cast<std::uint16_t>(byte(0) | (byte(1) << 8));
}

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error("damaged WAV file: " + why);
}

struct Header {
    int format = 0;
    int channels = 0;
    int frequency = 0;
    std::uint32_t byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

Header ReadFormatChunk(std::string_view bytes, std::size_t at, std::uint32_t size) {
    // The fields read below take up 16 bytes; longer chunks are accepted and their extra bytes
    // ignored.
    if (size < 16) {
        Fail("the format chunk is " + std::to_string(size) + " bytes long");
    }
    Header header{Read16(bytes, at),     Read16(bytes, at + 2),  static_cast<int>(Read32(bytes, at + 4)),
                  Read32(bytes, at + 8), Read16(bytes, at + 12), Read16(bytes, at + 14)};
    // A rate of 2^31 or more turns negative in the cast to int and is rejected here too. The block
    // size is later a divisor, so it can't be 0.
    if (header.channels == 0 || header.frequency <= 0 || header.blockAlign == 0) {
        Fail("no channels, no sample rate or no block size in the format chunk");
    }
    return header;
}

bool IsPlainSamples(const Header& header) {
    return header.format == kPcm || header.format == kFloat || header.format == kExtensible;
}

std::int64_t SampleFrames(const Header& header, std::uint32_t dataSize, std::optional<std::uint32_t> factFrames) {
    if (IsPlainSamples(header)) {
        // Sample sizes round up to whole bytes: 16-bit stereo needs 2 * ((16 + 7) / 8) = 4 bytes a
        // block, and 12-bit stereo also needs 4.
        if (header.blockAlign != header.channels * ((header.bitsPerSample + 7) / 8)) {
            Fail("the block size does not match the channels and sample size");
        }
        // Counts whole frames and drops a partial one at the end: 176402 bytes in blocks of 4 are
        // 44100 frames.
        return dataSize / header.blockAlign;
    }
    // Compressed data: the fact chunk counts the frames; without one, the byte rate tells the length.
    if (factFrames) {
        return *factFrames;
    }
    if (header.byteRate == 0) {
        Fail("a compressed format without a byte rate or a frame count");
    }
    // Bytes over byte rate is seconds, times the rate is frames: 8000 bytes at 4000 bytes a second
    // and 8000 Hz give 16000.
    return static_cast<std::int64_t>(static_cast<double>(dataSize) / header.byteRate * header.frequency);
}

} // namespace

WavFormat ReadWavFormat(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        Fail("no RIFF/WAVE header");
    }
    std::optional<Header> header;
    std::optional<std::uint32_t> dataSize;
    std::optional<std::uint32_t> factFrames;
    std::size_t at = 12;
    // Stops as soon as format and data are both known, in whichever order they come, so chunks
    // after that are not examined.
    while (at + 8 <= bytes.size() && !(header && dataSize)) {
        std::string_view id = bytes.substr(at, 4);
        std::uint32_t size = Read32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition guarantees that body is within the file, so the subtraction can't
        // wrap around. Comparing this way also avoids adding an untested size to the offset.
        if (size > bytes.size() - body) {
            Fail("the chunk '" + std::string(id) + "' runs past the end of the file");
        }
        if (id == "fmt ") {
            header = ReadFormatChunk(bytes, body, size);
        } else if (id == "fact" && size >= 4) {
            factFrames = Read32(bytes, body);
        } else if (id == "data") {
            dataSize = size;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    if (!header) {
        Fail("no format chunk");
    }
    if (!dataSize) {
        Fail("no data chunk");
    }
    return WavFormat{header->channels, header->frequency, SampleFrames(*header, *dataSize, factFrames)};
}

} // namespace engine
