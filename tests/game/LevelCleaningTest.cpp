/*
 * Loads each level's template in turn, checks its traffic, and where there is a cleaning slot
 * sends a car over it until the ClearMission is gone. The car is an ordinary bus template switched
 * to clean mode through its components, so no game rule or HUD takes part. Success shows in two
 * ways: the watched reference turns empty, and the notification counter reads exactly one.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "packages/carcontroller/CarController.h"
#include "src/game/ClearMission.h"
#include "src/game/PartyBus.h"
#include "src/game/SnowClearer.h"
#include "src/game/SweeperAnimatCtrl.h"
#include "src/game/TrafficCtrlCenter.h"
#include "tests/game/GameDataFixture.h"
#include "tests/game/NotificationCounter.h"

namespace parkgame::testing {
namespace {

constexpr int kLevels = 40;

using LevelCleaningTest = GameDataFixture;

// Every shipped level has its map's traffic, and every cleaning area it holds is cleared by the car
// driven over it in clean mode.
TEST_F(LevelCleaningTest, EveryLevelsTrafficAndCleaningArea) {
    int areas = 0;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::Engine::Reset();
        UseShippedData();
        // Listening starts again after the reset of each level, before its content exists, so the
        // count of 1 below is that of a single level.
        game_test::NotificationCounter* counter = game_test::NotificationCounter::Listen();
        auto content = engine::Object::Instantiate(
            engine::Resources::Load<engine::Template>("Level/Level" + std::to_string(level)));
        ASSERT_TRUE(content);
        Frames(1);
        auto* traffic = engine::Objects::FindObjectOfType<TrafficCtrlCenter>();
        ASSERT_NE(traffic, nullptr);
        EXPECT_FALSE(traffic->cars.empty());
        EXPECT_FALSE(traffic->peoples.empty());

        engine::Ref<engine::GameObject> slot = engine::GameObject::Find("CleaningSlot");
        // Level 1 and the ten multiples of 4 up to 40 have an area, which makes the 11 counted at
        // the end.
        const bool cleaning = level == 1 || level % 4 == 0;
        ASSERT_EQ(static_cast<bool>(slot), cleaning);
        if (!slot) {
            continue;
        }
        ClearMission* area = slot->GetComponentInChildren<ClearMission>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->gameObject()->CompareTag("MissionPoint"));
        EXPECT_LE(area->number, static_cast<int>(area->transform()->childCount())) << "no more than its pieces";
        // A Ref turns false once its object is destroyed. The loop needs this, since a plain
        // pointer to the mission could not be tested after the area is cleared.
        engine::Ref<ClearMission> watched(area);

        const engine::Transform* place = slot->transform();
        // The car starts 12 units behind the slot and faces the same way, so driving straight
        // ahead takes it over the pieces.
        engine::Ref<engine::GameObject> car = engine::Object::Instantiate(
            engine::Resources::Load<engine::Template>("Bus/car1"),
            place->position() - place->forward() * 12.0f + engine::Vector3(0, 0.1f, 0), place->rotation());
        ASSERT_TRUE(car);
        auto* bus = car->GetComponent<PartyBus>();
        auto* cleaner = car->GetComponent<SnowClearer>();
        auto* body = car->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(bus != nullptr && cleaner != nullptr && body != nullptr);
        Frames(1);
        bus->ChangeMode(true);
        bus->sweeperanimate->isOpen = true;
        cleaner->ToggleClearer(true);
        // At 3 units a second, 12 s allow at most 36 units of driving, 24 of them beyond the
        // slot's origin.
        for (int frame = 0; frame < 12 * 60 && watched; ++frame) {
            // The speed is set anew each frame so that friction or contact cannot stop the car,
            // while the vertical part is kept for gravity and the springs.
            body->setVelocity(car->transform()->forward() * 3.0f + engine::Vector3(0, body->velocity().y, 0));
            Frames(1);
        }
        EXPECT_FALSE(watched) << "the area is cleared";
        EXPECT_EQ(counter->busPeopleGoInOver, 1);
        ++areas;
    }
    EXPECT_EQ(areas, 11);
}

} // namespace
} // namespace parkgame::testing
