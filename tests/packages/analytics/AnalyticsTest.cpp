/*
 * Checks that analytics events are kept in memory and written to a file as one JSON object per
 * line, and that the dependency check answers at the right time and on the right thread. SetUp
 * points the event file into the fixture's folder, the tests make calls on the static Analytics
 * class, and the results are read back through its accessors or through FileLines. Frames are
 * stepped by hand, so frame numbers and times can be compared exactly.
 */
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "packages/analytics/Analytics.h"
#include "tests/support/EngineFixture.h"

namespace {

using analytics::Analytics;
using analytics::DependencyStatus;

class AnalyticsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Analytics::SetEventFile(folder_ / "state" / "analytics" / "events.jsonl");
    }

    // Gives an empty list when the file cannot be opened. A line that is not valid JSON makes
    // parse throw, which fails the test.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(Analytics::eventFile());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsTest, EveryEventGoesToMemoryAndToOneLineOfTheEventFile) {
    Frames(3);
    Analytics::LogEvent("exit_page_exit_tap_times_3");
    Analytics::SetAnalyticsCollectionEnabled(false);
    // 5000000000 does not fit into 32 bits, so a value cut short on its way to memory or to the
    // file would show.
    Analytics::LogEvent("Change_Scene", "Count:", 5000000000LL);

    std::vector<analytics::LoggedEvent> events = Analytics::events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "exit_page_exit_tap_times_3");
    EXPECT_FALSE(events[0].hasParameter);
    EXPECT_TRUE(events[0].collected);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[1].parameterName, "Count:");
    EXPECT_EQ(events[1].parameterValue, 5000000000LL);
    EXPECT_FALSE(events[1].collected) << "sent while collection was off";

    std::vector<nlohmann::json> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    // Compares the whole object, which also proves that an event without a parameter gets no
    // "parameter" or "value" member. The time matches exactly because no frame has run since the
    // event.
    EXPECT_EQ(lines[0], (nlohmann::json{{"time", engine::Time::realtimeSinceStartup()},
                                        {"frame", 3},
                                        {"name", "exit_page_exit_tap_times_3"},
                                        {"collected", true}}));
    EXPECT_EQ(lines[1]["parameter"], "Count:");
    EXPECT_EQ(lines[1]["value"], 5000000000LL);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
    WriteFile("blocker", "a file where a folder should be");
    // "blocker" is a plain file, so no folder of that name can be made and opening the event file
    // has to fail.
    Analytics::SetEventFile(folder_ / "blocker" / "events.jsonl");
    engine::LogCapture log;
    Analytics::LogEvent("one");
    Analytics::LogEvent("two");
    EXPECT_EQ(log.Count("cannot write the event file"), 1u);
    EXPECT_EQ(Analytics::events().size(), 2u);
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersWithTheChosenStatusInALaterFrame) {
    Analytics::SetDependencyStatus(DependencyStatus::UnavailableUpdating);
    std::vector<DependencyStatus> answers;
    Analytics::CheckAndFixDependenciesAsync([&answers](DependencyStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::UnavailableUpdating});
    // A further frame shows that the answer is given once and not repeated.
    Frames(1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AnalyticsTest, ACheckAnsweredOnItsOwnThreadMayCallTheSetters) {
    Analytics::SetCompletionThread(analytics::CompletionThread::Background);
    Frames(2);
    double asked = engine::Time::realtimeSinceStartup();
    std::thread::id answeredOn;
    Analytics::CheckAndFixDependenciesAsync([&answeredOn](DependencyStatus status) {
        answeredOn = std::this_thread::get_id();
        Analytics::SetUserId(status == DependencyStatus::Available ? "player" : "none");
    });
    // Has to come before answeredOn is read: the other thread writes it through a reference, so
    // reading earlier would be a data race.
    Analytics::WaitForDependencyChecks();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(Analytics::userId(), "player");
    analytics::AnalyticsCall last = Analytics::calls().back();
    EXPECT_EQ(last.operation, "SetUserId");
    EXPECT_FALSE(last.mainThread);
    // The recorded time equals the one taken before the call because no frame ran in between.
    EXPECT_EQ(last.realtime, asked);
}

} // namespace
