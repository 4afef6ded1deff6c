/*
 * Loads a template in which one object's component refers to another object through a getter and
 * setter instead of a plain field, and checks that the setter is given the living object.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

// A reference behind a setter, as components with effects on assignment have.
class ReferenceWatcher : public engine::Behaviour {
    ENGINE_COMPONENT(ReferenceWatcher, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> target() const { return target_; }
    void setTarget(engine::Ref<engine::GameObject> target) {
        target_ = target;
        // Notes the state of the reference at the moment of the call, so the test can tell that
        // the setter itself received a live object.
        lastSetAlive = static_cast<bool>(target);
    }
    bool lastSetAlive = false;

    static void Describe(engine::TypeBuilder<ReferenceWatcher>& t) {
        t.property("target", &ReferenceWatcher::target, &ReferenceWatcher::setTarget);
    }

private:
    engine::Ref<engine::GameObject> target_;
};

class PropertyReferenceTest : public testing_support::EngineFixture {};

// References resolve after every object of the file exists; a property must still receive them.
TEST_F(PropertyReferenceTest, AReferenceBehindASetterArrivesAfterTheFileIsBuilt) {
    // Object 1 refers to object 2, which is listed after it and is also its child, so the
    // reference points forward in the file.
    WriteFile("resources/Watching.json", R"({"objects": [
        {"id": 1, "name": "Eye", "components": [{"type": "ReferenceWatcher", "fields": {"target": {"ref": 2}}}]},
        {"id": 2, "name": "Seen", "parent": 1}]})");
    auto root = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Watching"));
    ASSERT_TRUE(root);
    auto* watcher = root->GetComponent<ReferenceWatcher>();
    ASSERT_NE(watcher->target(), nullptr);
    EXPECT_EQ(watcher->target()->name(), "Seen");
    EXPECT_TRUE(watcher->lastSetAlive);
}

} // namespace
