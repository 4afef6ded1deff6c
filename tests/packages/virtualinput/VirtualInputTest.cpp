/*
 * Checks the virtual input layer that sits over the device's input. A registered virtual axis or
 * button hides the device control of the same name, and unregistering it uncovers the device
 * again. The tests set values through the static functions or through a held axis, run frames and
 * read them back. Button edges depend on the order of updates within a frame, so small behaviours
 * do the reading and the pressing there.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "packages/virtualinput/VirtualInput.h"
#include "tests/support/EngineFixture.h"

namespace {

using virtualinput::VirtualAxis;
using virtualinput::VirtualButton;
using virtualinput::VirtualInput;

// Runs a test's lambda from inside the frame loop, so that reads and presses happen at update time
// and not between frames.
class Step : public engine::Behaviour {
    ENGINE_COMPONENT(Step, engine::Behaviour)
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

using VirtualInputTest = testing_support::EngineFixture;

TEST_F(VirtualInputTest, AxisReadsWhatItWasLastSetToAndTheDeviceWhileNoneIsRegistered) {
    // A value other than zero tells the device's axis apart from a newly registered virtual one,
    // which reads 0.
    engine::Input::SetAxis("Horizontal", 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f) << "the device's axis";
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("LeftHorizontal"), 0.0f) << "a name the device does not define";

    std::shared_ptr<VirtualAxis> tilt = VirtualInput::FindOrRegisterAxis("Horizontal");
    EXPECT_EQ(VirtualInput::FindOrRegisterAxis("Horizontal"), tilt);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "a registered axis hides the device";

    struct Case {
        const char* name;
        std::function<void()> set;
        float expected;
    };
    // The cases share one axis and their order matters: the not-a-number case expects the -0.25
    // that the case before it left behind.
    const Case cases[] = {
        {"positive", [] { VirtualInput::SetAxisPositive("Horizontal"); }, 1},
        {"negative", [] { VirtualInput::SetAxisNegative("Horizontal"); }, -1},
        {"a value beyond 1, as a tilt gives", [] { VirtualInput::SetAxis("Horizontal", 1.6f); }, 1.6f},
        {"through the held axis", [&] { tilt->setValue(-0.25f); }, -0.25f},
        {"not a number keeps the value", [&] { tilt->setValue(std::nanf("")); }, -0.25f},
        {"zero", [] { VirtualInput::SetAxisZero("Horizontal"); }, 0},
    };
    for (const Case& test : cases) {
        test.set();
        // Several frames pass to show that a value holds without being set again.
        Frames(3);
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), test.expected) << test.name;
        EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), test.expected) << test.name;
    }

    VirtualInput::SetAxisPositive("LeftVertical");
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("LeftVertical"), 1.0f) << "setting a name registers it";

    VirtualInput::UnregisterAxis("Horizontal");
    // The held pointer outlives the registration, but a value set through it no longer reaches
    // readers: the axis reads the device's 0.5, not 1.
    tilt->setValue(1);
    EXPECT_FALSE(tilt->registered());
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f) << "the device again";
}

TEST_F(VirtualInputTest, ButtonDownAndUpHoldForTheWholeFrameAfterTheChange) {
    std::string seen;
    auto reader = engine::GameObject::Create("reader")->AddComponent<Step>();
    // Writes two characters a frame: the button's state, with D and U taking precedence over H,
    // then whether the axis of the same name reads 1.
    reader->onUpdate = [&] {
        const bool down = VirtualInput::GetButtonDown("Jump");
        const bool up = VirtualInput::GetButtonUp("Jump");
        seen += down ? 'D' : up ? 'U' : VirtualInput::GetButton("Jump") ? 'H' : '.';
        seen += VirtualInput::GetAxis("Jump") == 1 ? '1' : '0';
    };
    // Runs after the reader in each frame, as a pedal's pointer event may.
    auto pedal = engine::GameObject::Create("pedal")->AddComponent<Step>();
    pedal->onUpdate = [&] {
        const int frame = engine::Time::frameCount();
        // The reader has already run in frame 2, so it sees the press in frame 3 as D, then H in
        // frames 4 and 5. The release in frame 5 shows as U in frame 6. The doubled press must not
        // give a second D.
        if (frame == 2) {
            VirtualInput::SetButtonDown("Jump");
            VirtualInput::SetButtonDown("Jump");
        }
        if (frame == 5) {
            VirtualInput::SetButtonUp("Jump");
        }
    };
    Frames(7);
    EXPECT_EQ(seen, ".0.0D1H1H1U0.0");

    VirtualInput::UnregisterButton("Jump");
    engine::Input::PressKey(engine::KeyCode::Space);
    seen.clear();
    // The pedal still runs, but the frame count is past 5, so it does not register the button
    // again.
    Frames(2);
    EXPECT_EQ(seen, "D1H1") << "the device's Jump once no virtual button has the name";
}

TEST_F(VirtualInputTest, RegisteringNothingANamelessOrATakenNameIsRefusedAndResetForgetsAll) {
    engine::LogCapture log;
    auto first = std::make_shared<VirtualButton>("Jump");
    EXPECT_TRUE(VirtualInput::RegisterButton(first));
    EXPECT_FALSE(VirtualInput::RegisterButton(std::make_shared<VirtualButton>("Jump")));
    EXPECT_FALSE(VirtualInput::RegisterAxis(nullptr));
    EXPECT_FALSE(VirtualInput::RegisterAxis(std::make_shared<VirtualAxis>("")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a virtual button named \"Jump\" is already registered"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no virtual axis given"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a virtual axis needs a name"));
    EXPECT_EQ(VirtualInput::FindButton("Jump"), first);

    // The test's own pointer keeps the button object alive, so its registered state can still be
    // read after the registry is emptied.
    engine::Engine::Reset();
    EXPECT_FALSE(VirtualInput::ButtonExists("Jump"));
    EXPECT_FALSE(first->registered());
}

} // namespace
