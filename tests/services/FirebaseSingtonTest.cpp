/*
 * Checks the object that starts the analytics SDK: how it is made, how it takes the answer of the
 * dependency check and what it then sets on the SDK. A test first tells Analytics how to answer,
 * then calls Sington() and runs frames until the answer has been handled. The answer can come on
 * the main thread or on a background one, so the results are read only after those frames.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/PredefinedNames.h"
#include "src/services/FirebaseSington.h"
#include "tests/services/ServicesFixture.h"

namespace {

using analytics::Analytics;
using analytics::DependencyStatus;
using parkgame::FirebaseSington;

class FirebaseSingtonTest : public testing_support::ServicesFixture {};

TEST_F(FirebaseSingtonTest, TheFirstUseMakesOneKeptObject) {
    FirebaseSington* first = FirebaseSington::Sington();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FirebaseSington::Sington(), first);
    EXPECT_EQ(first->gameObject()->name(), "FirebaseSington");
    EXPECT_EQ(first->gameObject()->scene(), engine::World::kKeptScene);
    // No frame has run yet, so the dependency check has not been answered and start-up is not
    // complete.
    EXPECT_FALSE(FirebaseSington::hasInitialize());
}

TEST_F(FirebaseSingtonTest, AnObjectPlacedInASceneServesOnceItHasHadAFrame) {
    auto* placed = engine::GameObject::Create("Analytics")->AddComponent<FirebaseSington>();
    Frames(1);
    EXPECT_EQ(FirebaseSington::Sington(), placed);
}

TEST_F(FirebaseSingtonTest, AvailableDependenciesSwitchCollectionOnAndSetTheUserAndSessionRules) {
    for (auto thread : {analytics::CompletionThread::Main, analytics::CompletionThread::Background}) {
        SCOPED_TRACE(engine::EnumToString(thread));
        // Each thread setting starts from a reset engine. The settings come after the reset and
        // before Sington(), so that the check runs under them.
        engine::Engine::Reset();
        Analytics::SetCompletionThread(thread);
        // Switched off first, so that finding it on below shows that start-up did it.
        Analytics::SetAnalyticsCollectionEnabled(false);
        engine::LogCapture log;
        FirebaseSington* startUp = FirebaseSington::Sington();
        // A check that is still pending also reads UnavailableOther, so this value alone does not
        // mean that a check has failed.
        EXPECT_EQ(startUp->dependencyStatus(), DependencyStatus::UnavailableOther);
        Frames(2);
        // A background answer is not tied to frames; without this wait the lines below could read
        // the status too early.
        Analytics::WaitForDependencyChecks();
        EXPECT_EQ(startUp->dependencyStatus(), DependencyStatus::Available);
        EXPECT_TRUE(startUp->firebaseInitialized());
        EXPECT_TRUE(Analytics::collectionEnabled());
        EXPECT_EQ(Analytics::userProperty(analytics::kUserPropertySignUpMethod), "Google");
        EXPECT_EQ(Analytics::userId(), FirebaseSington::kDefaultUserId);
        EXPECT_EQ(Analytics::minimumSessionDuration(), std::chrono::seconds(10));
        EXPECT_EQ(Analytics::sessionTimeoutDuration(), std::chrono::minutes(30));
        EXPECT_LT(log.IndexOf("Enabling data collection."), log.IndexOf("Set user properties."));
    }
}

TEST_F(FirebaseSingtonTest, MissingDependenciesAreReportedAndLeaveTheSdkAsItWas) {
    Analytics::SetDependencyStatus(DependencyStatus::UnavailableMissing);
    engine::LogCapture log;
    FirebaseSington* startUp = FirebaseSington::Sington();
    Frames(2);
    EXPECT_EQ(startUp->dependencyStatus(), DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(startUp->firebaseInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableMissing"));
    EXPECT_EQ(Analytics::CallCount("SetUserId"), 0);
}

TEST_F(FirebaseSingtonTest, AnAnswerArrivingAfterTheObjectIsGoneIsHarmless) {
    Analytics::SetCompletionThread(analytics::CompletionThread::Main);
    FirebaseSington* startUp = FirebaseSington::Sington();
    // One frame lets the check begin, and the object is destroyed before the next frame. The user
    // id is set all the same, so handling the answer does not depend on the object being alive.
    Frames(1);
    engine::Object::DestroyImmediate(startUp->gameObject());
    Frames(1);
    EXPECT_EQ(Analytics::userId(), FirebaseSington::kDefaultUserId);
}

} // namespace
