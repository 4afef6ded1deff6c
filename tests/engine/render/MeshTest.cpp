/*
 * Tests meshes and the boxes around them: the built-in shapes, the rules a mesh enforces on its
 * data, loading from JSON, and the world bounds that renderers derive. A mesh refuses a change
 * that would leave its lists at odds, logs it and keeps its former state; the loader reports
 * damaged files in the same spirit and gives null. Loaded meshes are shared between users, so
 * tests that alter one work on a copy.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/log/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Bounds;
using engine::Mesh;
using engine::Vector3;

class MeshTest : public testing_support::EngineFixture {};

// Compares each axis within 1e-5, because normals and rotated sizes are not exact in floats.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(MeshTest, BuiltInMeshesFaceOutwards) {
    struct Case {
        const char* name;
        int vertices;
        Vector3 size;
    };
    // The cube has 6 faces of 4 corners each, 24 vertices and not 8, so that every face can have
    // its own normals.
    const Case cases[] = {{"Quad", 4, {1, 1, 0}}, {"Plane", 4, {10, 0, 10}}, {"Cube", 24, {1, 1, 1}}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto mesh = engine::Resources::Load<Mesh>(each.name);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->name, each.name);
        EXPECT_EQ(mesh->vertexCount(), each.vertices);
        ExpectNear(mesh->bounds().size(), each.size);
        // The stored normals agree with the winding of the triangles.
        Mesh recalculated(*mesh);
        // The work is done on a copy, since the loaded mesh is the shared one.
        recalculated.RecalculateNormals();
        for (int i = 0; i < mesh->vertexCount(); ++i) {
            ExpectNear(recalculated.normals()[i], mesh->normals()[i]);
        }
    }
    ExpectNear(engine::Resources::Load<Mesh>("Quad")->normals()[0], {0, 0, -1});
}

TEST_F(MeshTest, ChangesThatBreakTheMeshAreRefused) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.setTriangles({0, 3, 1});
    engine::LogCapture log;
    // The triangle in use refers to vertex 3, so cutting the list to two vertices would leave it
    // pointing past the end.
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}});
    // The next changes break one rule each: two indices make no triangle, index 4 is past the last
    // vertex 3, one texture coordinate cannot serve four vertices, and sub-mesh 1 does not exist
    // while the count is 1.
    mesh.setTriangles({0, 1});
    mesh.setTriangles({0, 1, 4});
    mesh.setUv({{0, 0}});
    mesh.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(log.Count("is refused"), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sub-mesh 1"));
    // Nothing of the refused changes may remain, not even in part.
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 1}));
    EXPECT_TRUE(mesh.uv().empty());

    mesh.setSubMeshCount(2);
    mesh.SetTriangles({0, 2, 3}, 1);
    // The whole list is the sub-meshes' lists joined in order.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 1, 0, 2, 3}));
    // Bounds takes the centre and the full size, not the half size: corners from 0 to 1 give
    // centre 0.5 and size 1.
    EXPECT_EQ(mesh.bounds(), Bounds({0.5f, 0.5f, 0}, {1, 1, 0}));
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    // Clear also takes the sub-mesh count from 2 back to 1.
    EXPECT_EQ(mesh.subMeshCount(), 1);
    mesh.setVertices({{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(mesh.bounds(), Bounds({1, 0, 0}, {2, 0, 0}));
}

TEST_F(MeshTest, MeshFileWithSubMeshesLoads) {
    // The file gives no normals, so the loader works them out. For triangle 0, 3, 1 the cross
    // product of (1, 1, 0) and (1, 0, 0) is (0, 0, -1), the value expected below.
    WriteFile("resources/Models/Sign.json", R"({
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0]],
        "uv": [[0, 0], [1, 0], [0, 1], [1, 1]],
        "colors": [[1, 0, 0], [1, 0, 0], [1, 0, 0], [1, 0, 0, 0.5]],
        "subMeshes": [[0, 3, 1], [3, 0, 2]]})");
    auto mesh = engine::Resources::Load<Mesh>("Models/Sign");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(mesh->colors()[3], engine::Color(1, 0, 0, 0.5f));
    ASSERT_EQ(mesh->normals().size(), 4u);
    ExpectNear(mesh->normals()[0], {0, 0, -1});
}

TEST_F(MeshTest, DamagedMeshFilesAreReportedAndSkipped) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // Each file breaks a single rule. In "IndexOutside" the last valid index is 2. In "Both" the
    // two lists are empty, so it is their presence together that is refused and not their content.
    const Case cases[] = {
        {"NotJson", R"({"vertices": [[0, 0, 0]])", "not JSON"},
        {"NoVertices", R"({"triangles": [0, 1, 2]})", "needs its vertices"},
        {"BadVertex", R"({"vertices": [[0, 0]]})", "field vertices[0]"},
        {"IndexOutside", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]})",
         "outside the 3 vertices"},
        {"PartTriangle", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]})",
         "no whole number of triangles"},
        {"ShortUv", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "uv": [[0, 0]]})",
         "1 texture coordinates for 3 vertices"},
        {"Both", R"({"vertices": [[0, 0, 0]], "triangles": [], "subMeshes": []})", "either triangles or"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        WriteFile(std::string("resources/Broken/") + each.name + ".json", each.text);
        // The capture is made anew in each round, before the load, so it holds the messages of
        // this file alone.
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::Load<Mesh>(std::string("Broken/") + each.name), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, each.reason));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(each.name) + ".json"));
    }
}

TEST_F(MeshTest, FilterCopiesOnlyWhenAskedForItsOwnMesh) {
    auto cube = engine::Resources::Load<Mesh>("Cube");
    auto object = engine::GameObject::Create("Box");
    auto* filter = object->AddComponent<engine::MeshFilter>();
    filter->setSharedMesh(cube);
    // As with a renderer's material, the first call copies the shared mesh and later calls return
    // that copy, so clearing it leaves the cube with its 24 vertices.
    auto own = filter->mesh();
    EXPECT_NE(own, cube);
    EXPECT_EQ(filter->mesh(), own);
    own->Clear();
    EXPECT_EQ(cube->vertexCount(), 24);
    // A filter without a shared mesh gives a new empty mesh to fill, not null.
    auto empty = engine::GameObject::Create("Strip")->AddComponent<engine::MeshFilter>()->mesh();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->vertexCount(), 0);
}

TEST_F(MeshTest, RendererBoundsAreInWorldSpace) {
    WriteFile("resources/Things/Crate.json", R"({"objects": [{"id": 1, "name": "Crate",
        "transform": {"position": [10, 0, 0], "rotation": [0, 45, 0], "scale": [2, 1, 2]},
        "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Cube"}}},
                       {"type": "MeshRenderer", "enabled": false}]}]})");
    auto crate = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Things/Crate"));
    ASSERT_TRUE(crate);
    auto* renderer = crate->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->enabled());
    // The bounds are worked out although the renderer is disabled.
    Bounds box = renderer->bounds();
    ExpectNear(box.center, {10, 0, 0});
    // A 2 x 2 square turned 45 degrees reaches the square root of two each way.
    ExpectNear(box.extents, {std::sqrt(2.0f), 0.5f, std::sqrt(2.0f)});
    // An instance made from a live object takes over the disabled state of its components.
    EXPECT_FALSE(engine::Object::Instantiate(crate.get())->GetComponent<engine::MeshRenderer>()->enabled());

    // 200 x 100 pixels at 100 pixels a unit make 2 x 1 units. The pivot is the lower left corner,
    // so the sprite covers x from 0 to 2; flipping mirrors it about the pivot to -2 to 0, hence
    // the centre at x = -1.
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(200, 100), engine::Rect(0, 0, 200, 100),
                                         {0, 0}, 100);
    auto* spriteRenderer = engine::GameObject::Create("Sign")->AddComponent<engine::SpriteRenderer>();
    spriteRenderer->sprite = sprite;
    spriteRenderer->flipX = true;
    EXPECT_EQ(spriteRenderer->bounds(), Bounds({-1, 0.5f, 0}, {2, 1, 0}));

    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {4, 0, 0}});
    line->startWidth = 0.5f;
    line->endWidth = 0.2f;
    // The larger of the two widths counts for the whole line. Half of 0.5 is added on each side,
    // so the length of 4 becomes 4.5, and y and z get 0.5.
    EXPECT_EQ(line->bounds(), Bounds({2, 0, 0}, {4.5f, 0.5f, 0.5f}));
}

TEST(BoundsTest, ContainsIntersectsAndDistances) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 point;
        bool inside;
        float sqrDistance;
    };
    // The box reaches from -1 to 1 on each axis and its surface counts as inside. The point (2, 3,
    // 0) is 1 beyond in x and 2 beyond in y, so its squared distance is 1 + 4 = 5.
    const Case cases[] = {
        {{0, 0, 0}, true, 0},  {{1, 1, 1}, true, 0},     {{2, 0, 0}, false, 1},
        {{2, 3, 0}, false, 5}, {{-1, -1, -3}, false, 4},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(box.Contains(each.point), each.inside);
        EXPECT_FLOAT_EQ(box.SqrDistance(each.point), each.sqrDistance);
    }
    // This box starts at x = 1, where the first one ends: touching counts as meeting. Starting at
    // 1.1, as the next one does, leaves a gap.
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    Bounds grown = box;
    grown.Encapsulate(Vector3(3, 0, 0));
    // A box 1 high around y = -4 goes down to -4.5, which becomes the new minimum; the point
    // before it moved only the maximum x, to 3.
    grown.Encapsulate(Bounds({0, -4, 0}, {1, 1, 1}));
    EXPECT_EQ(grown.min(), Vector3(-1, -4.5f, -1));
    EXPECT_EQ(grown.max(), Vector3(3, 1, 1));
}

} // namespace
