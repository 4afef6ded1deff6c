/*
 * Checks how input scripts in JSON are read, reported and played. Damage is handled at two levels:
 * a bad event is logged with its index and field and skipped while the rest plays, but a text that
 * cannot be read as a list of events makes SetScript return false and leaves the script already
 * waiting in place. The later tests follow good scripts through their frames: loading from a file,
 * pause and focus, the end of a script, replacement by a new one, and Reset.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::LogLevel;

// One damaged event and the report it must cause; name serves as the last part of the test's name.
struct MalformedCase {
    const char* name;
    // The first event of a script whose second event presses Space in frame 1.
    const char* event;
    // Only a part of the logged line, up to where the field and the complaint are clear.
    const char* message;
};
using testing_support::PrintTo;

class MalformedEvent : public InputTest, public ::testing::WithParamInterface<MalformedCase> {};

// The bad event is put at index 0 with a good one after it, so the messages all name event 0 and
// SetScript still returns true.
TEST_P(MalformedEvent, IsReportedWithItsIndexAndFieldAndSkipped) {
    const MalformedCase& bad = GetParam();
    engine::LogCapture log;
    const std::string script = std::string(R"({"events": [)") + bad.event + R"(, {"frame": 1, "key": "Space"}]})";
    ASSERT_TRUE(Input::SetScript(script));
    // On failure the first logged line is printed, which shows what the report said instead.
    EXPECT_TRUE(log.Contains(LogLevel::Error, bad.message)) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "; the event is skipped"));
    engine::Engine::RunFrames(4);
    // Counted after the frames have run, so an event that was reported but still played, and
    // complained again, would be noticed.
    EXPECT_EQ(log.Count("Input script"), 1u) << "the bad event played nothing";
    // A tap, drag or axis event with one wrong field must not be carried out in part either.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

// Types are taken strictly: true is no number for "hold", and 1 is no flag for "pause". Fields
// within an object are named by path, as in "drag.duration". The 1e300 of the tap is a valid JSON
// number that fits a double but not a float, so it is refused for this event alone.
INSTANTIATE_TEST_SUITE_P(
    Input, MalformedEvent,
    ::testing::Values(
        MalformedCase{"UnknownKeyName", R"({"frame": 1, "key": "Jump"})",
                      R"(event 0, field "key" "Jump" is no key name)"},
        MalformedCase{"KeyNotAString", R"({"frame": 1, "key": 27})", R"(event 0, field "key" must be the name)"},
        MalformedCase{"MissingAt", R"({"tap": [1, 2]})", R"(event 0, field "at" is missing)"},
        MalformedCase{"AtAndFrameBoth", R"({"at": 1, "frame": 2, "tap": [1, 2]})",
                      R"(event 0, field "at" is given together with "frame")"},
        MalformedCase{"AtNotANumber", R"({"at": "soon", "key": "W"})", R"(event 0, field "at" must be a number)"},
        MalformedCase{"AtNegative", R"({"at": -1, "key": "W"})", R"(event 0, field "at" must not be negative)"},
        MalformedCase{"FrameNotWhole", R"({"frame": 1.5, "key": "W"})", R"(event 0, field "frame" must be a frame)"},
        MalformedCase{"HoldNotANumber", R"({"frame": 1, "key": "W", "hold": true})",
                      R"(event 0, field "hold" must be a number)"},
        MalformedCase{"TapOneNumber", R"({"frame": 1, "tap": [1]})",
                      R"(event 0, field "tap" must be a list of 2 numbers)"},
        MalformedCase{"TapOutOfRange", R"({"frame": 1, "tap": [1e300, 0]})", R"(event 0, field "tap" is out of range)"},
        MalformedCase{"TapTexts", R"({"frame": 1, "tap": ["a", "b"]})", R"(event 0, field "tap" must be a number)"},
        MalformedCase{"DragNotAnObject", R"({"frame": 1, "drag": [1, 2]})", R"(event 0, field "drag" must be)"},
        MalformedCase{"DragWithoutDuration", R"({"frame": 1, "drag": {"from": [0, 0], "to": [1, 1]}})",
                      R"(event 0, field "drag.duration" is missing)"},
        MalformedCase{"UndefinedAxis", R"({"frame": 1, "axis": "Steer", "value": 1})",
                      R"(event 0, field "axis" "Steer" is no defined axis)"},
        MalformedCase{"AxisWithoutValue", R"({"frame": 1, "axis": "Horizontal"})",
                      R"(event 0, field "value" is missing)"},
        MalformedCase{"AccelerationTwoNumbers", R"({"frame": 1, "acceleration": [0, 1]})",
                      R"(event 0, field "acceleration" must be a list of 3 numbers)"},
        MalformedCase{"PauseNotAFlag", R"({"frame": 1, "pause": 1})",
                      R"(event 0, field "pause" must be true or false)"},
        MalformedCase{"TwoActions", R"({"frame": 1, "key": "W", "tap": [1, 1]})",
                      R"(event 0, field "tap" is given together with "key")"},
        MalformedCase{"NoAction", R"({"frame": 1, "hold": 1})", "event 0 does nothing"},
        MalformedCase{"NotAnObject", R"([1, 2])", "event 0 is not an object"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Two kinds of damage are told apart: an unknown key name is an error and drops its event, while a
// field the event does not use is a warning and the event plays without it. Space therefore goes
// down in frame 2 as if "hodl" were not there.
TEST_F(InputTest, TheRestOfADamagedScriptStillPlays) {
    engine::LogCapture log;
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 1, "key": "W"}, {"frame": 1, "key": "Nope"},
                                                {"frame": 2, "key": "Space", "hodl": 1}]})"));
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "event 1, field \"key\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "event 2, field \"hodl\" is not used by a \"key\" event"));
}

// A text that is refused as a whole, and a part of the message it must cause.
struct UnreadableCase {
    const char* name;
    const char* text;
    const char* message;
};

// Opens 100000 lists and closes none, so the reader has to stop at its nesting limit long before
// it meets the missing brackets. It is a named constant because the table below keeps only a
// pointer from c_str(), which needs a string that outlives the tests; it must also stand above
// that table, since globals in one source file are initialised in order.
const std::string kDeepScript = R"({"events": [{"at": 1, "key": )" + std::string(100000, '[') + "}]}";

class UnreadableScript : public InputTest, public ::testing::WithParamInterface<UnreadableCase> {};

// A good script is set first and must survive the refused one: its W still goes down in frame 2.
TEST_P(UnreadableScript, IsReportedAndKeepsTheEventsThatWait) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 2, "key": "W"}]})"));
    // Starts after the good script is set, so it captures only what the second call logs.
    engine::LogCapture log;
    EXPECT_FALSE(Input::SetScript(GetParam().text));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
    engine::Engine::RunFrames(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
}

// Here 1e400 is too large even for a double, so the whole text counts as invalid JSON, unlike a
// number that is merely out of range for its field. "[]" is valid JSON but has no "events" to
// find.
INSTANTIATE_TEST_SUITE_P(
    Input, UnreadableScript,
    ::testing::Values(UnreadableCase{"BadJson", R"({"events": [{"frame": 1,)", "not valid JSON"},
                      UnreadableCase{"Empty", "", "not valid JSON"},
                      UnreadableCase{"NoEvents", R"({"evnets": []})", R"(field "events" must be a list)"},
                      UnreadableCase{"EventsNotAList", R"({"events": {"frame": 1}})", R"(field "events" must be)"},
                      UnreadableCase{"NotAnObject", "[]", R"(field "events" must be a list)"},
                      UnreadableCase{"NumberOutOfRange", R"({"events": [{"at": 1e400, "key": "W"}]})",
                                     "not valid JSON"},
                      UnreadableCase{"NestedTooDeep", kDeepScript.c_str(), "values nest more than"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, LoadScriptReadsAFileAndReportsAMissingOne) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "input-script-test.json";
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before LoadScript opens it.
    std::ofstream(path) << R"({"events": [{"frame": 1, "key": "C"}]})";
    ASSERT_TRUE(Input::LoadScript(path.string()));
    engine::Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    // Removing the file turns the same path into the missing one for the second half.
    std::filesystem::remove(path);

    engine::LogCapture log;
    EXPECT_FALSE(Input::LoadScript(path.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string() + ": cannot be read"));
}

TEST_F(InputTest, PauseAndFocusEventsReachTheBehaviours) {
    // Frame 3 starts at 0.05 s, so the last two events fall in the frame after the first two. They
    // have to come due although the pause of frame 2 still stands.
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 2, "pause": true}, {"frame": 2, "focus": false},
                                                {"at": 0.05, "focus": true}, {"at": 0.05, "pause": false}]})"));
    engine::Engine::Frame();
    EXPECT_TRUE(probe->pauses.empty());
    engine::Engine::RunFrames(2);
    // One entry per change, in order, shows that each event reached the probe once.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->focuses, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, ScriptFinishesWithTheLastChangeOfItsLastEvent) {
    EXPECT_TRUE(Input::scriptFinished()) << "no script is a finished one";
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 2, "key": "Z", "hold": 0.04}]})"));
    EXPECT_FALSE(Input::scriptFinished());
    // The key goes down in frame 2 at 0.033 s and is due up at 0.073 s. Frame 5, at 0.083 s, is
    // the first to start after that, so the script is not finished while the key is still held.
    std::string finished = Trace(6, [] { return Input::scriptFinished() ? 'F' : '-'; });
    EXPECT_EQ(finished, "----FF") << "the release in frame 5 is the last change";
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
}

TEST_F(InputTest, ANewScriptReplacesWaitingEventsButLetsHeldKeysGo) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 1, "key": "W", "hold": 1}, {"frame": 3, "key": "S"}]})"));
    engine::Engine::Frame();
    // Frames in a script count from the start of the run, not from this call. One frame has
    // passed, so frame 3 is the second of the frames run below, index 1 in d.
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 3, "key": "D"}]})"));
    std::string s;
    std::string d;
    // The old W was pressed at 0.017 s for 1 s and is let go around frame 61; 100 more frames go
    // well past that.
    EachFrame(100, [&] {
        s += Input::GetKey(KeyCode::S) ? 'S' : '.';
        d += Input::GetKeyDown(KeyCode::D) ? 'D' : '.';
    });
    EXPECT_EQ(s.find('S'), std::string::npos);
    EXPECT_EQ(d.find('D'), 1u);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "the held key of the old script was let go";
    EXPECT_TRUE(Input::scriptFinished());
}

TEST_F(InputTest, EventsAreSeenInTheUpdateOfTheFrameTheyAreDue) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 3, "key": "Escape"}]})"));
    std::vector<int> frames;
    // The callback compares with the engine's own frame count, so a script's frame 3 and Time's
    // frame 3 are shown to be the same.
    EachFrame(5, [&] {
        if (Input::GetKeyDown(KeyCode::Escape)) {
            frames.push_back(engine::Time::frameCount());
        }
    });
    EXPECT_EQ(frames, (std::vector<int>{3}));
}

TEST_F(InputTest, ResetClearsTheDeviceAndTheScript) {
    ASSERT_TRUE(Input::SetScript(R"({"events": [{"frame": 2, "key": "W"}]})"));
    Input::PressKey(KeyCode::A);
    Input::BeginTouch(0, {1, 1});
    Input::SetAcceleration({1, 0, 0});
    // One frame makes the key and the touch take effect while the script's W, due in frame 2, is
    // still waiting; Reset then has both kinds of state to clear.
    engine::Engine::Frame();
    engine::Engine::Reset();
    engine::Engine::RunFrames(3);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
    // The tilt goes back to its resting value, a device lying face up, and not to zero.
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0, 0, -1));
    EXPECT_TRUE(Input::scriptFinished());
}

} // namespace
