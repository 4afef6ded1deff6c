/*
 * Loads three shipped scenes, runs them for a few seconds of engine time, two of them with an
 * input script, and checks what is left behind: pixels, positions, components, files and log
 * lines. The fixture's Play does the loading and running; the tests then look objects up by name
 * and read their components. Engine state is shared across the process, so the teardown resets it,
 * and the test that changes the application settings keeps a copy to put back. Log captures open
 * before Play, so lines written while a scene loads are checked too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "src/tools/compositor/CameraRotation.h"
#include "src/tools/compositor/InGameUsageExample.h"
#include "src/tools/editor/Gizmos.h"
#include "src/tools/scripts/DemoScript1.h"
#include "src/tools/selector/GameObjectSelector.h"
#include "src/tools/viewers/Screenshot.h"
#include "tests/support/ShippedData.h"

namespace {

namespace fs = std::filesystem;
const fs::path& kData = testing_support::kShippedData;
const fs::path kExpected = fs::path(PARK_SOURCE_DIR) / "tests" / "tools" / "expected";

// Binary mode keeps the image bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty string, so the failure shows up at the caller's image check.
std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Plays a shipped scene of data/ with its input script, as the headless runs do.
class DemoScenesTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::UseShippedData(); }
    void TearDown() override { engine::Engine::Reset(); }

    // The script is loaded before the scene, so its input is in place from the first frame. An
    // empty input name plays the scene without a script. The assertion leaves only this helper
    // when it fails; the calling test carries on.
    void Play(const std::string& scene, const std::string& input, float seconds) {
        if (!input.empty()) {
            ASSERT_TRUE(engine::Input::LoadScript((kData / "input" / input).string()));
        }
        engine::SceneManager::LoadScene(scene);
        engine::Engine::RunSeconds(seconds);
    }
};

TEST_F(DemoScenesTest, CompositeDemoTintsTheClickedRegionAndMovesTheCamera) {
    engine::LogCapture log;
    Play("CompositeDemo", "composite.json", 5);
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
    auto* example = engine::GameObject::Find("Demo")->GetComponent<parkgame::InGameUsageExample>();
    // A reference to the live output texture, read after the run has ended, so it shows the result
    // of the clicks in the script.
    const auto& diffuse = *example->DiffuseCompositeMap->OutputTexture;
    EXPECT_EQ(diffuse.GetPixel32(0, 0), (engine::Color32{255, 130, 130, 255}));
    EXPECT_EQ(diffuse.GetPixel32(31, 0), (engine::Color32{51, 51, 204, 255}));
    // The stored asset is checked apart from the output texture: after the run its first layer
    // must hold the multiplier 0.8, 0.2, 0.2.
    auto stored = engine::Resources::Load<parkgame::CompositeMap>("Composite/Diffuse");
    EXPECT_EQ(stored->Layers[0].Mul, engine::Color(0.8f, 0.2f, 0.2f, 1));

    // The 1 by 1 size is only a start. LoadImage has to replace it, or the comparison of all
    // pixels could not match a larger output.
    engine::Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(ReadBytes(kExpected / "CompositeDemoDiffuse.png")));
    EXPECT_EQ(diffuse.GetPixels32(), expected.GetPixels32());

    auto pivot = engine::GameObject::Find("Pivot");
    const auto* rotation = pivot->GetComponent<parkgame::CameraRotation>();
    EXPECT_NEAR(rotation->X, 20, 0.5f);
    EXPECT_GT(pivot->transform()->localScale().x, 1.0f);
}

TEST_F(DemoScenesTest, TestScriptsMoveTheirObjectsAndFindTheirComponents) {
    engine::LogCapture log;
    Play("TestScripts", "", 4);
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
    const engine::Vector3 cube = engine::GameObject::Find("MovingCube")->transform()->position();
    // The x tolerance leaves room for where the last frame falls, while z has to stay at zero
    // almost exactly.
    EXPECT_NEAR(cube.x, 2, 0.05f);
    EXPECT_NEAR(cube.z, 0, 1e-4f);
    auto* lookUps = engine::GameObject::Find("LookUps")->GetComponent<parkgame::DemoScript1>();
    // Stops the test here when nothing was found, since the next line goes through the reference.
    ASSERT_TRUE(lookUps->current);
    EXPECT_EQ(lookUps->current->gameObject()->name(), "Near");
    EXPECT_EQ(lookUps->list.size(), 2u);
    EXPECT_GT(engine::GameObject::Find("Pusher")->transform()->position().x, 30);
}

TEST_F(DemoScenesTest, AuthoringToolsRunFromTheCommandPanel) {
    // The process id keeps runs at the same time out of each other's folder, and clearing it first
    // keeps old files out of the count below.
    const fs::path shots = fs::temp_directory_path() / ("parkgame-authoring-" + std::to_string(::getpid()));
    fs::remove_all(shots);
    parkgame::Screenshot::SaveFileLocationHistroy(shots.string());
    const auto settings = engine::Application::settings();
    engine::Application::Configure(engine::ApplicationSettings::ForFolders(kData.string(), shots.string()));
    engine::LogCapture log;
    Play("AuthoringTools", "authoring.json", 5);

    auto* selector = engine::GameObject::Find("Tools")->GetComponent<parkgame::GameObjectSelector>();
    ASSERT_EQ(selector->results.size(), 1u);
    EXPECT_EQ(selector->results[0]->gameObject()->name(), "CrateA");
    EXPECT_TRUE(log.Contains("Editor: SelectorNameCondition.CullResultWithResearch on Tools"));

    EXPECT_FALSE(engine::GameObject::Find("Marker"));
    auto cone = engine::GameObject::Find("Cone(Clone)");
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->transform()->position(), engine::Vector3(3, 0, 0));

    auto grid = engine::GameObject::Find("Grid");
    // The two positions fit layers of 2 by 2 cells with a step of 2: index 3 is the last cell of
    // the lowest layer, and index 4 starts the next layer one unit up.
    EXPECT_EQ(grid->transform()->GetChild(3)->localPosition(), engine::Vector3(2, 0, 2));
    EXPECT_EQ(grid->transform()->GetChild(4)->localPosition(), engine::Vector3(0, 1, 0));

    auto snapper = engine::GameObject::Find("Snapper");
    EXPECT_EQ(snapper->transform()->localPosition(), engine::Vector3(1, 0, 3));
    EXPECT_NEAR(snapper->transform()->localEulerAngles().y, 90, 1e-3f);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PropsError name Conflict with element index 1 and 2"));
    EXPECT_FALSE(engine::GameObject::Find("RoadStart"));
    EXPECT_FALSE(engine::GameObject::Find("RoadEnd"));

    ASSERT_TRUE(fs::exists(shots));
    // Counts the folder's entries by walking to the end iterator; the run must leave exactly one.
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
    EXPECT_TRUE(engine::GameObject::Find("Yard"));

    const auto& marks = parkgame::Gizmos::record();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].center, engine::Vector3(0, 0.5f, 5));
    EXPECT_FLOAT_EQ(marks[0].radius, 0.1f);
    EXPECT_EQ(marks[0].color, engine::Color::red());
    for (const engine::LogLine& line : log.lines()) {
        // The name conflict is provoked by the scene and expected above, so it is the one message
        // of warning level or higher that may appear.
        EXPECT_TRUE(line.level < engine::LogLevel::Warning || line.text.find("name Conflict") != std::string::npos)
            << line.text;
    }
    fs::remove_all(shots);
    engine::Application::Configure(settings);
}

} // namespace
