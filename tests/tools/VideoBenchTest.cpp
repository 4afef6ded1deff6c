/*
 * Checks how the bench turns a folder into a list of videos, shows that list on buttons, steps
 * through playback speeds and reports its state. The fixture resets the engine, points the
 * application settings at a temporary folder and only then creates the bench, so its start-up runs
 * against those settings. Tests create files with Touch, call the bench directly or run frames,
 * and read back its public fields, the button labels and the captured log. Settings and
 * PromotCache are shared by the whole process, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/time/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/promo/PromotCache.h"
#include "src/tools/promotest/LogApplicationPath.h"
#include "src/tools/promotest/MedaiPlayerTestDemo.h"

namespace {

namespace fs = std::filesystem;
using parkgame::MedaiPlayerTestDemo;

// The video bench without a player, over a folder of the test's own.
class VideoBenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The process id and the test name together keep parallel runs, and tests within one run,
        // in separate folders.
        folder_ = fs::temp_directory_path() / ("parkgame-videobench-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an interrupted run under a reused process id would otherwise turn up in
        // the scans.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Has to be read before Configure replaces the settings, as TearDown restores this copy.
        saved_ = engine::Application::settings();
        engine::Application::Configure(
            engine::ApplicationSettings::ForFolders((folder_ / "data").string(), (folder_ / "state").string()));
        parkgame::PromotCache::Reset();
        bench = engine::GameObject::Create("Bench")->AddComponent<MedaiPlayerTestDemo>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Application::Configure(saved_);
        parkgame::PromotCache::Reset();
        fs::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the file is on disk when Touch
    // returns. One byte is enough, as the scan goes by name.
    void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
    // The text sits on a child object, where Label looks for it with GetComponentInChildren.
    engine::Ref<engine::Button> FileButton(int index) {
        auto object = engine::GameObject::Create("File" + std::to_string(index));
        engine::GameObject::Create("Label")->transform()->SetParent(object->transform());
        object->transform()->GetChild(0)->gameObject()->AddComponent<engine::Text>();
        return object->AddComponent<engine::Button>();
    }
    static std::string Label(const engine::Ref<engine::Button>& button) {
        return button->GetComponentInChildren<engine::Text>()->text();
    }

    fs::path folder_;
    engine::ApplicationSettings saved_;
    engine::Ref<MedaiPlayerTestDemo> bench;
};

TEST_F(VideoBenchTest, AScanListsVideoFilesByExtensionRelativeToTheFolder) {
    // B.MP4 counts although its case differs, and d.mp4.txt does not, since the last extension
    // decides. The directory sub.mp4 below must be skipped too.
    for (const char* name : {"a.mp4", "B.MP4", "noext", "c.txt", "d.mp4.txt"}) {
        Touch(name);
    }
    fs::create_directories(folder_ / "sub.mp4");
    engine::LogCapture log;
    bench->ScanVideoFile(folder_.string() + "/");
    std::vector<std::string> files = bench->videoFiles;
    // Directory order is unspecified, so a sorted copy is compared. Capitals come first in byte
    // order, which puts B.MP4 before a.mp4.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"B.MP4", "a.mp4"}));
    EXPECT_EQ(bench->videoFolder, folder_.string());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ScanVideoFile: 2 in Folder" + folder_.string() + "->"));

    bench->videoFormats = {"txt"};
    // Without an argument the scan reuses the stored folder, and its result replaces the old list
    // instead of adding to it.
    bench->ScanVideoFile();
    files = bench->videoFiles;
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"c.txt", "d.mp4.txt"}));

    // A folder that does not exist empties the list; the two text files found before must not
    // linger.
    bench->ScanVideoFile((folder_ / "missing").string());
    EXPECT_TRUE(bench->videoFiles.empty());
}

TEST_F(VideoBenchTest, ThreeButtonsAndOneFileShowItAndNullAndOnlyTheFirstPlays) {
    Touch("only.mp4");
    bench->buttons = {FileButton(0), FileButton(1), FileButton(2)};
    bench->AddButtonsLister();
    // Until a scan supplies names, a button shows its own index.
    EXPECT_EQ(Label(bench->buttons[2]), "2");
    bench->ScanVideoFile(folder_.string());
    EXPECT_EQ(Label(bench->buttons[0]), "only.mp4");
    EXPECT_EQ(Label(bench->buttons[1]), "Null");
    EXPECT_EQ(Label(bench->buttons[2]), "Null");

    // Opened after the scan, so that it holds only what the clicks log. Buttons 1 and 2 have no
    // file behind them and must load nothing.
    engine::LogCapture log;
    bench->buttons[1]->onClick.Invoke();
    bench->buttons[2]->onClick.Invoke();
    EXPECT_FALSE(log.Contains("LoadVideo:"));
    bench->buttons[0]->onClick.Invoke();
    EXPECT_TRUE(log.Contains("LoadVideo:" + folder_.string() + "/only.mp4 -> "));
    EXPECT_EQ(bench->currentVideoName, folder_.string() + "/only.mp4");
}

TEST_F(VideoBenchTest, NextSpeedCyclesTheListAndTakesItsFirstFromASpeedNotInIt) {
    // The first four cases go once round the cycle 0.5, 1, 2, 4; 3 is not in it and falls back to
    // 0.5. These values are exact in a float, so plain equality works.
    const std::pair<float, float> cases[] = {{1, 2}, {2, 4}, {4, 0.5f}, {0.5f, 1}, {3, 0.5f}};
    for (const auto& [from, to] : cases) {
        bench->currentSpeed = from;
        bench->NextSpeed();
        EXPECT_EQ(bench->currentSpeed, to) << from;
    }
    // With no speeds to choose from, the current one stays.
    bench->speedList.clear();
    bench->currentSpeed = 3;
    bench->NextSpeed();
    EXPECT_EQ(bench->currentSpeed, 3);
}

TEST_F(VideoBenchTest, WithoutAPlayerTheStateTextsShowNullAndNothingIsLoggedPerFrame) {
    bench->stateInfoText = engine::GameObject::Create("State")->AddComponent<engine::Text>();
    bench->infoText = engine::GameObject::Create("Mute")->AddComponent<engine::Text>();
    // The first frame does the start-up scan. The capture opens after it, so that it sees only the
    // later frames.
    engine::Engine::RunFrames(1);
    // The first scan is of the promotion cache, not of the default folder.
    EXPECT_EQ(bench->videoFolder + "/", parkgame::LogApplicationPath::CachesDir());
    engine::LogCapture log;
    engine::Engine::RunFrames(30);
    // The streamed message is evaluated only when the check fails, and then there is a first line
    // to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(bench->stateInfoText->text(), " null");
    EXPECT_EQ(bench->infoText->text(), " -> mute : null");
    bench->Play();
    bench->Pause();
    bench->NextSpeed();
    EXPECT_EQ(bench->currentSpeed, 2);

    // The same capture stays open, so 30 frames with an idle player must be as silent as those
    // without one. The speed of 2 chosen above shows in the text.
    bench->scrMedia = engine::GameObject::Create("Player")->AddComponent<engine::VideoPlayer>();
    engine::Engine::RunFrames(30);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(bench->stateInfoText->text(),
              " ->loop False ->Szie :( null) -> texture size  null ->Speed :2 ->Duration :(-1 /  null) \n->State "
              ":-> isPlaying False-> isPaused False-> isPrepared False");
    EXPECT_EQ(bench->infoText->text(), " -> mute :False");
}

} // namespace
