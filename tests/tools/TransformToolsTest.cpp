/*
 * Checks the tools that snap, lay out, follow, align, copy and swap scene objects. The tests build
 * objects by hand, set a tool's public fields, and then either call its method or run frames for
 * the tools that act by themselves; the replacement test loads a written scene instead. Several
 * parents are offset or scaled on purpose, so that mixing up local and world values gives a wrong
 * number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/log/Debug.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Template.h"
#include "src/tools/transform/AnchorLocalPosition.h"
#include "src/tools/transform/GridSetPosition.h"
#include "src/tools/transform/PivotBottomOffset.h"
#include "src/tools/transform/Replace.h"
#include "src/tools/transform/RoadPoint.h"
#include "src/tools/transform/SceneObjectPrefabList.h"
#include "src/tools/transform/SceneObjectPrefabReplace.h"
#include "src/tools/transform/SnapTransformValue.h"
#include "src/tools/transform/TransformAdjust.h"
#include "src/tools/transform/TransformTrack.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;
using engine::Vector3;

// Meant for values that pass through rotation or scaling arithmetic, where exact equality is too
// strict. Each axis may be off by 0.0001.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformToolsTest : public testing_support::EngineFixture {
protected:
    static engine::Ref<engine::GameObject> Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto object = engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform(), false);
        }
        return object;
    }
};

TEST(SnapTransformValueTest, SnapsToTheNearestMultiple) {
    struct Case {
        float value, unit, expected;
    };
    // The value is divided by the unit, rounded and multiplied back: 0.76 / 0.5 is 1.52, which
    // rounds to 2 and gives 1.0. An exact half goes towards zero, so 0.75 gives 0.5 and -0.75
    // gives -0.5. A unit of 0 returns the value unchanged, and 359.8 becomes 360 without wrapping
    // to 0.
    const Case cases[] = {
        {0.75f, 0.5f, 0.5f}, {0.76f, 0.5f, 1.0f}, {-0.75f, 0.5f, -0.5f}, {-0.76f, 0.5f, -1.0f}, {7.3f, 0, 7.3f},
        {359.8f, 90, 360},   {3, -1, 3}};
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(SnapTransformValue::snapFloat(test.value, test.unit), test.expected) << test.value;
    }
    EXPECT_EQ(SnapTransformValue::snapVector3({0.76f, 7.3f, -0.76f}, {0.5f, 0, 0.5f}), Vector3(1, 7.3f, -1));
}

TEST_F(TransformToolsTest, SnapValueSnapsPositionRotationAndScale) {
    auto object = Make("Snapped");
    auto* snap = object->AddComponent<SnapTransformValue>();
    object->transform()->setLocalPosition({1.2f, 0.4f, -2.7f});
    object->transform()->setLocalEulerAngles({0, 80, 0});
    object->transform()->setLocalScale({1.26f, 1, 1});
    // A unit of 0 leaves its axis alone, so y keeps 0.4 while x goes from 1.2 to 1 and z from -2.7
    // to -3.
    snap->localPositionSnapUnit = {1, 0, 1};
    snap->localRotationSnapUnit = {0, 90, 0};
    // The x scale of 1.26 is 2.52 units, which rounds to 3 and gives 1.5; a scale of 1 is already
    // a multiple and stays.
    snap->localScaleSnapUnit = {0.5f, 0.5f, 0.5f};
    snap->SnapValue();
    ExpectNear(object->transform()->localPosition(), {1, 0.4f, -3});
    ExpectNear(object->transform()->localEulerAngles(), {0, 90, 0});
    ExpectNear(object->transform()->localScale(), {1.5f, 1, 1});
}

TEST_F(TransformToolsTest, GridLaysOutColumnsRowsAndLayersAndFollowsNewChildren) {
    auto grid = Make("Grid");
    auto* layout = grid->AddComponent<GridSetPosition>();
    for (int child = 0; child < 27; ++child) {
        Make("Item", grid);
    }
    layout->executeInEditModeFlag = true;
    Frames(1);
    // Without a target root there is nothing to sort, even though the component is enabled for
    // edit mode and has children of its own.
    EXPECT_FALSE(layout->CheckNeedSortPosition());
    layout->targetRoot = grid->transform();
    ASSERT_TRUE(layout->CheckNeedSortPosition());
    Frames(1);
    // The defaults give five columns 10 apart along x and five rows 10 apart along z, so a layer
    // holds 25 items. Index 24 is the last place of the first layer, and index 25 starts the next
    // at the same spot as index 0, because layers add no height here.
    const std::pair<int, Vector3> places[] = {{0, {0, 0, 0}},    {4, {40, 0, 0}}, {5, {0, 0, 10}},
                                              {24, {40, 0, 40}}, {25, {0, 0, 0}}, {26, {10, 0, 0}}};
    for (const auto& [index, place] : places) {
        EXPECT_EQ(grid->transform()->GetChild(index)->localPosition(), place) << index;
    }
    EXPECT_FALSE(layout->CheckNeedSortPosition());
    // A new child makes the layout due again without any call. It has index 27, which is column 2
    // of the second layer, hence x 20.
    auto extra = Make("Extra", grid);
    Frames(1);
    EXPECT_EQ(extra->transform()->localPosition(), Vector3(20, 0, 0));
}

TEST_F(TransformToolsTest, GridWithoutColumnsReportsOnceAndLaysOutNothing) {
    auto grid = Make("Grid");
    auto child = Make("Item", grid);
    child->transform()->setLocalPosition({3, 3, 3});
    auto* layout = grid->AddComponent<GridSetPosition>();
    layout->targetRoot = grid->transform();
    layout->executeInEditModeFlag = true;
    layout->columnCount = 0;
    engine::LogCapture log;
    // Several frames are run to show that the error is logged once and not per frame. A column
    // count of 0 cannot be divided by, so the child has to keep its place.
    Frames(3);
    EXPECT_EQ(log.Count("at least one column"), 1u);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(3, 3, 3));
}

TEST_F(TransformToolsTest, TrackCopiesMirrorsOrHoldsEachAxis) {
    auto target = Make("Target");
    target->transform()->setPosition({2, 3, 4});
    target->transform()->setEulerAngles({0, 30, 0});
    auto follower = Make("Follower");
    auto* track = follower->AddComponent<TransformTrack>();
    track->Reset();
    track->targetTrackPositionTransform = target->transform();
    // The flags work per axis: 1 copies the target's x of 2, 0 keeps the follower's own y, and -1
    // mirrors the z of 4 to -4.
    track->trackPositionFlag = {1, 0, -1};
    track->targetTrackRotationTransform = target->transform();
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(2, 0, -4));
    ExpectNear(follower->transform()->eulerAngles(), {0, 30, 0});
    ExpectNear(track->targetRotaitionValue, {0, 30, 0});

    track->targetTrackRotationTransform = nullptr;
    // With no transform to write the position to, the follower has to stay put although its target
    // moves on the next line.
    track->currentPositionTransform = nullptr;
    target->transform()->setPosition({9, 9, 9});
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(2, 0, -4));
}

TEST_F(TransformToolsTest, AdjustBySpacePropertyAndCalculation) {
    auto parent = Make("Parent");
    parent->transform()->setPosition({10, 0, 0});
    auto object = Make("Adjusted", parent);
    auto* adjust = object->AddComponent<TransformAdjust>();
    struct Case {
        TransformAdjustSpace space;
        TransformProperties property;
        TransformAdjustCalculation calculation;
        Vector3 value;
        Vector3 expectedLocalPosition, expectedScale;
    };
    // The object is turned 90 degrees about z, so its own up axis is the world's -x.
    const Case cases[] = {
        {TransformAdjustSpace::Local,
         TransformProperties::Position,
         TransformAdjustCalculation::Addition,
         {0, 1, 0},
         {0, 1, 0},
         {1, 1, 1}},
        {TransformAdjustSpace::Self,
         TransformProperties::Position,
         TransformAdjustCalculation::Addition,
         {0, 1, 0},
         {-1, 0, 0},
         {1, 1, 1}},
        {TransformAdjustSpace::World,
         TransformProperties::Position,
         TransformAdjustCalculation::Addition,
         {0, 1, 0},
         {0, 1, 0},
         {1, 1, 1}},
        {TransformAdjustSpace::World,
         TransformProperties::Scale,
         TransformAdjustCalculation::multiply,
         {2, 2, 2},
         {0, 0, 0},
         {2, 2, 2}},
        {TransformAdjustSpace::Self,
         TransformProperties::Scale,
         TransformAdjustCalculation::Addition,
         {1, 0, 0},
         {0, 0, 0},
         {2, 1, 1}},
        {TransformAdjustSpace::World,
         TransformProperties::Position,
         TransformAdjustCalculation::multiply,
         {0.5f, 1, 1},
         {-5, 0, 0},
         {1, 1, 1}},
    };
    // Adjustments build on the current values, so the object is put back before each row. In the
    // last row the parent's offset makes the world x 10; halved it is 5, which is -5 in local
    // terms. The Self row for scale adds straight to x, since scale is not turned by the object's
    // rotation.
    for (const Case& test : cases) {
        object->transform()->setLocalPosition({0, 0, 0});
        object->transform()->setLocalEulerAngles({0, 0, 90});
        object->transform()->setLocalScale({1, 1, 1});
        adjust->targetSpace = test.space;
        adjust->targetProperties = test.property;
        adjust->targetCaculation = test.calculation;
        adjust->adjustValue = test.value;
        adjust->Adjust();
        ExpectNear(object->transform()->localPosition(), test.expectedLocalPosition);
        ExpectNear(object->transform()->localScale(), test.expectedScale);
    }
    object->transform()->setLocalEulerAngles({0, 0, 0});
    adjust->targetSpace = TransformAdjustSpace::World;
    adjust->targetProperties = TransformProperties::Rotaition;
    adjust->targetCaculation = TransformAdjustCalculation::Addition;
    adjust->adjustValue = {0, 45, 0};
    adjust->Adjust();
    // CurrentValue reads through the chosen space and property, so here it returns the world
    // rotation and not the position.
    ExpectNear(adjust->CurrentValue(), {0, 45, 0});
}

TEST_F(TransformToolsTest, PivotOffsetStandsTheObjectOnTheGroundOrKeepsItsValuesWithoutAMesh) {
    auto object = Make("Model");
    object->transform()->setPosition({0, 5, 0});
    auto* pivot = object->AddComponent<PivotBottomOffset>();
    // A value that no calculation here would produce, so that finding it again proves the failed
    // call left it alone.
    pivot->offset = 7;
    engine::LogCapture log;
    pivot->CaculateOffset();
    EXPECT_EQ(pivot->offset, 7);
    EXPECT_EQ(pivot->lowest, 0);
    EXPECT_EQ(log.Count("no mesh vertices"), 1u);

    auto mesh = std::make_shared<engine::Mesh>();
    // The lowest y among the vertices is -2, and that is what the pivot is measured against.
    mesh->setVertices({{0, -2, 0}, {1, 1, 0}, {0, 3, 1}});
    object->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    pivot->CaculateOffset();
    EXPECT_EQ(pivot->lowest, -2);
    EXPECT_EQ(pivot->offset, 7);
    // The object is placed so that its lowest vertex rests at height 0: the pivot goes to 2,
    // whatever its earlier height of 5 was.
    pivot->SetGroudPosition();
    EXPECT_FLOAT_EQ(object->transform()->position().y, 2);
    // The test does not add this component itself; the pivot tool brings it along.
    ASSERT_NE(object->GetComponent<TransformAdjust>(), nullptr);
    // Moves by the lowest value of -2 from where the object stands, so the height goes from 2 to
    // 0.
    pivot->MoveLower();
    EXPECT_FLOAT_EQ(object->transform()->position().y, 0);
}

TEST_F(TransformToolsTest, AnchorMovesTheObjectAndKeepsItsChildren) {
    auto parent = Make("Parent");
    parent->transform()->setPosition({100, 0, 0});
    auto object = Make("Anchored", parent);
    object->transform()->setLocalPosition({10, 20, 30});
    auto child = Make("Child", object);
    child->transform()->setLocalPosition({1, 1, 1});
    auto* anchor = object->AddComponent<AnchorLocalPosition>();
    // Each axis of the local position is multiplied by the anchor: 10 * 0.5 is 5, 20 * 0 is 0 and
    // 30 * 1 is 30. The parent's 100 takes no part.
    anchor->anchorValue = {0.5f, 0, 1};
    anchor->SetToAnchorPositionWithoutChangeChildren();
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5, 0, 30));
    // The child's world position was 100 + 10 + 1 on x before the move and has to be the same
    // after it, so its local position is what changes.
    EXPECT_EQ(child->transform()->position(), Vector3(111, 21, 31));
}

TEST_F(TransformToolsTest, PrefabListSortsReportsConflictsAndGivesTheLastOfAName) {
    // The name is pasted into the JSON text as it stands, so it must not contain quotes or
    // backslashes.
    auto Named = [](const std::string& name) {
        auto document = engine::SceneDocument::Parse("{\"objects\": [{\"id\": 1, \"name\": \"" + name + "\"}]}", name);
        auto made = std::make_shared<engine::Template>(document);
        made->name = name;
        return made;
    };
    auto holder = Make("Props");
    auto* list = holder->AddComponent<SceneObjectPrefabList>();
    auto first = Named("Cone");
    auto second = Named("Cone");
    // Two entries share a name and one is null. Sorting drops the null and orders the rest as
    // Bench, Cone, Cone, Tree, so the conflict is reported for the sorted indices 1 and 2.
    list->prefabs = {Named("Tree"), nullptr, first, Named("Bench"), second};
    engine::LogCapture log;
    list->SortPrefabList();
    ASSERT_EQ(list->prefabs.size(), 4u);
    EXPECT_EQ(list->prefabs[0]->name, "Bench");
    EXPECT_EQ(list->prefabs[3]->name, "Tree");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PropsError name Conflict with element index 1 and 2"));
    // Of two equal names the later one is returned. This also needs the sort to keep equal names
    // in their original order.
    EXPECT_EQ(list->GetPrefab("Cone"), second);
    // The lookup respects case and gives null for an unknown name.
    EXPECT_EQ(list->GetPrefab("cone"), nullptr);
}

TEST_F(TransformToolsTest, CopyTransformInfoTakesPlaceAndParentAndKeepsItsScaleWhenAsked) {
    auto parent = Make("Parent");
    parent->transform()->setLocalScale({2, 2, 2});
    // This sibling puts the source at index 1, so that taking over its place differs from simply
    // becoming the first child.
    Make("First", parent);
    auto source = Make("Source", parent);
    source->transform()->setLocalPosition({1, 2, 3});
    source->transform()->setLocalScale({3, 3, 3});
    auto target = Make("Target");
    target->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    // With both flags set, the target keeps its own scale and name but still takes parent, sibling
    // place and position. The kept scale is the local one: it stays 0.5 under a parent scaled by
    // 2.
    SceneObjectPrefabReplace::CopyTransformInfo(source->transform(), target->transform(), true, true);
    EXPECT_EQ(target->transform()->parent(), parent->transform());
    EXPECT_EQ(target->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(target->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(target->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(target->name(), "Target");
    // With both flags off, the source's scale and name are copied as well.
    SceneObjectPrefabReplace::CopyTransformInfo(source->transform(), target->transform(), false, false);
    EXPECT_EQ(target->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(target->name(), "Source");
}

TEST_F(TransformToolsTest, ReplaceSwapsItsObjectForTheTemplateOnTheGround) {
    // The scene refers to this asset by name, so it is written before the scene is loaded.
    WriteFile("resources/Rock.json", R"({"objects": [{"id": 1, "name": "Rock"}]})");
    WriteScenes({{"Field", R"({"objects": [
        {"id": 1, "name": "Ground", "transform": {"position": [0, 2, 0]}},
        {"id": 2, "name": "Marker", "parent": 1, "transform": {"position": [5, 7, 1]},
         "components": [{"type": "Replace", "fields": {"replaceObj": {"asset": "Rock"}}}]},
        {"id": 3, "name": "Empty", "transform": {"position": [1, 4, 1]},
         "components": [{"type": "Replace"}]}]})"}});
    // Capture starts before loading so that messages from the scene's first frames are counted.
    // Both Replace components log one, including the one without a template.
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Field");
    Frames(2);
    EXPECT_EQ(log.Count("xdcfds"), 2u);
    EXPECT_FALSE(engine::GameObject::Find("Ground/Marker"));
    auto rock = engine::GameObject::Find("Ground/Rock(Clone)");
    // The new object stays under the marker's parent. It keeps the marker's x and z, but its world
    // height becomes 0, although its parent stands at height 2.
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->transform()->position(), Vector3(5, 0, 1));
    auto empty = engine::GameObject::Find("Empty");
    ASSERT_TRUE(empty);
    // Without a template to put in its place, the object is neither removed nor lowered to the
    // ground.
    EXPECT_EQ(empty->transform()->position(), Vector3(1, 4, 1));
}

TEST_F(TransformToolsTest, RoadPointsTakeTheFollowerOfAMarkerTheyTouchAndAllGoWhenTheSceneStarts) {
    auto first = Make("First");
    auto* start = first->AddComponent<RoadPoint>();
    auto second = Make("Second");
    auto* middle = second->AddComponent<RoadPoint>();
    auto* touched = second->AddComponent<engine::SphereCollider>();
    auto third = Make("Third");
    middle->next = third->AddComponent<RoadPoint>();
    // The callback is called directly, so no physics step is needed. The touched collider's object
    // has a road point, and its follower is taken over, which links the first point straight to
    // the third.
    start->OnTriggerEnter(touched);
    EXPECT_EQ(start->next, middle->next);
    // The frame destroys the three objects, so the raw component pointers must not be used after
    // it; the links are compared before, and only the Refs are tested afterwards.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
}

} // namespace
