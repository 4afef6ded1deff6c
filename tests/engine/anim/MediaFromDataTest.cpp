/*
 * Writes a controller, a sound and a template to disk, instantiates the template and checks that
 * the JSON values reached the three components. Data runs from the written files through
 * Resources::Load and Object::Instantiate to the getters and public fields read at the end. The
 * assets have to be written before the load, because the template refers to them by path.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

using MediaFromDataTest = testing_support::EngineFixture;

// The field names that scene and template files use.
TEST_F(MediaFromDataTest, TemplatesSetAnimatorsSourcesAndParticleSystems) {
    WriteFile("resources/Anim/Door.controller", R"({"layers": [{"states": [{"name": "Shut"}]}]})");
    // The explicit length of 44 keeps the embedded zero bytes; built from the literal alone, the
    // string would end at the first of them.
    WriteFile("resources/Audio/creak.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0"
                                                       "\x40\x1f\0\0\x01\0\x08\0data\0\0\0\0",
                                                       44));
    // Asset references leave out the resources folder and the extension, so "Anim/Door" finds
    // resources/Anim/Door.controller.
    WriteFile("resources/Door.json", R"({"objects": [{"id": 1, "name": "Door", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "Anim/Door"}, "speed": 0.5,
                                        "updateMode": "UnscaledTime"}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "Audio/creak"}, "volume": 0.25, "loop": true,
                                           "playOnAwake": false, "spatialBlend": 1}},
        {"type": "ParticleSystem", "fields": {"main": {"loop": false, "duration": 2, "startColor": [1, 0, 0]},
                                              "emission": {"rateOverTime": 4}}}]}]})");
    // Capturing starts before the load, so messages from both loading and instantiating count.
    engine::LogCapture log;
    auto door = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Door"));
    ASSERT_TRUE(door);
    EXPECT_TRUE(log.lines().empty()) << "every field is known and every asset is there";

    auto* animator = door->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->controller());
    // 0.5, like the 0.25 and 4 below, is exact in binary, so plain equality is enough.
    EXPECT_EQ(animator->speed, 0.5f);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    auto* source = door->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->length(), 0.0f);
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop);
    // The source has a clip and is enabled, so only playOnAwake being false in the data keeps it
    // silent.
    EXPECT_FALSE(source->isPlaying());
    auto* particles = door->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(particles->main.loop);
    EXPECT_EQ(particles->main.startColor, engine::Color::red());
    EXPECT_EQ(particles->emission.rateOverTime, 4.0f);
}

} // namespace
