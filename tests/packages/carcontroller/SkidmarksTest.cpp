#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "packages/carcontroller/Skidmarks.h"
#include "tests/packages/carcontroller/CarFixture.h"

namespace {

using carcontroller::Skidmarks;
using engine::Vector3;

class SkidmarksTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Marks").get();
        filter = object->AddComponent<engine::MeshFilter>();
        marks = object->AddComponent<Skidmarks>();
        marks->markWidth = 0.4f;
        marks->groundOffset = 0.02f;
        marks->minDistance = 0.25f;
    }
    engine::MeshFilter* filter = nullptr;
    Skidmarks* marks = nullptr;
};

TEST_F(SkidmarksTest, StripOfSectionsWithEdgesAcrossTheWay) {
    const Vector3 up{0, 1, 0};
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, up, 0.5f, -1), 0);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0.1f}, up, 0.5f, 0), 0) << "too close to the one before";
    EXPECT_EQ(marks->AddSkidMark({0, 0, 1}, up, 3, 0), 1);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 2}, up, -1, 1), -1);
    EXPECT_EQ(marks->numMarks, 2);

    const carcontroller::MarkSection& start = marks->sections[0];
    const carcontroller::MarkSection& next = marks->sections[1];
    EXPECT_FLOAT_EQ(next.intensity, 1);
    EXPECT_EQ(next.lastIndex, 0);
    EXPECT_NEAR(next.pos.y, 0.02f, 1e-6f);
    // Driving along +z, the left edge is at -x; the strip's start takes the same edges' direction.
    EXPECT_NEAR(next.posl.x, -0.2f, 1e-6f);
    EXPECT_NEAR(next.posr.x, 0.2f, 1e-6f);
    EXPECT_NEAR(start.posl.x, -0.2f, 1e-6f);
    EXPECT_EQ(start.tangent, next.tangent);
    EXPECT_TRUE(marks->updated);

    Frames(1);
    EXPECT_FALSE(marks->updated);
    const engine::Mesh& mesh = *marks->mesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    const std::vector<int> triangles = mesh.triangles();
    ASSERT_EQ(triangles.size(), 6u);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = mesh.vertices()[triangles[i]];
        const Vector3 b = mesh.vertices()[triangles[i + 1]];
        const Vector3 c = mesh.vertices()[triangles[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "faces up";
    }
    EXPECT_FLOAT_EQ(mesh.colors()[2].a, 1);
    EXPECT_EQ(filter->sharedMesh(), marks->mesh());
}

TEST_F(SkidmarksTest, RingOverwritesItsOldestSections) {
    marks->maxMarks = 3;
    marks->sections.clear();
    int last = -1;
    for (int i = 0; i < 5; ++i) {
        last = marks->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 1, last);
        EXPECT_EQ(last, i);
    }
    EXPECT_EQ(marks->sections.size(), 3u);
    EXPECT_EQ(marks->sections[4 % 3].lastIndex, 3);
    Frames(1);
    // Sections 2, 3 and 4 are left; 2's predecessor is gone, so two quads remain.
    EXPECT_EQ(marks->mesh()->triangles().size(), 12u);
}

// A second strip from a strip's first section turns that section's edges: the quad already built from it
// follows, as a rebuild that makes only changed quads must see.
TEST_F(SkidmarksTest, ABranchFromAStripStartMovesTheQuadBuiltFromIt) {
    const Vector3 up{0, 1, 0};
    const int start = marks->AddSkidMark({0, 0, 0}, up, 1, -1);
    marks->AddSkidMark({0, 0, 1}, up, 1, start);
    Frames(1);
    const Vector3 before = marks->mesh()->vertices()[0];
    marks->AddSkidMark({1, 0, 0}, up, 1, start);
    Frames(1);

    const engine::Mesh& mesh = *marks->mesh();
    ASSERT_EQ(mesh.vertices().size(), 8u);
    EXPECT_NE(mesh.vertices()[0], before);
    EXPECT_EQ(mesh.vertices()[0], marks->sections[0].posl);
    EXPECT_EQ(mesh.vertices()[1], marks->sections[0].posr);
}

// Strips that stop, restart and wrap round the ring move quads about in the mesh lists, which are
// updated only where they changed: after every frame the mesh is what a rebuild from nothing makes.
TEST_F(SkidmarksTest, MeshUpdatedInPlaceMatchesARebuildFromNothing) {
    marks->maxMarks = 16;
    marks->sections.clear();
    const Vector3 up{0, 1, 0};
    int last[3] = {-1, -1, -1};
    for (int step = 0; step < 90; ++step) {
        const int strip = step % 3;
        // Every seventh section of a strip starts it again, so quads go missing from the middle too.
        const bool restart = step % 7 == strip;
        const float along = static_cast<float>(step);
        last[strip] = marks->AddSkidMark({static_cast<float>(strip) * 3, 0, along}, up, 0.3f + 0.01f * along,
                                         restart ? -1 : last[strip]);
        Frames(1);

        auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<Skidmarks>();
        fresh->sections = marks->sections;
        fresh->numMarks = marks->numMarks;
        fresh->updated = true;
        Frames(1);
        const engine::Mesh& updated = *marks->mesh();
        const engine::Mesh& rebuilt = *fresh->mesh();
        ASSERT_EQ(updated.vertices(), rebuilt.vertices()) << "after section " << step;
        ASSERT_EQ(updated.triangles(), rebuilt.triangles()) << "after section " << step;
        ASSERT_EQ(updated.colors(), rebuilt.colors()) << "after section " << step;
        ASSERT_EQ(updated.normals(), rebuilt.normals()) << "after section " << step;
        engine::Object::DestroyImmediate(fresh->gameObject());
    }
}

using CarSkidTest = car_test::CarFixture;

TEST_F(CarSkidTest, SlidingTyresMarkTheGround) {
    car->skidmarks = engine::GameObject::Create("Skids")->AddComponent<Skidmarks>();
    Drive(0, 0, 1);
    Drive(1, 0, 4);
    EXPECT_EQ(car->skidmarks->numMarks, 0);
    Drive(0, 0, 1, true);
    EXPECT_GT(car->skidmarks->numMarks, 4);
    EXPECT_FALSE(car->skidmarks->mesh()->triangles().empty());
}

} // namespace
