/*
 * Runs three small behaviours through engine frames and checks what they leave behind. Each test
 * builds its own objects, adds the scripts and then advances time, since the scripts act from the
 * engine's callbacks. The component search is also called directly to see what a failed lookup
 * does.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "src/tools/scripts/Ctrl.h"
#include "src/tools/scripts/DemoScript1.h"
#include "src/tools/scripts/MoveCube.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;

class TestScriptsTest : public testing_support::EngineFixture {};

TEST_F(TestScriptsTest, MoveCubeTravelsAlongItsOwnForwardAxis) {
    auto cube = engine::GameObject::Create("Cube");
    // A quarter turn about y points the cube's forward axis along world x. Covering 0.2 in two
    // seconds means 0.1 per second, and travel along z would mean the world's axis was used.
    cube->transform()->setEulerAngles({0, 90, 0});
    cube->AddComponent<MoveCube>();
    engine::Engine::RunSeconds(2);
    const engine::Vector3 place = cube->transform()->position();
    EXPECT_NEAR(place.x, 0.2f, 0.01f);
    EXPECT_NEAR(place.y, 0, 1e-5f);
    EXPECT_NEAR(place.z, 0, 1e-5f);
}

TEST_F(TestScriptsTest, DemoScript1FindsTheFirstAndEveryComponentOfItsType) {
    auto root = engine::GameObject::Create("Root");
    auto child = engine::GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    auto hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    // The inactive child has a body too, so a list of one shows that the search passes over
    // inactive objects.
    hidden->SetActive(false);
    child->AddComponent<engine::Rigidbody>();
    hidden->AddComponent<engine::Rigidbody>();
    auto* script = root->AddComponent<DemoScript1>();
    script->targetTypeName = "Rigidbody";
    Frames(1);
    EXPECT_EQ(script->current, child->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(script->list.size(), 1u);

    script->targetTypeName = "";
    engine::LogCapture log;
    script->GetComponentList();
    // A failed lookup also has to clear what the earlier search found, and this single call logs
    // its message twice.
    EXPECT_FALSE(script->current);
    EXPECT_TRUE(script->list.empty());
    EXPECT_EQ(log.Count("is NUll"), 2u);
}

TEST_F(TestScriptsTest, CtrlStartsTheBodyOrReportsThatThereIsNone) {
    auto moving = engine::GameObject::Create("Moving");
    auto* body = moving->AddComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    moving->AddComponent<Ctrl>();
    auto still = engine::GameObject::Create("Still");
    still->AddComponent<Ctrl>();
    // Capture starts before the frame because Ctrl reports during it. The error begins with the
    // object's name, which tells which object lacks a body.
    engine::LogCapture log;
    Frames(1);
    EXPECT_NEAR(body->velocity().x, 10, 1e-3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Still: Ctrl needs a rigid body"));
}

} // namespace
