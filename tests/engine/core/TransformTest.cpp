/*
 * Checks rotation, parenting, sibling order and lookup through real objects made in the engine
 * fixture. Make builds a named object, optionally under a parent, and hands back its transform;
 * the tests then set one side of the state and read the other, such as Euler angles against axes
 * or world against local position. Refused parenting and inactive parents are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// Plain differences with no wrapping, so an angle read back as 359.9999 doesn't match an expected
// 0.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

class TransformTest : public testing_support::EngineFixture {
protected:
    // The result is a bare pointer that stays valid after the local handle goes out of scope,
    // because the handle doesn't own the object. Parenting with false keeps the local values as
    // they are.
    engine::Transform* Make(const char* name, engine::Transform* parent = nullptr) {
        auto object = engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent, false);
        }
        return object->transform();
    }
};

TEST_F(TransformTest, EulerAnglesReadBackBetweenZeroAnd360) {
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    // Angles come back in the range from 0 up to but not including 360: -90 reads as 270, 370 as
    // 10, and two full turns as 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{-90, 0, 0}, {270, 0, 0}},   {{0, 370, 0}, {0, 10, 0}},
        {{30, -45, 720}, {30, 315, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, -1}, {0, 0, 359}},
    };
    engine::Transform* transform = Make("T");
    for (const Case& each : cases) {
        transform->setLocalEulerAngles(each.set);
        ExpectNear(transform->localEulerAngles(), each.read, "euler");
    }
}

TEST_F(TransformTest, AxesFollowTheRotation) {
    engine::Transform* transform = Make("T");
    transform->setEulerAngles({0, 90, 0});
    ExpectNear(transform->forward(), {1, 0, 0}, "a quarter turn about y points forward along x");
    ExpectNear(transform->right(), {0, 0, -1}, "right");
    // The transform still sits at the origin, so the direction to the point is straight along -z.
    transform->LookAt(Vector3(0, 0, -5));
    ExpectNear(transform->forward(), {0, 0, -1}, "look-at");
    // Rotate adds to the current rotation, so the look-at must be cleared first for the roll to be
    // measured alone.
    transform->setRotation(engine::Rotation::identity());
    transform->Rotate({0, 0, 90});
    ExpectNear(transform->up(), {-1, 0, 0}, "a roll turns up towards -x");
}

TEST_F(TransformTest, HierarchyKeepsWorldOrLocalOnReparenting) {
    engine::Transform* parent = Make("Parent");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    engine::Transform* child = Make("Child");
    child->setPosition({10, 0, 2});

    child->SetParent(parent, true);
    ExpectNear(child->position(), {10, 0, 2}, "world kept");
    // The child is 2 along world z from the parent. After the quarter turn the parent's right axis
    // points along -z, so that is -2 on local x, and dividing by the scale of 2 gives -1.
    ExpectNear(child->localPosition(), {-1, 0, 0}, "local in the parent's rotated, scaled space");
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, 4, 5})), {3, 4, 5}, "round trip");

    child->SetParent(nullptr, false);
    ExpectNear(child->position(), {-1, 0, 0}, "local kept");

    child->SetParent(parent, false);
    // Local -1 times the scale of 2 along the turned right axis leads back to (10, 0, 2), where
    // the child began.
    ExpectNear(child->position(), parent->TransformPoint({-1, 0, 0}), "local kept under a parent");
}

// With A over B over C, putting A under C would close a loop, and a walk up to the root would
// never end. The call returns false, logs once per attempt and leaves the chain as it was.
TEST_F(TransformTest, CyclicOrSelfParentIsRefused) {
    engine::Transform* a = Make("A");
    engine::Transform* b = Make("B", a);
    engine::Transform* c = Make("C", b);
    engine::LogCapture log;
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(log.Count("can't be its own ancestor"), 2u);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
}

TEST_F(TransformTest, ChildrenBySiblingOrderAndPath) {
    engine::Transform* root = Make("Root");
    engine::Transform* first = Make("First", root);
    engine::Transform* second = Make("Second", root);
    engine::Transform* leaf = Make("Leaf", second);
    EXPECT_EQ(root->Find("Second/Leaf"), leaf);
    EXPECT_EQ(root->Find("Leaf"), nullptr) << "Find looks at direct children";
    // This lookup starts from the scene, so the path begins with the root's own name, whereas Find
    // on a transform starts below it.
    EXPECT_EQ(engine::GameObject::Find("Root/Second/Leaf").get(), leaf->gameObject());
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), second);
    // Moving Second to the front pushes First from index 0 to 1; the move back then swaps them
    // again.
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    first->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), first);
}

// Leaf is never switched off itself; it is hidden through its parent. The count of two also needs
// a scene that starts with no other transforms.
TEST_F(TransformTest, DeactivatedParentHidesChildrenFromFinds) {
    engine::Transform* root = Make("Root");
    Make("Leaf", root);
    root->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::GameObject::Find("Leaf"));
    EXPECT_EQ(engine::Objects::FindObjectsOfType<engine::Transform>(true).size(), 2u);
    EXPECT_TRUE(engine::Objects::FindObjectsOfType<engine::Transform>().empty());
}

} // namespace
