/*
 * Checks that a template placed inside another file is built as a copy of its own, with the
 * placing file's changes laid over it. SetUp writes two levels of nesting: Stop holds an instance
 * of Bay, and the scenes under test hold instances of either. An inner path leads down through
 * those levels, one id per template, to the object an override or reference means. Marker notes in
 * Awake what it has been given, which shows that overrides are applied before objects wake.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

// Records in Awake what the data gave it, so a test sees whether overrides came first.
class Marker : public engine::Behaviour {
    ENGINE_COMPONENT(Marker, engine::Behaviour)
public:
    int count = 0;
    engine::Ref<engine::GameObject> other;
    // Awake overwrites this with count, which is 0 or more in these tests, so -1 means that Awake
    // has not run.
    int countInAwake = -1;
    bool activeInAwake = false;

    static void Describe(engine::TypeBuilder<Marker>& t) {
        t.field("count", &Marker::count).field("other", &Marker::other);
    }
    void Awake() override {
        countInAwake = count;
        activeInAwake = gameObject()->activeInHierarchy();
    }
};

class TemplateInstanceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A bay: a root with a sign below it that points back at the root.
        WriteFile("resources/Props/Bay.json", R"({"objects": [
            {"id": 1, "name": "Bay", "components": [{"type": "Marker", "fields": {"count": 1}}]},
            {"id": 2, "name": "Sign", "parent": 1, "transform": {"position": [0, 2, 0]},
             "components": [{"type": "Marker", "fields": {"count": 2, "other": {"ref": 1}}}]}]})");
        // A stop: a bay instance under a root, renamed and moved by the stop.
        WriteFile("resources/Props/Stop.json", R"({"objects": [
            {"id": 1, "name": "Stop"},
            {"id": 5, "template": "Props/Bay", "parent": 1, "name": "StopBay",
             "transform": {"position": [3, 0, 0]},
             "overrides": [{"inner": 2, "components": [{"type": "Marker", "fields": {"count": 20}}]}]}]})");
    }

    // The scene text must name its root object "Level", since the result is looked up by that
    // name. Null means that no such object came out of the load, and the fault cases rely on that.
    engine::GameObject* Load(const std::string& scene) {
        WriteScenes({{"Level", scene}});
        engine::SceneManager::LoadScene("Level");
        Frames(1);
        return engine::GameObject::Find("Level");
    }
};

TEST_F(TemplateInstanceTest, OverridesHoldBeforeAwakeAndReferencesReachInside) {
    // Inner [5, 2] goes to object 5 of Stop, which is the bay, then to object 2 of Bay, the sign;
    // [5, 1] ends at the bay's own root. Inner ids are read against the template they step into,
    // whereas the override's ref 3 is read against the level's own list and means Probe.
    engine::GameObject* level = Load(R"({"objects": [
        {"id": 1, "name": "Level"},
        {"id": 2, "template": "Props/Stop", "parent": 1, "name": "FirstStop", "tag": "MissionPoint",
         "transform": {"position": [10, 0, 0]},
         "overrides": [{"inner": [5, 2], "name": "FarSign", "active": false, "transform": {"position": [0, 5, 0]},
                        "components": [{"type": "Marker", "enabled": false, "fields": {"count": 7}}]},
                       {"inner": [5, 1], "components": [{"type": "Marker", "fields": {"other": {"ref": 3}}}]}]},
        {"id": 3, "name": "Probe", "parent": 1,
         "components": [{"type": "Marker", "fields": {"other": {"ref": 2, "inner": [5, 2]}}}]}]})");
    ASSERT_NE(level, nullptr);
    engine::GameObject* stop = engine::GameObject::Find("FirstStop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->tag(), "MissionPoint");
    EXPECT_EQ(stop->transform()->parent(), level->transform());
    EXPECT_FLOAT_EQ(stop->transform()->position().x, 10);

    engine::Transform* bay = stop->transform()->Find("StopBay");
    ASSERT_NE(bay, nullptr);
    // The stop at x 10 and the bay at local x 3 add up to 13, so an instance's position is
    // relative to its parent.
    EXPECT_FLOAT_EQ(bay->position().x, 13);
    engine::Transform* sign = bay->Find("FarSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(sign->localPosition().y, 5);
    // The sign's count is 2 in Bay, 20 in Stop and 7 in the level, and the outermost file decides.
    auto* signMarker = sign->GetComponent<Marker>();
    EXPECT_EQ(signMarker->count, 7) << "the level's override wins over the stop's";
    EXPECT_FALSE(signMarker->enabled());
    EXPECT_EQ(signMarker->other.get(), bay->gameObject()) << "a reference inside the template stays inside";

    auto* bayMarker = bay->GetComponent<Marker>();
    EXPECT_EQ(bayMarker->countInAwake, 1);
    EXPECT_EQ(bayMarker->other.get(), engine::GameObject::Find("Probe")) << "an override may name the level's object";
    EXPECT_EQ(engine::GameObject::Find("Probe")->GetComponent<Marker>()->other.get(), sign->gameObject());
}

// A and B come from one template, so an override written into the template instead of the copy
// would give B a count of 9 as well. The ref 1 in each sign must likewise lead to the root of its
// own instance, not to a shared one.
TEST_F(TemplateInstanceTest, OverridesAreSeenInAwakeAndEachInstanceIsItsOwnCopy) {
    Load(R"({"objects": [
        {"id": 1, "name": "Level"},
        {"id": 2, "template": "Props/Bay", "parent": 1, "name": "A",
         "overrides": [{"inner": 1, "components": [{"type": "Marker", "fields": {"count": 9}}]}]},
        {"id": 3, "template": "Props/Bay", "parent": 1, "name": "B"}]})");
    engine::GameObject* a = engine::GameObject::Find("A");
    engine::GameObject* b = engine::GameObject::Find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetComponent<Marker>()->countInAwake, 9);
    EXPECT_EQ(b->GetComponent<Marker>()->countInAwake, 1);
    EXPECT_EQ(a->transform()->Find("Sign")->GetComponent<Marker>()->other.get(), a);
    EXPECT_EQ(b->transform()->Find("Sign")->GetComponent<Marker>()->other.get(), b);
}

TEST_F(TemplateInstanceTest, AnInstanceMayStartInactiveAndWakesWhenShown) {
    Load(R"({"objects": [{"id": 1, "name": "Level"},
        {"id": 2, "template": "Props/Bay", "parent": 1, "name": "Hidden", "active": false}]})");
    engine::GameObject* hidden = engine::GameObject::Find("Level")->transform()->Find("Hidden")->gameObject();
    EXPECT_EQ(hidden->GetComponent<Marker>()->countInAwake, -1);
    // Activation wakes the object within the call, as no frame is run before the next check.
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<Marker>()->countInAwake, 1);
}

// Code instantiates Stop directly here, with no scene around it. The nested bay must still be
// built and Stop's override applied, giving 20 and not Bay's 2.
TEST_F(TemplateInstanceTest, ATemplateOfInstancesInstantiatesLikeAnyOther) {
    auto stop = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Props/Stop"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->name(), "Stop(Clone)");
    EXPECT_EQ(stop->transform()->Find("StopBay")->Find("Sign")->GetComponent<Marker>()->count, 20);
}

TEST_F(TemplateInstanceTest, EachFaultLoadsNothingAndSaysWhere) {
    WriteFile("resources/Props/Two.json", R"({"objects": [{"id": 1, "name": "X"}, {"id": 2, "name": "Y"}]})");
    WriteFile("resources/Loop/A.json", R"({"objects": [{"id": 1, "template": "Loop/B"}]})");
    WriteFile("resources/Loop/B.json", R"({"objects": [{"id": 1, "template": "Loop/A"}]})");
    struct Case {
        const char* name;
        const char* entry;
        const char* message;
    };
    // An entry is pasted in after the Level object, so its text may hold several objects, as the
    // one with a missing inner id does. Path [5, 9] fails at its second step because Bay has only
    // ids 1 and 2. Inner 1 of Stop is a bare object with no Marker to override.
    const std::vector<Case> cases = {
        {"missing template", R"({"id": 2, "template": "Props/Nothing"})",
         "template 'Props/Nothing': the template is missing"},
        {"two roots", R"({"id": 2, "template": "Props/Two"})", "exactly one root, this one has 2"},
        {"cycle", R"({"id": 2, "template": "Loop/A"})", "Loop/A -> Loop/B -> Loop/A"},
        {"override of a missing id", R"({"id": 2, "template": "Props/Stop", "overrides": [{"inner": [5, 9]}]})",
         "has no object at inner [5, 9]"},
        {"reference to a missing inner id", R"({"id": 2, "name": "P",
            "components": [{"type": "Marker", "fields": {"other": {"ref": 3, "inner": 4}}}]},
            {"id": 3, "template": "Props/Bay"})",
         "the template of object 3 has no object with id 4"},
        {"override of a missing component",
         R"({"id": 2, "template": "Props/Stop", "overrides": [{"inner": 1, "components": [{"type": "Marker"}]}]})",
         "has no component Marker"},
        {"parent not a number", R"({"id": 2, "template": "Props/Bay", "parent": "x"})",
         "field 'parent': expected a whole number"},
    };
    for (const Case& each : cases) {
        // The cases need the template files written above and in SetUp, so a reset may drop engine
        // state but not files.
        engine::Engine::Reset();
        engine::LogCapture log;
        engine::GameObject* level =
            Load(std::string(R"({"objects": [{"id": 1, "name": "Level"}, )") + each.entry + "]}");
        // The Level object has no fault of its own, so its absence shows that one bad entry stops
        // the whole scene.
        EXPECT_EQ(level, nullptr) << each.name;
        EXPECT_EQ(engine::GameObject::Find("Bay"), nullptr) << each.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, each.message)) << each.name;
        EXPECT_TRUE(log.Contains("scenes/Level.json")) << each.name << ": the file is named";
    }
}

// The instance is given no name, so it keeps that of the template's root, Bay. Unknown parts must
// not stop known ones from applying, so count still becomes 4. Components listed directly on an
// instance are passed over with a warning too, as changes to them go through overrides.
TEST_F(TemplateInstanceTest, UnknownComponentsAndFieldsOfOverridesAreSkipped) {
    engine::LogCapture log;
    Load(R"({"objects": [{"id": 1, "name": "Level"},
        {"id": 2, "template": "Props/Bay", "parent": 1, "components": [],
         "overrides": [{"inner": 2, "components": [{"type": "NoSuchThing"},
                                                   {"type": "Marker", "fields": {"colour": 1, "count": 4}}]}]}]})");
    engine::GameObject* bay = engine::GameObject::Find("Bay");
    ASSERT_NE(bay, nullptr);
    EXPECT_EQ(bay->transform()->Find("Sign")->GetComponent<Marker>()->count, 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown component type \"NoSuchThing\" skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown field 'colour' skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown field 'components' skipped"));
}

} // namespace
