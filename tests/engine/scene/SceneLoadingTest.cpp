/*
 * Checks how scene and template files become objects, what is reported when a file is faulty, and
 * how a background load moves from request to active scene. Tests write JSON to files, load them
 * by name or index, and give a requested scene load frames to finish before reading the results.
 * Holder offers the sorts of value a file can fill, from numbers to references and bound calls,
 * and Awaiter runs a load from inside a coroutine.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Coroutine.h"
#include "tests/support/EngineFixture.h"

namespace {

class Holder : public engine::Behaviour {
    ENGINE_COMPONENT(Holder, engine::Behaviour)
public:
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Holder> peer;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Event<> onFire;
    std::vector<std::string> heard;

    // The names given here are the keys the JSON uses under "fields", and "Hear" is what a bound
    // call gives as its op. The heard list is not described, so it is filled only by Hear.
    static void Describe(engine::TypeBuilder<Holder>& t) {
        t.field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("other", &Holder::other)
            .field("peer", &Holder::peer)
            .field("points", &Holder::points)
            .field("onFire", &Holder::onFire)
            .op("Hear", &Holder::Hear);
    }
    void Hear(std::string what) { heard.push_back(what); }
};

class SceneLoadingTest : public testing_support::EngineFixture {};

// Depth 3 gives [[[]]]. The brackets always match, so the text is well formed and only its depth
// can be refused.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Root refers to object 2 before the file lists it, and its second point refers to Root itself. A
// plain ref is enough for an object or its transform, while a reference to a Holder names the
// component too. Child starts inactive, so its fields, the references to it and the bound call are
// all tried on an inactive object.
const char* kTwoObjects = R"({"objects": [
    {"id": 1, "name": "Root", "tag": "Parent", "layer": 5,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
     "components": [{"type": "Holder", "fields": {"count": 4, "speed": 2.5, "label": "root",
        "other": {"ref": 2}, "peer": {"ref": 2, "component": "Holder"}, "points": [{"ref": 2}, {"ref": 1}],
        "onFire": {"calls": [{"target": {"ref": 2, "component": "Holder"}, "op": "Hear", "argument": "bang"}]}}}]},
    {"id": 2, "name": "Child", "parent": 1, "active": false,
     "components": [{"type": "Holder", "fields": {"label": "child"}}]}]})";

TEST_F(SceneLoadingTest, TemplateFieldsReferencesAndEvents) {
    WriteFile("resources/Things/Pair.json", kTwoObjects);
    auto tpl = engine::Resources::Load<engine::Template>("Things/Pair");
    ASSERT_TRUE(tpl);
    auto root = engine::Object::Instantiate(tpl);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Root(Clone)");
    EXPECT_EQ(root->tag(), "Parent");
    EXPECT_EQ(root->layer(), 5);
    auto* holder = root->GetComponent<Holder>();
    EXPECT_EQ(holder->count, 4);
    EXPECT_FLOAT_EQ(holder->speed, 2.5f);
    ASSERT_TRUE(holder->other);
    EXPECT_EQ(holder->other->name(), "Child");
    EXPECT_FALSE(holder->other->activeSelf());
    EXPECT_EQ(holder->peer->label, "child");
    ASSERT_EQ(holder->points.size(), 2u);
    EXPECT_EQ(holder->points[1].get(), root->transform());
    EXPECT_NEAR(root->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90, 1e-3);
    // An inactive receiver takes nothing by message, but a bound call reaches it directly.
    holder->onFire.Invoke();
    EXPECT_EQ(holder->peer->heard, std::vector<std::string>{"bang"});

    // Copies a living object this time, not a template. The second point named the original's own
    // transform, so in the copy it has to name the copy's; a reference carried over unchanged
    // would still lead back to root.
    auto copy = engine::Object::Instantiate(root.get());
    auto* copied = copy->GetComponent<Holder>();
    EXPECT_EQ(copy->name(), "Root(Clone)(Clone)");
    EXPECT_EQ(copied->count, 4);
    EXPECT_EQ(copied->other->transform()->parent(), copy->transform()) << "references inside the copy move with it";
    EXPECT_EQ(copied->points[1].get(), copy->transform());
}

// A fault in one entry drops all objects of the file, while an unknown component type or field is
// only skipped and the rest still loads. The loads column says which is expected, judged by
// whether an object named A can be found.
TEST_F(SceneLoadingTest, BadFilesAreReportedAndLoadNothingOfThemselves) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        bool loads;
    };
    // Some large numbers would look valid if they were cut to 32 bits: 4294967297 is 2^32 + 1 and
    // would become id 1, and layer 4294967301 would become 5. They must be refused, not wrapped.
    // The value 1e400 is too large for a double, and 1000000000000 for a 32-bit int.
    std::vector<Case> cases = {
        {"not JSON", "{\"objects\": [", "not valid JSON", false},
        {"no object list", R"({"things": []})", "expected {\"objects\"", false},
        {"missing id", R"({"objects": [{"name": "A"}]})", "field 'id'", false},
        {"duplicate id", R"({"objects": [{"id": 1}, {"id": 1}]})", "used twice", false},
        {"unknown parent", R"({"objects": [{"id": 1, "name": "A", "parent": 9}]})", "object 'A' (id 1): field 'parent'",
         false},
        {"bad field value",
         R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"count": "many"}}]}]})",
         "object 'A' (id 1): component Holder: field 'count': expected a number", false},
        {"dangling reference",
         R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"other": {"ref": 7}}}]}]})",
         "field 'other': no object has id 7", false},
        {"name not a string", R"({"objects": [{"id": 1, "name": 5}]})",
         "object #0 (id 1): field 'name': expected a string, got 5", false},
        {"number out of range", R"({"objects": [{"id": 1, "name": "A", "transform": {"position": [1e400, 0, 0]}}]})",
         "not valid JSON", false},
        {"nested 100 000 deep", R"({"objects": [{"id": 1, "name": "A", "tag": )" + Nested(100000) + "}]}",
         "values nest more than", false},
        {"a long bad value", R"({"objects": [{"id": 1, "name": "A", "tag": [")" + std::string(50000, 'x') + "\"]}]}",
         "field 'tag': expected a string, got [\"xxx", false},
        {"id beyond an int", R"({"objects": [{"id": 4294967297, "name": "A"}]})", "field 'id': expected a whole number",
         false},
        {"layer beyond an int", R"({"objects": [{"id": 1, "name": "A", "layer": 4294967301}]})",
         "field 'layer': a layer is between 0 and 31, got 4294967301", false},
        {"parent beyond an int", R"({"objects": [{"id": 1, "name": "A", "parent": 4294967297}]})",
         "object 'A' (id 1): field 'parent'", false},
        {"reference beyond an int",
         R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"other": {"ref": 4294967297}}}]}]})",
         "field 'other': expected {\"ref\": id}", false},
        {"whole number beyond the field",
         R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"count": 1000000000000}}]}]})",
         "field 'count': the number 1000000000000 is out of range", false},
        {"unknown component type skipped",
         R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "unknown component type 'NoSuchThing' skipped", true},
        {"unknown field skipped",
         R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"colour": 1}}]}]})",
         "unknown field 'colour' skipped", true},
    };
    for (const Case& each : cases) {
        // Resets first, so that an object A left by the previous case is not found in this one.
        // Capturing starts only after that, so the log holds the lines of this case's load.
        engine::Engine::Reset();
        WriteScenes({{"Broken", each.text}});
        engine::LogCapture log;
        engine::SceneManager::LoadScene("Broken");
        Frames(1);
        EXPECT_TRUE(log.Contains(each.message)) << each.name;
        EXPECT_TRUE(log.Contains("scenes/Broken.json")) << each.name << ": the file is named";
        EXPECT_EQ(engine::GameObject::Find("A") != nullptr, each.loads) << each.name;
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Broken") << each.name;
        // A message may quote the offending value but has to stay short: the tag with 50000
        // letters must be cut down to fit.
        for (const engine::LogLine& line : log.lines()) {
            EXPECT_LT(line.text.size(), 400u) << each.name << ": " << line.text.substr(0, 400);
        }
    }
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    WriteScenes({{"Start", R"({"objects": [{"id": 1, "name": "Old"}]})"},
                 {"Next", R"({"objects": [{"id": 1, "name": "New"}]})"}});
    engine::SceneManager::LoadScene("Start");
    Frames(1);
    auto operation = engine::SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(operation);
    // Has to come before the first frame runs, or the load could go on to activate Next without
    // waiting.
    operation->setAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(operation->progress());
    }
    // Progress may rise in steps of any size but must not fall back, and six frames are enough to
    // reach 0.9. There it waits, with the old scene still in place.
    EXPECT_GT(progress.front(), 0);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(engine::GameObject::Find("Old"));

    bool completed = false;
    // The listener writes to a local by reference. That holds because the operation completes in
    // the frame run below, before the test returns.
    operation->AddCompletedListener([&](engine::AsyncOperation&) { completed = true; });
    operation->setAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(engine::GameObject::Find("Old"));
    EXPECT_TRUE(engine::GameObject::Find("New"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
}

class Awaiter : public engine::Behaviour {
    ENGINE_COMPONENT(Awaiter, engine::Behaviour)
public:
    // Static, so the test can read it without going through an instance. It keeps its value
    // between uses, which is why the test clears it before starting the coroutine.
    static inline bool resumed = false;
    engine::Coroutine LoadAdditive() {
        auto operation = engine::SceneManager::LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
        // Suspends until the load has completed. The operation is a local of the coroutine, so it
        // is kept across the wait.
        co_await *operation;
        resumed = true;
    }
};

TEST_F(SceneLoadingTest, AdditiveLoadIsAwaitableAndKeepsTheActiveScene) {
    WriteScenes({{"Main", R"({"objects": [{"id": 1, "name": "Runner", "components": [{"type": "Awaiter"}]}]})"},
                 {"Extra", R"({"objects": [{"id": 1, "name": "Added"}]})"}});
    engine::SceneManager::LoadScene(0);
    Frames(1);
    Awaiter::resumed = false;
    auto* awaiter = engine::Objects::FindObjectOfType<Awaiter>();
    awaiter->StartCoroutine(awaiter->LoadAdditive());
    Frames(6);
    EXPECT_TRUE(Awaiter::resumed);
    EXPECT_TRUE(engine::GameObject::Find("Added"));
    EXPECT_TRUE(engine::GameObject::Find("Runner"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

TEST_F(SceneLoadingTest, UnknownScenesAreRefusedWithAnError) {
    engine::LogCapture log;
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // This test writes no scenes, so index 3 names nothing, just as "Nowhere" does. One refusal by
    // each route makes the count of two.
    engine::SceneManager::LoadScene(3);
    EXPECT_EQ(log.Count("couldn't be loaded"), 2u);
}

} // namespace
