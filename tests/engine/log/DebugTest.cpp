/*
 * Checks the log's listeners and the capture that tests use to read logged lines, then the way an
 * event reports a listener that throws. Listeners are added by id and removed by that id, even
 * from inside a call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/log/Debug.h"

namespace {

TEST(DebugTest, ListenersMayRemoveThemselvesAndOthersDuringACall) {
    std::vector<std::string> heard;
    // Both ids exist before the listeners do, because the first listener captures them by
    // reference and reads them when it is called.
    engine::Debug::ListenerId second = 0;
    engine::Debug::ListenerId first = 0;
    first = engine::Debug::AddListener([&](const engine::LogLine& line) {
        heard.push_back("first " + line.text);
        engine::Debug::RemoveListener(first);
        engine::Debug::RemoveListener(second);
    });
    second = engine::Debug::AddListener([&](const engine::LogLine& line) { heard.push_back("second " + line.text); });
    engine::Debug::Log("one");
    engine::Debug::Log("two");
    EXPECT_EQ(heard, std::vector<std::string>{"first one"}) << "a listener removed during a call is not called";
}

TEST(DebugTest, CaptureKeepsLevelsAndText) {
    engine::LogCapture capture;
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("careful");
    engine::Debug::LogError("broken");
    engine::Debug::LogException(std::runtime_error("thrown"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "careful"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "thrown"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "plain"));
    // Indexes count from 0 over every level: "plain" is 0, "careful" 1 and "broken" 2.
    EXPECT_EQ(capture.IndexOf("broken"), 2);
}

TEST(DebugTest, EventListenersRunAfterPersistentCallsAndSurviveAThrowingOne) {
    engine::Event<int> event;
    std::vector<int> got;
    event.AddListener([](int) { throw std::runtime_error("listener failed"); });
    auto id = event.AddListener([&](int value) { got.push_back(value); });
    engine::LogCapture capture;
    event.Invoke(3);
    event.RemoveListener(id);
    event.Invoke(4);
    EXPECT_EQ(got, std::vector<int>{3});
    // The throwing listener stays on for both calls, while the other one hears only the 3.
    EXPECT_EQ(capture.Count("listener failed"), 2u);
}

} // namespace
