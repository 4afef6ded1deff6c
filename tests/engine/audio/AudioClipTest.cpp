/*
 * Builds WAV files byte by byte, loads them as clips, and checks the length worked out from the
 * header or the error logged for a damaged file. WavShape describes a file, Wav turns it into
 * bytes with the help of Le, and the tests change single fields to get other sizes or one specific
 * defect. Clips made directly in code are checked for the same kind of limits.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

// Writes the lowest byte first, as RIFF numbers are stored: Le(44100, 4) gives 44 AC 00 00 in hex.
// Bits above the requested byte count are dropped.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// The defaults describe one second of sound: 44100 frames of 2 channels at 2 bytes each are 176400
// bytes.
struct WavShape {
    int format = 1;
    int channels = 2;
    int frequency = 44100;
    int bitsPerSample = 16;
    std::uint32_t dataBytes = 176400;
    // Kept apart from dataBytes so that a header can promise more data than the file holds.
    std::uint32_t claimedDataBytes = 176400;
    bool withFormat = true;
    bool withData = true;
};

std::string Wav(const WavShape& shape) {
    // Bytes per frame over all channels: 2 * 16 / 8 = 4 by default, and 0 when there are no
    // channels.
    const int blockAlign = shape.channels * shape.bitsPerSample / 8;
    std::string chunks;
    if (shape.withFormat) {
        chunks += "fmt " + Le(16, 4) + Le(shape.format, 2) + Le(shape.channels, 2) + Le(shape.frequency, 4) +
                  Le(shape.frequency * blockAlign, 4) + Le(blockAlign, 2) + Le(shape.bitsPerSample, 2);
    }
    // An unrelated chunk before the data makes the reader step over chunks it does not use instead
    // of assuming fixed offsets.
    chunks += "LIST" + Le(4, 4) + "INFO";
    if (shape.withData) {
        chunks += "data" + Le(shape.claimedDataBytes, 4) + std::string(shape.dataBytes, '\0');
    }
    // The RIFF size counts the four letters of WAVE as well as the chunks, and is taken from the
    // real bytes, so in a truncated file only the data chunk's size is wrong.
    return "RIFF" + Le(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

using AudioClipTest = testing_support::EngineFixture;

TEST_F(AudioClipTest, LoadsTheLengthFromTheWavHeader) {
    WriteFile("resources/Audio/click.wav", Wav({}));
    WavShape mono;
    mono.channels = 1;
    mono.frequency = 22050;
    mono.bitsPerSample = 8;
    // One channel of 8 bits at 22050 Hz takes 22050 bytes a second, so 11025 bytes last half a
    // second.
    mono.dataBytes = mono.claimedDataBytes = 11025;
    WriteFile("resources/Audio/tick.wav", Wav(mono));

    auto click = engine::Resources::Load<engine::AudioClip>("Audio/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name, "click");
    EXPECT_FLOAT_EQ(click->length(), 1.0f);
    EXPECT_EQ(click->channels(), 2);
    EXPECT_EQ(click->frequency(), 44100);
    auto tick = engine::Resources::Load<engine::AudioClip>("Audio/tick");
    ASSERT_TRUE(tick);
    EXPECT_FLOAT_EQ(tick->length(), 0.5f);
}

TEST_F(AudioClipTest, ADamagedWavIsReportedAndGivesNoClip) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    WavShape truncated;
    // The header still claims 176400 bytes, far more than the 100 that follow.
    truncated.dataBytes = 100;
    WavShape noData;
    noData.withData = false;
    WavShape noFormat;
    noFormat.withFormat = false;
    WavShape silent;
    silent.channels = 0;
    WavShape odd;
    odd.bitsPerSample = 12;
    const Case cases[] = {
        {"not a wav", "hello, this is text", "no RIFF/WAVE header"},
        {"empty", "", "no RIFF/WAVE header"},
        {"truncated", Wav(truncated), "runs past the end"},
        {"no data", Wav(noData), "no data chunk"},
        {"no format", Wav(noFormat), "no format chunk"},
        {"no channels", Wav(silent), "no channels"},
        {"block size", Wav(odd), "block size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(std::string("resources/Audio/") + c.what + ".wav", c.bytes);
        // A new capture for each case keeps an earlier file's error from satisfying this check.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + c.what));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    }
}

TEST_F(AudioClipTest, ClipsMadeInCodeRefuseImpossibleShapes) {
    auto clip = engine::AudioClip::Create("made", 2.5f, 1, 8000);
    ASSERT_TRUE(clip);
    // 2.5 seconds at 8000 Hz are 20000 samples.
    EXPECT_EQ(clip->samples(), 20000);
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    engine::LogCapture log;
    EXPECT_FALSE(engine::AudioClip::Create("negative", -1.0f));
    EXPECT_FALSE(engine::AudioClip::Create("silent", 1.0f, 0));
    EXPECT_EQ(log.Count("AudioClip::Create"), 2u);
}

} // namespace
