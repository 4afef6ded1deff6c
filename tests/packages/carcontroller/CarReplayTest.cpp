/*
 * Checks that the simulation is deterministic: the same scripted input, played twice from a fresh
 * engine, must give identical positions down to the last bit. Run adds the input component and a
 * loose crate, plays the script and samples the motion, and Restart rebuilds the world in between.
 * Since the two traces are compared as raw memory, anything that differs in the setup of the two
 * runs can fail the test.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/time/Engine.h"
#include "packages/carcontroller/PlayerCarInput.h"
#include "tests/packages/carcontroller/CarFixture.h"

namespace {

// Each event lasts from `at` to `at` + `hold`, so the bends overlap the throttle and the last
// event ends at 5.5 + 1.5 = 7.
constexpr const char* kScript = R"({"events": [
    {"at": 0.5, "axis": "Vertical", "value": 1, "hold": 4},
    {"at": 1.5, "axis": "Horizontal", "value": 0.7, "hold": 1.5},
    {"at": 3.5, "axis": "Horizontal", "value": -1, "hold": 1},
    {"at": 4.5, "key": "Space", "hold": 1},
    {"at": 5.5, "axis": "Vertical", "value": -1, "hold": 1.5}]})";

class CarReplayTest : public car_test::CarFixture {
protected:
    // The car's and a crate's positions and the car's rotation every tenth frame of a scripted drive.
    std::vector<float> Run() {
        // Without virtual controls registered, the player input reads the device: the script drives it.
        car->gameObject()->AddComponent<carcontroller::PlayerCarInput>();
        // The crate stands ahead of the car and is traced as well, so a collision that came out
        // differently would show up too.
        engine::GameObject* crate = engine::GameObject::Create("Crate").get();
        crate->transform()->setPosition({1, 0.5f, 12});
        crate->AddComponent<engine::BoxCollider>();
        crate->AddComponent<engine::Rigidbody>()->setMass(30);
        EXPECT_TRUE(engine::Input::SetScript(kScript));
        std::vector<float> trace;
        for (int frame = 0; frame < 480; ++frame) {
            Frames(1);
            // Frames 0, 10, up to 470 are kept: 48 samples of nine floats.
            if (frame % 10 != 0) {
                continue;
            }
            const engine::Vector3 where = car->transform()->position();
            const engine::Quaternion turn = car->transform()->rotation();
            const engine::Vector3 pushed = crate->transform()->position();
            // The order matters to the final check: counted from the end, the last sample's first
            // value, the car's x, is at size - 9 and its z at size - 7.
            trace.insert(trace.end(), {where.x, where.y, where.z, turn.x, turn.y, turn.z, turn.w, pushed.x, pushed.z});
        }
        return trace;
    }
    // Repeats the fixture's building order, ground before car, and renews both pointers, because
    // the reset leaves the old ones pointing to objects of the previous run.
    void Restart() {
        engine::Engine::Reset();
        BuildGround();
        car = BuildCar();
        body = car->rigidbody();
    }
};

TEST_F(CarReplayTest, SameScriptSamePositionsBitForBit) {
    const std::vector<float> first = Run();
    Restart();
    const std::vector<float> second = Run();

    ASSERT_EQ(first.size(), second.size());
    // A byte comparison is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but
    // differ here.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The drive went somewhere: forward, round the bends, braked and back.
    EXPECT_GT(std::fabs(first[first.size() - 9]) + std::fabs(first[first.size() - 7]), 5);
}

} // namespace
