/*
 * Runs scenery components and the level shuffler inside a test engine and checks what they leave
 * behind in materials, projectors, lights and the scene. Each test builds its own objects, steps
 * frames through the fixture where time matters, and then reads the state back. Waits within a
 * test add up, so changing an early one shifts what the later checks see.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "src/game/LampCull.h"
#include "src/game/LevelCreator.h"
#include "src/game/LightChange.h"
#include "src/game/ParkTextrues.h"
#include "tests/support/EngineFixture.h"

namespace parkgame::testing {
namespace {

// Frames taken as one second: at speed 0.6, this many frames are expected to move the marking's
// offset by about 0.6.
constexpr int kSecond = 60;

class PropsTest : public testing_support::EngineFixture {};

TEST_F(PropsTest, ABayMarkingIsTintedAndScrollsRoundItsTexture) {
    auto object = engine::GameObject::Create("Marking");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Missing("Bay")));
    auto* marking = object->AddComponent<ParkTextrues>();
    marking->color = engine::Color::green();
    marking->speed = 0.6f;
    Frames(1);
    EXPECT_EQ(renderer->material()->GetColor("_TintColor"), engine::Color::green());
    Frames(kSecond);
    EXPECT_NEAR(renderer->material()->GetTextureOffset("_MainTex").x, 0.6f, 0.02f);
    Frames(kSecond);
    // Two seconds at 0.6 would reach about 1.2, so a wrapped offset is near 0.2 and one that kept
    // growing fails.
    EXPECT_LT(marking->vec.x, 0.3f) << "past 1 the offset starts again from 0";
}

TEST_F(PropsTest, ALampLightsOnlyWhileSeen) {
    auto object = engine::GameObject::Create("Lamp");
    auto light = engine::GameObject::Create("Light");
    auto* projector = light->AddComponent<engine::Projector>();
    auto* lamp = object->AddComponent<LampCull>();
    lamp->light = projector;
    Frames(1);
    // No visibility call has come yet, so the lamp must switch the projector off by itself.
    EXPECT_FALSE(projector->enabled());
    lamp->OnBecameVisible();
    EXPECT_TRUE(projector->enabled());
    lamp->OnBecameInvisible();
    EXPECT_FALSE(projector->enabled());
}

TEST_F(PropsTest, AChangingLightRunsThroughRedGreenAndBlue) {
    auto object = engine::GameObject::Create("Disco");
    auto* light = object->AddComponent<engine::Light>();
    object->AddComponent<LightChange>();
    // Adds up the differences of the three channels, so the whole colour has 0.01 to spare and
    // alpha is not compared.
    auto near = [&](engine::Color expected) {
        return std::abs(light->color.r - expected.r) + std::abs(light->color.g - expected.g) +
                   std::abs(light->color.b - expected.b) <
               0.01f;
    };
    Frames(kSecond / 2);
    EXPECT_TRUE(near(engine::Color::red()));
    Frames(kSecond);
    EXPECT_TRUE(near(engine::Color::blue()));
    Frames(kSecond);
    EXPECT_TRUE(near(engine::Color::red())) << "and back";
}

TEST_F(PropsTest, TheShufflerKeepsItsMissionsAndOneFinish) {
    auto* creator = engine::GameObject::Create("Creator")->AddComponent<LevelCreator>();
    auto start = engine::GameObject::Create("Start");
    creator->startpoint = start->transform();
    std::vector<engine::Ref<engine::GameObject>> missions;
    for (int i = 0; i < 6; ++i) {
        auto mission = engine::GameObject::Create("Mission");
        // The missions stand at x = 0, 10 and so on up to 50, which is what the remainder check at
        // the end builds on.
        mission->transform()->setPosition({static_cast<float>(i * 10), 0, 0});
        missions.push_back(mission);
        creator->missionlist.push_back(mission);
    }
    for (int i = 0; i < 2; ++i) {
        creator->finallist.push_back(engine::GameObject::Create("Final"));
    }
    creator->CreartLevel();
    int kept = 0;
    for (const auto& mission : missions) {
        // These are the test's own references, so a mission counts as gone only when the object
        // was destroyed, not when it merely left the creator's list.
        kept += mission ? 1 : 0;
    }
    EXPECT_EQ(kept, 4);
    // One transform per object: the creator, the start, four missions and one of the two finals, 7
    // in all.
    EXPECT_EQ(engine::Objects::FindObjectsOfType<engine::Transform>().size(), 1u + 1u + 4u + 1u);
    EXPECT_FLOAT_EQ(start->transform()->position().y, 2.5f);
    EXPECT_EQ(static_cast<int>(start->transform()->position().x) % 10, 0) << "the start sits on a removed mission";
}

} // namespace
} // namespace parkgame::testing
