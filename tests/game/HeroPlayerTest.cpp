/*
 * Puts a HeroPlayer through jumping, riding a moving floor, being hit and punching, then reads its
 * position, public fields and log lines to see what happened. The fixture builds a fresh floor and
 * hero before each test and plays one second, so a test begins with a hero that has settled.
 * Buttons and keys are held for one frame and then released, with time played afterwards for the
 * effect to show. Distances are checked within a tolerance because the game moves in frames.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "packages/virtualinput/VirtualInput.h"
#include "src/game/HeroPlayer.h"
#include "tests/game/GameDataFixture.h"

namespace {

using engine::Vector3;
using parkgame::HeroPlayer;

// A hero standing on a wide floor.
class HeroPlayerTest : public parkgame::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        floor = engine::GameObject::Create("Floor").get();
        floor->transform()->setPosition({0, -0.5f, 0});
        // The box is 1 high and centred at -0.5, so its top face lies at height 0, just under the
        // hero's start at 0.1.
        floor->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
        engine::GameObject* object = engine::GameObject::Create("Hero").get();
        object->transform()->setPosition({0, 0.1f, 0});
        // The hero's place is at its feet.
        object->AddComponent<engine::CharacterController>()->setCenter({0, 1, 0});
        hero = object->AddComponent<HeroPlayer>();
        Seconds(1);
    }
    // Rounds to the nearest frame at 60 a second, so a product that lands slightly under a whole
    // number does not lose a frame: 0.2 gives 12.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    float Z() const { return hero->transform()->position().z; }

    engine::GameObject* floor = nullptr;
    HeroPlayer* hero = nullptr;
};

TEST_F(HeroPlayerTest, JumpsOnlyFromTheGround) {
    ASSERT_TRUE(hero->isGround);
    const float standing = hero->transform()->position().y;
    engine::LogCapture log;
    virtualinput::VirtualInput::SetButtonDown("Jump");
    Frames(1);
    virtualinput::VirtualInput::SetButtonUp("Jump");
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("Jump"));
    EXPECT_GT(hero->transform()->position().y, standing + 0.3f);
    // Drops the line of the first jump, so the last check can be met by the second press alone.
    log.Clear();
    virtualinput::VirtualInput::SetButtonDown("Jump");
    Frames(1);
    virtualinput::VirtualInput::SetButtonUp("Jump");
    EXPECT_FALSE(log.Contains("Jump")) << "not in the air";
}

TEST_F(HeroPlayerTest, RidesAMovingPlatformAndNotADestroyedOne) {
    floor->transform()->setPosition({0, -0.5f, 0});
    const float before = hero->transform()->position().x;
    for (int step = 1; step <= 60; ++step) {
        // Sixty steps of 0.02 bring the floor to x = 1.2, the distance the hero is expected to be
        // carried.
        floor->transform()->setPosition({step * 0.02f, -0.5f, 0});
        Frames(1);
    }
    EXPECT_NEAR(hero->transform()->position().x - before, 1.2f, 0.1f) << "carried with the floor";
    EXPECT_EQ(hero->groundTransform.get(), floor->transform());
    engine::Object::Destroy(floor);
    Frames(2);
    EXPECT_EQ(hero->groundSpeed, Vector3(0, 0, 0)) << "a destroyed ground carries nothing";
}

TEST_F(HeroPlayerTest, BigHitDrivesBackForASecondAndASecondHitRestartsIt) {
    const float start = Z();
    hero->Punched("Big");
    Seconds(0.5);
    EXPECT_TRUE(hero->autoMove);
    EXPECT_NEAR(Z() - start, -0.25f, 0.03f) << "0.5 units a second backwards";
    hero->Punched("Big");
    // This ends 1.4 s after the first hit but 0.9 s after the second, so autoMove still holds if
    // the second hit restarted the second. The next 0.2 s pass its end. In total the hero is
    // driven for 0.5 + 1 s, which at 0.5 units a second gives -0.75.
    Seconds(0.9);
    EXPECT_TRUE(hero->autoMove) << "restarted by the second hit";
    Seconds(0.2);
    EXPECT_FALSE(hero->autoMove);
    EXPECT_NEAR(Z() - start, -0.75f, 0.05f);
}

TEST_F(HeroPlayerTest, PunchTurnsToHeroOneOrOnlyFiresWithoutIt) {
    engine::LogCapture log;
    engine::Input::PressKey(engine::KeyCode::Q);
    Frames(1);
    engine::Input::ReleaseKey(engine::KeyCode::Q);
    Seconds(0.6);
    EXPECT_NEAR(Z(), 0, 0.05f) << "no one to punch";
    engine::GameObject* opponent = engine::GameObject::Create("Hero 1").get();
    opponent->transform()->setPosition({0, hero->transform()->position().y, 5});
    engine::Input::PressKey(engine::KeyCode::Q);
    Frames(1);
    engine::Input::ReleaseKey(engine::KeyCode::Q);
    Seconds(0.6);
    // The opponent stands at z = 5, and 5 - 0.8 = 4.2.
    EXPECT_NEAR(Z(), 4.2f, 0.1f) << "0.8 in front of Hero 1";
}

} // namespace
