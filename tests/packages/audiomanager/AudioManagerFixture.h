/*
 * Writes the sound data and silent WAV clips that the audio tests run on, and makes the manager on
 * request. A test calls WriteClip and WriteData first and MakeManager last, so that the files are
 * there when the manager wants them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "packages/audiomanager/AudioManager.h"
#include "tests/support/EngineFixture.h"

namespace audiomanager_testing {

// A fresh engine and preferences store, WAV clips under Audio/ and a manager whose data the test
// writes first.
class AudioManagerFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
    }
    void TearDown() override {
        // Swaps the store once more, so that volumes set by a test do not reach the next one.
        engine::Prefs::UseMemory();
        EngineFixture::TearDown();
    }

    // A mono 8-bit clip of `seconds` at 100 Hz, at data/resources/Audio/<name>.wav.
    void WriteClip(const std::string& name, int seconds) {
        // Puts the lowest byte first, as WAV files need: le(100, 4) gives the bytes 100, 0, 0, 0.
        auto le = [](std::uint32_t value, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i) {
                out += static_cast<char>((value >> (8 * i)) & 0xFF);
            }
            return out;
        };
        const std::uint32_t samples = 100u * static_cast<std::uint32_t>(seconds);
        // The format fields are PCM, one channel, 100 samples and 100 bytes a second, one byte a
        // frame and 8 bits. Unsigned 8-bit silence is 0x80, not 0. One second makes a body of 36 +
        // 100 = 136 bytes.
        std::string body = "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(100, 4) + le(100, 4) + le(1, 2) +
                           le(8, 2) + "data" + le(samples, 4) + std::string(samples, '\x80');
        WriteFile("resources/Audio/" + name + ".wav", "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body);
    }
    void WriteData(const std::string& json) { WriteFile("resources/Audio/AudioManager.json", json); }

    engine::Ref<audiomanager::AudioManager> MakeManager() {
        auto object = engine::GameObject::Create("AudioManager");
        return object->AddComponent<audiomanager::AudioManager>();
    }
};

} // namespace audiomanager_testing
