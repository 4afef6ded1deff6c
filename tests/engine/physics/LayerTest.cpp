/*
 * These tests check how layers get names from the settings file, how masks are built from names,
 * and how layer pairs are kept from colliding. Each test first writes its settings file and only
 * then asks for layers, so the names are read from that test's data. Faults in the data show up as
 * logged errors caught by a LogCapture, while the valid entries still work. The last test drops a
 * box through real physics steps to show that an ignored pair has an effect.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::LayerMask;

class LayerTest : public physics_test::PhysicsFixture {
protected:
    // Every test calls this before its first layer lookup or scene load.
    void NameLayers(const std::string& settings) { WriteFile("resources/PhysicsLayers.json", settings); }
};

// Names a component reads as a mask.
class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe, engine::Behaviour)
public:
    LayerMask ground;
    static void Describe(engine::TypeBuilder<Probe>& t) { t.field("ground", &Probe::ground); }
};

TEST_F(LayerTest, BuiltInAndDataNamedLayers) {
    // Layers 8 and 9 are free and accepted. The other three entries are refused one by one: 0 is
    // built in, 40 lies outside the 32 bits of a mask, and the name for 10 already belongs to 8,
    // which leaves layer 10 with an empty name.
    NameLayers(R"({"layers": {"8": "Vehicle", "9": "Road", "0": "Floor", "40": "Far", "10": "Vehicle"}})");
    engine::LogCapture log;

    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Road");
    EXPECT_EQ(LayerMask::LayerToName(10), "");
    EXPECT_EQ(LayerMask::NameToLayer("Floor"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::GetMask("Vehicle", "Water"), (1 << 8) | (1 << 4));
    // An unknown name adds no bit, so the mask is still 256, and the miss is logged.
    EXPECT_EQ(LayerMask::GetMask("Vehicle", "Nothing"), 1 << 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layer 0 is built in"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'40' is no layer number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Vehicle' is already taken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No layer is named 'Nothing'"));
}

TEST_F(LayerTest, DamagedSettingsKeepTheBuiltInNames) {
    NameLayers("{ not json");
    engine::LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PhysicsLayers: not a JSON object"));
}

TEST_F(LayerTest, MasksInDataByNumberOrNames) {
    NameLayers(R"({"layers": {"8": "Vehicle"}})");
    WriteScenes({{"Main", R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "Probe", "fields": {"ground": ["Default", "Vehicle"]}}]},
        {"id": 2, "name": "B", "components": [{"type": "Probe", "fields": {"ground": 16}}]}]})"}});
    engine::SceneManager::LoadScene("Main");
    Frames(1);
    // The name list becomes bits 0 and 8, that is 1 + 256 = 257, while the plain number 16 on the
    // other object is taken as the mask itself.
    EXPECT_EQ(engine::GameObject::Find("A")->GetComponent<Probe>()->ground.value, 1 | (1 << 8));
    EXPECT_EQ(engine::GameObject::Find("B")->GetComponent<Probe>()->ground.value, 16);

    engine::LogCapture log;
    WriteScenes({{"Bad", R"({"objects": [
        {"id": 1, "name": "C", "components": [{"type": "Probe", "fields": {"ground": ["Nowhere"]}}]}]})"}});
    engine::SceneManager::LoadScene("Bad");
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no layer is named \"Nowhere\""));
}

TEST_F(LayerTest, IgnoredLayersPassThroughEachOther) {
    NameLayers(R"({"layers": {"8": "Vehicle", "9": "Ghost"}, "ignoreCollisions": [["Vehicle", "Ghost"]]})");
    Ground()->setLayer(9);
    engine::GameObject* crate = Box("Crate", {0, 2, 0});
    crate->setLayer(8);
    Body(crate);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 9));

    Frames(50);
    // A one-unit crate held up by the ground would rest with its centre at 0.5. Below -1 it has
    // passed right through the ground box, which spans y from -1 to 0.
    EXPECT_LT(crate->transform()->position().y, -1);

    engine::Physics::IgnoreLayerCollision(8, 9, false);
    // The crate is put back above the ground, since it has already fallen through. With the pair
    // colliding again it settles half its height above y = 0.
    crate->transform()->setPosition({0, 2, 0});
    Frames(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);

    // Ignoring a pair that already touches lets go of it at once.
    engine::Physics::IgnoreLayerCollision(8, 9);
    Frames(20);
    EXPECT_LT(crate->transform()->position().y, 0);
}

} // namespace
