/*
 * Gives each test a fresh engine and a folder of its own for scenes and resources, and clears both
 * away afterwards. A test writes its files through WriteFile or WriteScenes and moves time on with
 * Frames. A subclass with its own setup has to call this one first, because it resets the engine
 * and sets the resource root and the build list.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"

namespace testing_support {

// A fresh engine for each test, with its scenes and resources in a folder of the test's own.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The process number and the test name keep test processes that run side by side out of
        // each other's folder.
        folder_ =
            std::filesystem::temp_directory_path() / ("parkgame-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "scenes");
        std::filesystem::create_directories(folder_ / "resources");
        engine::Resources::SetRoot(folder_ / "resources");
        engine::SceneManager::SetBuildList({});
    }
    void TearDown() override {
        // The engine is reset first, so its objects are gone before the files they came from.
        engine::Engine::Reset();
        std::filesystem::remove_all(folder_);
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::path file = folder_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Writes data/scenes/<name>.json and puts the scenes in the build list in this order.
    void WriteScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string list;
        for (const auto& [name, text] : scenes) {
            WriteFile("scenes/" + name + ".json", text);
            // Cover and Garage become "Cover", "Garage" in the list, and a scene's position there
            // is its build index, counted from 0.
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
        }
        WriteFile("scenes/build.json", "{\"scenes\": [" + list + "]}");
        // The folder is set last, when the scene files and the build list are already on disk.
        engine::SceneManager::SetSceneFolder(folder_ / "scenes");
    }
    void Frames(int count) { engine::Engine::RunFrames(count); }

    std::filesystem::path folder_;
};

} // namespace testing_support
