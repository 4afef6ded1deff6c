// Every file shipped in data/ is read here the way the game reads it; any error or warning in the log
// fails its case. A new scene, template or level is checked by adding the file, nothing more.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/log/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/ui/Font.h"
#include "engine/video/VideoPlayer.h"
#include "packages/ads/AdsScript.h"
#include "packages/gamedata/DataFile.h"
#include "tests/support/ShippedData.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path& kData = testing_support::kShippedData;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which CheckJson
// then fails as not being JSON.
std::string ReadText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Paths are relative to the data folder, because they serve as test parameters and names. They are
// sorted since a directory is walked in no fixed order.
std::vector<fs::path> ShippedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), kData));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The asset kind of a resource file that is not JSON, by its extension.
const std::map<std::string, const std::type_info*>& AssetKinds() {
    // The lookup is case-sensitive: ".PNG" would find nothing, and CheckAsset would pass over the
    // file. The type_info objects live as long as the program, so plain pointers to them are
    // enough.
    static const std::map<std::string, const std::type_info*> kinds = {
        {".png", &typeid(engine::Texture2D)},      {".jpg", &typeid(engine::Texture2D)},
        {".jpeg", &typeid(engine::Texture2D)},     {".wav", &typeid(engine::AudioClip)},
        {".anim", &typeid(engine::AnimationClip)}, {".controller", &typeid(engine::AnimatorController)},
        {".ttf", &typeid(engine::Font)},           {".otf", &typeid(engine::Font)},
    };
    return kinds;
}

// One test for each shipped file, with its relative path as the parameter. An ASSERT in a Check
// method leaves just that method; the test body still goes on to look through the log.
class ShippedDataTest : public ::testing::TestWithParam<fs::path> {
protected:
    void SetUp() override { testing_support::UseShippedData(); }
    void TearDown() override { engine::Engine::Reset(); }

    fs::path file() const { return kData / GetParam(); }
    // Compares the whole first part of the path: "input/drive.json" is under "input",
    // "inputs/drive.json" is not.
    bool Under(const char* folder) const { return *GetParam().begin() == folder; }

    // Reads the objects and builds them, references and assets included, below an inactive holder, so
    // that none of their components starts.
    void CheckDocument(const std::string& text) {
        auto document = engine::SceneDocument::Parse(text, GetParam().string());
        ASSERT_TRUE(document->valid());
        auto holder = engine::GameObject::Create("Checked");
        holder->SetActive(false);
        engine::SceneDocument::Placement placement;
        placement.parent = holder->transform();
        // Build must return something exactly when the document holds objects, so an empty
        // document is no failure but a build that yields nothing is.
        EXPECT_EQ(document->Build(placement).empty(), document->objectCount() == 0);
    }

    void CheckBuildList(const Json& json) {
        // The key is tested before it is read, because operator[] on a const JSON object requires
        // that the key exists.
        ASSERT_TRUE(json.contains("scenes") && json["scenes"].is_array());
        std::set<std::string> seen;
        for (const Json& name : json["scenes"]) {
            // Has to be fatal: get<std::string>() below throws on a value that is not a string.
            ASSERT_TRUE(name.is_string()) << name.dump();
            EXPECT_TRUE(seen.insert(name.get<std::string>()).second) << "listed twice: " << name;
            EXPECT_TRUE(fs::is_regular_file(kData / "scenes" / (name.get<std::string>() + ".json")))
                << "no scene file for " << name;
        }
        EXPECT_FALSE(seen.empty());
    }

    // One record with the schema key is enough to make the whole file a data file, whatever its
    // other records hold. An empty object is none.
    static bool IsDataFile(const Json& json) {
        return json.is_object() && std::any_of(json.begin(), json.end(), [](const Json& record) {
                   return record.is_object() && record.contains("_gdeSchema");
               });
    }

    void CheckJson(const std::string& text) {
        // With exceptions turned off the parser returns a discarded value for bad text, so the
        // failure is reported with a message.
        Json json = Json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "not JSON";
        // The order decides. The build list goes by its exact path, and any object with an
        // "objects" key is then built as a scene document, whatever folder it is in. JSON that
        // fits none of the branches is only required to parse.
        if (GetParam() == fs::path("scenes/build.json")) {
            CheckBuildList(json);
        } else if (json.is_object() && json.contains("objects")) {
            CheckDocument(text);
        } else if (Under("input")) {
            EXPECT_TRUE(engine::ReadInputScript(text, GetParam().string()));
        } else if (Under("ads")) {
            EXPECT_TRUE(ads::AdsScript::Parse(text, GetParam().string()));
        } else if (IsDataFile(json)) {
            EXPECT_TRUE(gamedata::ReadDataFile(text, GetParam().string()));
        } else if (GetParam() == fs::path("resources/PhysicsLayers.json")) {
            // The returned name is dropped; what counts is whether the call logs a warning or an
            // error.
            engine::LayerMask::LayerToName(0);
        }
    }

    void CheckAsset() {
        auto kind = AssetKinds().find(GetParam().extension().string());
        if (kind == AssetKinds().end()) {
            return;
        }
        // Resources are asked for by their path below resources/, without extension and with
        // forward slashes: "resources/Anim/walk.anim" becomes "Anim/walk".
        fs::path path = fs::relative(file(), kData / "resources").replace_extension();
        EXPECT_NE(engine::Resources::Load(*kind->second, path.generic_string()), nullptr);
    }

    static bool IsVideo(const fs::path& file) { return file.extension() == ".mp4" || file.extension() == ".webm"; }

    // A clip opens and shows its first picture; the one damaged on purpose is the video player's test.
    void CheckVideo() {
        if (GetParam().stem() == "damaged") {
            return;
        }
        auto* player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
        player->setUrl("file://" + file().string());
        player->Play();
        // A single frame has to be enough for the player to be prepared and to know its picture
        // size.
        engine::Engine::RunFrames(1);
        EXPECT_TRUE(player->isPrepared());
        EXPECT_GT(player->width(), 0);
    }
};

TEST_P(ShippedDataTest, ReadsWithoutAnErrorOrAWarning) {
    // Capturing starts before the file is read, so that messages from loading are caught too. JSON
    // and video files are checked in any folder, other kinds only under resources; a file outside
    // these groups passes unread.
    engine::LogCapture log;
    if (GetParam().extension() == ".json") {
        CheckJson(ReadText(file()));
    } else if (IsVideo(GetParam())) {
        CheckVideo();
    } else if (Under("resources")) {
        CheckAsset();
    }
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

// GoogleTest calls ShippedFiles() while it is being initialised, so a new file becomes a case at
// the next start without a rebuild.
INSTANTIATE_TEST_SUITE_P(Data, ShippedDataTest, ::testing::ValuesIn(ShippedFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             // Test names may hold only letters, digits and underscores:
                             // "scenes/CarDemo.json" becomes "scenes_CarDemo_json". They must also
                             // be unique, so two paths that differ only in punctuation, such as
                             // a-b.json and a_b.json, cannot both be shipped.
                             std::string name = info.param.generic_string();
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
