#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/time/Engine.h"

// Reads the input from inside Update, where game code reads it, and records the application calls.
class InputProbe : public engine::Behaviour {
    ENGINE_COMPONENT(InputProbe, engine::Behaviour)
public:
    std::function<void()> onUpdate;
    std::vector<bool> pauses;
    std::vector<bool> focuses;

    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationFocus(bool focused) override { focuses.push_back(focused); }
};

// D: went down, H: held, U: went up, .: nothing.
inline char KeyLetter(bool down, bool held, bool up) {
    if (down) {
        return 'D';
    }
    if (up) {
        return 'U';
    }
    return held ? 'H' : '.';
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        probe = engine::GameObject::Create("probe")->AddComponent<InputProbe>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Runs frames and calls `read` from Update in each.
    void EachFrame(int frames, const std::function<void()>& read) {
        probe->onUpdate = read;
        engine::Engine::RunFrames(frames);
        probe->onUpdate = nullptr;
    }

    // One letter per frame, read in Update.
    std::string Trace(int frames, const std::function<char()>& read) {
        std::string trace;
        EachFrame(frames, [&] { trace += read(); });
        return trace;
    }

    engine::Ref<InputProbe> probe;
};
