/*
 * Steps scene changes, fades, the loading scene, time freezing and the splash screen through
 * counted frames, and checks which scene is active and which helper objects are left. The tests
 * write small scenes as JSON, load one and then start a change, so a scene's place in the list
 * matters where it is loaded by index. Durations are in seconds and a second is 60 frames, with a
 * few frames added as margin. Loops over cases that load scenes reset the engine in between, since
 * changers and fades keep static state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"
#include "src/shell/ChangeScene.h"
#include "src/shell/FadeEffect.h"
#include "src/shell/Loading.h"
#include "src/shell/SceneLoading.h"
#include "src/shell/SplashScreen.h"
#include "src/shell/TimeFreezer.h"
#include "src/shell/TimeManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;

// Kept outside the component so that it can still be read when the target has been destroyed. It
// is zeroed before each test and again for each fade case.
int messages = 0;

class Listener : public engine::Behaviour {
    ENGINE_COMPONENT(Listener, engine::Behaviour)
public:
    // The fade is given its callback as text, and this entry ties the name "AtBlack" to the
    // method. A target without such an entry gets the "has no operation AtBlack" warning instead.
    static void Describe(engine::TypeBuilder<Listener>& t) { t.op("AtBlack", &Listener::AtBlack); }
    void AtBlack() { ++messages; }
};

// Small scenes of the test's own, with the game's templates.
class SceneChangeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::UseMemory();
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
        messages = 0;
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }
    // Start is written first and made active, so a change that does nothing shows up as Start
    // still being active. The caller supplies the body of the Loading scene; the other two are
    // empty.
    void Scenes(const std::string& loading) {
        WriteScenes({{"Start", R"({"objects": []})"}, {"Loading", loading}, {"Target", R"({"objects": []})"}});
        engine::SceneManager::LoadScene("Start");
        Frames(1);
    }
};

TEST_F(SceneChangeTest, AChangerTemplateWithoutItsComponentIsReportedAndLoadsNothing) {
    Scenes(R"({"objects": []})");
    // Moves the resource root to the test's own folder, where the changer template is an object
    // with a name and no component.
    engine::Resources::SetRoot(folder_ / "resources");
    WriteFile("resources/changer.json", R"({"objects": [{"id": 1, "name": "changer"}]})");
    engine::LogCapture log;
    ChangeScene::StartChange("Target", 2);
    // Twice the half second in which a working change at this speed has loaded its scene, so a
    // late load would be seen as well.
    Frames(60);
    EXPECT_TRUE(log.Contains("ChangeScene: the template \"changer\" has no ChangeScene; Target is not loaded"));
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_FALSE(engine::GameObject::Find("changer"));
}

TEST_F(SceneChangeTest, ChangeSceneFadesLoadsAndRemovesItself) {
    Scenes(R"({"objects": []})");
    ChangeScene::StartChange("Target", 2);
    // Asked for while the first change is still under way, so it must be dropped: the scene
    // reached below is Target.
    ChangeScene::StartChange("Loading", 2);
    auto changer = engine::GameObject::Find("changer");
    ASSERT_TRUE(changer);
    // Speed 2 covers the screen in 1 / 2 = 0.5 s, which is 30 frames, plus one in which the load
    // shows.
    Frames(31);
    EXPECT_EQ(ActiveScene(), "Target") << "covered after half a second, and the first change wins";
    EXPECT_EQ(ChangeScene::lastSceneName, "Start");
    EXPECT_TRUE(changer) << "the changer carries the change";
    Frames(31);
    EXPECT_FALSE(changer) << "and removes itself when the fade back ends";
}

TEST_F(SceneChangeTest, FadeTellsItsTargetWithoutRequiringAReceiver) {
    Scenes(R"({"objects": []})");
    struct Case {
        const char* name;
        bool addListener;
        bool destroyTarget;
        int messages;
        bool warned;
    };
    const Case cases[] = {
        {"a target that answers", true, false, 1, false},
        {"a target without the operation", false, false, 0, true},
        {"a target gone before the black", true, true, 0, false},
    };
    for (const Case& each : cases) {
        messages = 0;
        auto target = engine::GameObject::Create("Target");
        if (each.addListener) {
            target->AddComponent<Listener>();
        }
        engine::LogCapture log;
        FadeEffect::DoFade(0.2f, target, "AtBlack", 0.1f);
        auto canvas = engine::GameObject::Find("FadeCanvas(Clone)");
        ASSERT_TRUE(canvas) << each.name;
        // A second request during a running fade has to be ignored; if it were accepted, the
        // answering target would be told twice and the count would be 2.
        FadeEffect::DoFade(0.2f, target, "AtBlack", 0.1f);
        if (each.destroyTarget) {
            // Destroyed after the fade has taken the target but before the black, so the fade must
            // notice at the moment of the call. It skips the message without a warning and still
            // finishes.
            engine::Object::Destroy(target);
        }
        Frames(40);
        EXPECT_EQ(messages, each.messages) << each.name;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "has no operation AtBlack"), each.warned) << each.name;
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << each.name;
        EXPECT_FALSE(canvas) << each.name << ": the fade removes itself";
        EXPECT_FALSE(FadeEffect::single) << each.name;
    }
}

TEST_F(SceneChangeTest, AFadingSceneChangeSurvivesEveryTweenBeingStopped) {
    Scenes(R"({"objects": []})");
    FadeEffect::DoChangeScene("Target", 0.3f, 0.1f);
    Frames(5);
    // Five frames are about 0.08 s of a 0.3 s fade, so the tweens are stopped well before black. A
    // fade that relied on them to finish would leave its single instance in place and block later
    // ones.
    tween::KillAll();
    ChangeScene::StartChange("Loading", 2);
    Frames(120);
    EXPECT_FALSE(FadeEffect::single) << "the fade ran to its end";
    EXPECT_EQ(FadeEffect::LastSceneName, "Start");
    // No frame runs before the check, so the new fade has to register itself within the call.
    FadeEffect::DoChangeScene("Target", 0.1f, 0);
    EXPECT_TRUE(FadeEffect::single) << "later fades are not refused";
}

TEST_F(SceneChangeTest, LoadingSceneTipsAndModes) {
    struct Case {
        const char* name;
        // Body of the Loading scene. The frame count beside it starts after the 31 frames that
        // lead into that scene.
        std::string loading;
        int framesToTarget;
    };
    // Starts inactive, so finding it active later shows that the loading scene switched it on. Its
    // id 2 is what the "ref" in the tips list points to.
    const std::string tip = R"({"id": 2, "name": "Tip", "active": false})";
    const Case cases[] = {
        {"no tips", R"({"objects": [{"id": 1, "name": "L", "components": [{"type": "Loading"}]}]})", 70},
        {"one tip",
         R"({"objects": [{"id": 1, "name": "L", "components": [{"type": "Loading", "fields": {"tips": [{"ref": 2}]}}]},)" +
             tip + "]}",
         70},
        {"timed with no time changes scene at once",
         R"({"objects": [{"id": 1, "name": "L", "components": [{"type": "Loading", "fields": {"isAsync": false}}]}]})",
         60},
    };
    for (const Case& each : cases) {
        engine::Engine::Reset();
        Scenes(each.loading);
        engine::LogCapture log;
        Loading::LoadScene("Target", "Loading");
        Frames(31);
        ASSERT_EQ(ActiveScene(), "Loading") << each.name;
        // Just one of the cases has a tip object; the others skip this check.
        if (auto tipObject = engine::GameObject::Find("Tip")) {
            EXPECT_TRUE(tipObject->activeSelf()) << each.name;
        }
        Frames(each.framesToTarget);
        EXPECT_EQ(ActiveScene(), "Target") << each.name;
        EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, "")) << each.name;
        EXPECT_FLOAT_EQ(TimeManager::scale(), 1) << each.name;
    }
}

TEST_F(SceneChangeTest, SwitcherLoadsBuildIndexZeroForAnEmptyName) {
    // First must stay at the head of the list, because an empty name falls back to build index 0.
    // The test starts from Second so that the switch can be seen.
    WriteScenes({{"First", R"({"objects": []})"},
                 {"Second", R"({"objects": [{"id": 1, "name": "S", "components": [{"type": "SceneLoading"}]}]})"}});
    engine::SceneManager::LoadScene("Second");
    Frames(1);
    engine::LogCapture log;
    engine::Objects::FindObjectOfType<SceneLoading>()->LoadScene("");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "First");
    // The expected text stops before the time value, which varies from run to run.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ApplicationLoadLevel -> index0 -> isAsyncFalse Time "));
}

TEST_F(SceneChangeTest, TimeFreezerKeywordsIgnoreCase) {
    WriteScenes({{"pause menu", R"({"objects": []})"}});
    engine::SceneManager::LoadScene(0);
    Frames(1);
    auto object = engine::GameObject::Create("Freezer");
    // Inactive while the component is added, so the keywords are in place before activation makes
    // it compare them with the scene name. "PAUSE" then matches "pause menu" as a part of the
    // name, whatever the case.
    object->SetActive(false);
    auto* freezer = object->AddComponent<TimeFreezer>();
    freezer->freezeTimeSceneKeywords = {"PAUSE"};
    object->SetActive(true);
    Frames(1);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    object->SetActive(false);
    Frames(1);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    freezer->freezeTimeSceneKeywords = {"garage"};
    // Asked directly while the object is inactive: the answer depends on the keywords and the
    // active scene, and the time scale is not involved.
    EXPECT_FALSE(freezer->CheckSceneKeywords());
    freezer->freezeTimeSceneKeywords = {""};
    EXPECT_TRUE(freezer->CheckSceneKeywords()) << "an empty keyword matches every scene";
}

// The splash screen's logos, with plain coloured images in place of the game's sprites.
class SplashTest : public SceneChangeTest {
protected:
    // Builds a scene with the given number of equal logo entries, joined by commas from the second
    // one on, and returns its splash screen. The Logo object is an inactive model that gets cloned
    // for the logos shown. Next comes second in the list, as the scene to go on to.
    SplashScreen* Splash(int logos, float hideDuration) {
        std::string anims;
        for (int i = 0; i < logos; ++i) {
            anims += std::string(i ? "," : "") + R"({"showDuration": 0.5, "keepDuration": 0.5, "hideDuration": )" +
                     std::to_string(hideDuration) + "}";
        }
        WriteScenes({{"Splash", R"({"objects": [
            {"id": 1, "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]},
            {"id": 2, "name": "Logo", "parent": 1, "active": false, "rect": {}, "components": [{"type": "Image"}]},
            {"id": 3, "name": "Splash", "components": [{"type": "SplashScreen", "fields": {
                "splashImage": {"ref": 2, "component": "Image"}, "splashAnims": [)" +
                                    anims + "]}}]}]}"},
                     {"Next", R"({"objects": []})"}});
        engine::SceneManager::LoadScene(0);
        // Loaded in the first frame, started in the second.
        Frames(2);
        return engine::Objects::FindObjectOfType<SplashScreen>();
    }
    // Collects the clones by name, which leaves the inactive model out. The caller reads the
    // result by index, as the order in which the logos were shown.
    std::vector<engine::Image*> Logos() {
        std::vector<engine::Image*> logos;
        for (engine::Image* image : engine::Objects::FindObjectsOfType<engine::Image>()) {
            if (image->gameObject()->name() == "Logo(Clone)") {
                logos.push_back(image);
            }
        }
        return logos;
    }
};

TEST_F(SplashTest, OneLogoLoadsAfterASecondAndTwoAfterATenth) {
    struct Case {
        int logos;
        int framesBeforeLoad;
    };
    for (const Case& each : {Case{1, 60}, Case{2, 6}}) {
        engine::Engine::Reset();
        SplashScreen* splash = Splash(each.logos, 0.5f);
        int frames = 0;
        // Counts frames until the splash screen begins its load. If that never happens the loop
        // ends at 100, which is far enough from 60 and 6 to fail the check.
        while (!splash->async && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, each.framesBeforeLoad, 1) << each.logos << " logo(s)";
    }
}

TEST_F(SplashTest, TheLastLogoStaysAndNoneFadesWithoutAHideTime) {
    // Three logos of 0.5 s shown and 0.5 s kept, the first two hidden over 0.5 s: all shown by 3.5 s.
    Splash(3, 0.5f);
    // 3.5 s are 210 frames, so 18 are left over: time enough for the third logo to be fully shown,
    // and for a wrong fade of it to begin.
    Frames(228);
    std::vector<engine::Image*> shown = Logos();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown[0]->color.a, 0);
    EXPECT_FLOAT_EQ(shown[1]->color.a, 0);
    EXPECT_FLOAT_EQ(shown[2]->color.a, 1) << "the last logo is never faded out";

    engine::Engine::Reset();
    Splash(2, 0);
    // With no hide time the second logo is fully shown after 0.5 + 0.5 + 0.5 = 1.5 s, or 90
    // frames, and the first must still be opaque beneath it.
    Frames(114);
    for (engine::Image* logo : Logos()) {
        EXPECT_FLOAT_EQ(logo->color.a, 1);
    }
}

TEST_F(SplashTest, FirstStartIsMarkedAndTheMoreGamesSwitchDropped) {
    engine::Ref<SplashScreen> splash = Splash(1, 0.5f);
    EXPECT_FALSE(splash->showPromotMoreGameList);
    EXPECT_FALSE(splash->hasStartUpBefore());
    // Runs past the 60 frames after which a single logo starts the load, by which time the mark
    // must be stored.
    Frames(70);
    EXPECT_EQ(engine::Prefs::GetInt("hasStartUpBefore"), 1);

    // The preferences are deliberately not started afresh here: the mark has to survive the reset
    // for the next splash screen to count as a second start.
    engine::Engine::Reset();
    splash = Splash(1, 0.5f);
    EXPECT_TRUE(splash->showPromotMoreGameList) << "from the second start on it is offered";
}

} // namespace
