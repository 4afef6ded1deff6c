/*
 * Checks how objects lock time, which scale comes back when the last lock goes, and that a single
 * time manager stays alive. Freezing and unfreezing change the list of locks at once, while the
 * engine's time scale follows when the manager steps, so a frame is run between such a call and
 * the check of the engine's scale.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "src/shell/TimeManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::TimeManager;

class TimeManagerTest : public testing_support::EngineFixture {
protected:
    engine::Ref<engine::GameObject> Item(const char* name) { return engine::GameObject::Create(name); }
};

TEST_F(TimeManagerTest, ScaleSetWhileFrozenComesBackAfterTheLastLock) {
    auto item = Item("Pause");
    TimeManager::setScale(1);
    TimeManager::FreezeTime(item);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the engine's scale drops at the manager's next step";
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // A scale set during a freeze is only remembered. Both reads stay at 0, and the 0.5 reaches
    // the engine after the unlock.
    TimeManager::setScale(0.5f);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    engine::LogCapture log;
    TimeManager::UnFreezeTime(item);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(log.Contains("Fix TimeSale :0.5"));
}

TEST_F(TimeManagerTest, LocksAreCountedOncePerObject) {
    auto item = Item("Freezer");
    TimeManager::FreezeTime(item);
    // The second lock by the same object adds nothing, so a single unfreeze is enough to release
    // it.
    TimeManager::FreezeTime(item);
    EXPECT_EQ(TimeManager::Instance()->lockTimeFreezeItemsCount(), 1);
    TimeManager::UnFreezeTime(item);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    // Releasing an object that holds no lock leaves the count at 0.
    TimeManager::UnFreezeTime(Item("Never locked"));
    EXPECT_EQ(TimeManager::Instance()->lockTimeFreezeItemsCount(), 0);
}

TEST_F(TimeManagerTest, UnfreezeWithoutAManagerCreatesNone) {
    TimeManager::UnFreezeTime(Item("Any"));
    // Instance would make a manager when there is none, so the check has to go through the
    // accessor that does not.
    EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);
    EXPECT_FALSE(engine::GameObject::Find("TimeManager"));
}

TEST_F(TimeManagerTest, ScaleZeroCountsAsFrozen) {
    // No object holds a lock here; the scale alone makes time count as frozen, and the engine
    // follows without a frame.
    TimeManager::setScale(0);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(TimeManagerTest, DestroyedLocksAreDroppedWithoutSkippingNeighbours) {
    auto first = Item("First");
    auto second = Item("Second");
    auto third = Item("Third");
    for (auto& item : {first, second, third}) {
        TimeManager::FreezeTime(item);
    }
    // Two neighbours go at once. Removing the first entry moves the second into its place, so a
    // walk that simply stepped on would miss it and leave two locks instead of one.
    engine::Object::Destroy(first);
    engine::Object::Destroy(second);
    Frames(2);
    TimeManager* manager = TimeManager::Instance();
    ASSERT_EQ(manager->lockTimeFreezeItemsCount(), 1);
    EXPECT_EQ(manager->lockTimeFreezeItems[0].get(), third.get());
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    // Destroyed at the end of a frame, dropped at the next step, and the scale is back at the one after.
    engine::Object::Destroy(third);
    Frames(3);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TimeManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
    TimeManager* first = TimeManager::Instance();
    auto later = Item("Later");
    // The newcomer gives itself up while it is being added, and its whole object is gone a frame
    // later, so the manager must not be added to an object that carries anything else of use.
    auto* second = later->AddComponent<TimeManager>();
    EXPECT_TRUE(second->WillBeDestroyed());
    Frames(1);
    EXPECT_FALSE(later);
    EXPECT_EQ(TimeManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), engine::World::kKeptScene);
}

} // namespace
