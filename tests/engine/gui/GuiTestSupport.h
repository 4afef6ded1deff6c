#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineFixture.h"

// Runs the test's GUI code in OnGUI.
class GuiProbe : public engine::Behaviour {
    ENGINE_COMPONENT(GuiProbe, engine::Behaviour)
public:
    std::function<void()> onGui;
    void OnGUI() override {
        if (onGui) {
            onGui();
        }
    }
};

// Drives the pointer with one finger, in GUI coordinates (pixels from the top-left corner); each step is one
// frame.
class GuiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        probe = engine::GameObject::Create("gui")->AddComponent<GuiProbe>();
        Frames(1);
    }

    static engine::Vector2 OnScreen(engine::Vector2 gui) {
        return {gui.x, static_cast<float>(engine::Screen::height()) - gui.y};
    }
    void Press(engine::Vector2 at) {
        engine::Input::BeginTouch(0, OnScreen(at));
        Frames(1);
    }
    void Move(engine::Vector2 to) {
        engine::Input::MoveTouch(0, OnScreen(to));
        Frames(1);
    }
    void Release() {
        engine::Input::EndTouch(0);
        Frames(1);
    }
    // Presses at the first point, moves through the others, and releases at the last.
    void Gesture(const std::vector<engine::Vector2>& path) {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            Move(path[i]);
        }
        Release();
    }

    const engine::GuiDrawing* Drawn(engine::GuiDrawKind kind) const {
        for (const engine::GuiDrawing& drawing : engine::Gui::record()) {
            if (drawing.kind == kind) {
                return &drawing;
            }
        }
        return nullptr;
    }

    engine::Ref<GuiProbe> probe;
};
