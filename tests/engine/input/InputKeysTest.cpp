/*
 * Checks in which frames a key reads as pressed, held and released, for keys set by a script and
 * for direct calls. Trace runs a number of frames and gathers one letter from each, so a whole
 * timeline can be compared as one string: D for down, H for held, U for up and a dot for nothing.
 * The remaining tests step frame by frame and check anyKey and the errors logged for unknown keys,
 * names and mouse buttons.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Input;
using engine::KeyCode;

// One row of the table below; name becomes the last part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct KeyCase {
    const char* name;
    const char* script;
    KeyCode key;
    // One letter per frame from frame 1, as Update sees the key.
    const char* trace;
};
using testing_support::PrintTo;

class ScriptedKey : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScriptedKey, GoesDownIsHeldAndGoesUpInTheRightFrames) {
    const KeyCase& key = GetParam();
    ASSERT_TRUE(Input::SetScript(key.script));
    // The expected string's length sets how many frames are run, so trailing dots check that the
    // key stays up.
    const std::string trace = Trace(static_cast<int>(std::string(key.trace).size()), [&] {
        return KeyLetter(Input::GetKeyDown(key.key), Input::GetKey(key.key), Input::GetKeyUp(key.key));
    });
    EXPECT_EQ(trace, key.trace);
}

// Frames are 1/60 s long: frame n starts at n/60 s of real time.
INSTANTIATE_TEST_SUITE_P(
    Input, ScriptedKey,
    ::testing::Values(
        KeyCase{"PressWithoutHoldLastsOneFrame", R"({"events": [{"frame": 3, "key": "Escape"}]})", KeyCode::Escape,
                "..DU.."},
        KeyCase{"PressAtATime", R"({"events": [{"at": 0.05, "key": "Escape"}]})", KeyCode::Escape, "..DU.."},
        KeyCase{"HoldLastsItsSeconds", R"({"events": [{"at": 0.1, "key": "W", "hold": 0.05}]})", KeyCode::W,
                ".....DHHU.."},
        KeyCase{"HoldShorterThanAFrameStillLastsOneFrame", R"({"events": [{"frame": 1, "key": "W", "hold": 0.001}]})",
                KeyCode::W, "DU."},
        KeyCase{"SharedKeyIsLetGoByTheLastEvent",
                R"({"events": [{"frame": 2, "key": "W", "hold": 0.09}, {"frame": 4, "key": "W", "hold": 0.01}]})",
                KeyCode::W, ".DHHHHHU.."},
        KeyCase{"SecondPressOfTheSameFrameWaitsForTheNextRelease",
                R"({"events": [{"frame": 1, "key": "A"}, {"frame": 1, "key": "A"}]})", KeyCode::A, "DUDU."},
        KeyCase{"EventsOutOfOrderInTheFilePlayByTime",
                R"({"events": [{"at": 0.05, "key": "Space"}, {"at": 0, "key": "Space", "hold": 0.01}]})",
                KeyCode::Space, "DUDU."}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, PressAndReleaseBeforeOneFrameAreSeenInTwoFrames) {
    Input::PressKey(KeyCode::Q);
    Input::ReleaseKey(KeyCode::Q);
    EXPECT_FALSE(Input::GetKey(KeyCode::Q)) << "changes wait for the start of a frame";
    // The press takes the first frame and the release is put off to the second; applied together,
    // they would leave nothing to see.
    EXPECT_EQ(Trace(3, [] { return KeyLetter(Input::GetKeyDown("Q"), Input::GetKey("Q"), Input::GetKeyUp("Q")); }),
              "DU.");
}

TEST_F(InputTest, AnyKeyCountsKeysAndTouches) {
    Input::PressKey(KeyCode::V);
    engine::Engine::Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    engine::Engine::Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    Input::ReleaseKey(KeyCode::V);
    Input::BeginTouch(0, {10, 10});
    // V goes up in this same frame, so the down edge can only come from the touch.
    engine::Engine::Frame();
    EXPECT_TRUE(Input::anyKeyDown()) << "the touch presses mouse button 0";
}

TEST_F(InputTest, NamesThatMeanNothingAreLoggedAndReadAsNothing) {
    engine::LogCapture log;
    Input::PressKey(static_cast<KeyCode>(5));
    Input::PressKey(KeyCode::None);
    engine::Engine::Frame();
    // Key names are matched with their case: scripts use "Escape".
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(100000)));
    EXPECT_FALSE(Input::GetMouseButton(7));
    // Neither of the refused presses may leave a key down.
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "key 5 cannot be pressed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "key 0 cannot be pressed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"escape\" is no key name"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no mouse button 7"));
}

} // namespace
