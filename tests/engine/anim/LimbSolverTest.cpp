/*
 * Checks that the animator bends a two-bone arm so that its hand meets the IK goal. Reacher hands
 * the goal, the hint and their weights to the animator in every IK pass; the tests change its
 * fields, run a frame and then measure the bones. The solver starts from the pose the bones had
 * without it and not from its own last result, which the tests on weights and on a still target
 * depend on.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace limb_test {

// Sets the left hand's goal and the left elbow's hint in each pass.
class Reacher : public engine::Behaviour {
    ENGINE_COMPONENT(Reacher, engine::Behaviour)
public:
    engine::Vector3 goal{0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    float weight = 1;
    float rotationWeight = 0;
    engine::Vector3 hint{0, 0, 0};
    float hintWeight = 0;

    static void Describe(engine::TypeBuilder<Reacher>&) {}
    // Sets everything again in each pass, since goals last for one pass only. A field changed by a
    // test therefore takes effect in the next frame.
    void OnAnimatorIK(int) override {
        auto* animator = GetComponent<engine::Animator>();
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, goal);
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, weight);
        animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, rotation);
        animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, rotationWeight);
        animator->SetIKHintPosition(engine::AvatarIKHint::LeftElbow, hint);
        animator->SetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow, hintWeight);
    }
};

} // namespace limb_test

namespace {

using engine::Vector3;

// The tolerance for positions, in the metres used for the bone lengths.
constexpr float kMillimetre = 1e-3f;

// An arm of two 1 m bones along x, slightly bent towards +z.
class LimbSolverTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The solver gets its goals in the IK pass, so the only layer asks for it explicitly.
        WriteFile("resources/Anim/Arm.controller",
                  R"({"layers": [{"name": "Base", "defaultState": "Idle", "ikPass": true,
                                 "states": [{"name": "Idle", "loop": true}]}]})");
        rig = engine::GameObject::Create("Rig").get();
        arm = Bone("LeftArm", rig->transform(), {0, 0, 0});
        // The length is the root of 0.995² + 0.1², about 1 m. The small bend matters: a perfectly
        // straight arm would not define a plane for the elbow to bend in.
        foreArm = Bone("LeftForeArm", arm, {0.995f, 0, 0.1f});
        hand = Bone("LeftHand", foreArm, {0.995f, 0, -0.1f});
        animator = rig->AddComponent<engine::Animator>();
        animator->setController(engine::Resources::Load<engine::AnimatorController>("Anim/Arm"));
        animator->limbs = {engine::AnimatorLimb{engine::AvatarIKGoal::LeftHand, "", "", ""}};
        reacher = rig->AddComponent<limb_test::Reacher>();
        // Measured rather than taken as 1 and 2, because the bones are a little longer than 1 m.
        upperLength = glm::length(foreArm->position() - arm->position());
        reach = upperLength + glm::length(hand->position() - foreArm->position());
    }
    static engine::Transform* Bone(const char* name, engine::Transform* parent, Vector3 local) {
        engine::Transform* bone = engine::GameObject::Create(name)->transform();
        // The false keeps the parent change from preserving the world position; the bone's place
        // is then given in the parent's space, so the chain has to be built from the shoulder
        // down.
        bone->SetParent(parent, false);
        bone->setLocalPosition(local);
        return bone;
    }
    float Distance(Vector3 a, Vector3 b) const { return glm::length(a - b); }

    engine::GameObject* rig = nullptr;
    engine::Transform* arm = nullptr;
    engine::Transform* foreArm = nullptr;
    engine::Transform* hand = nullptr;
    engine::Animator* animator = nullptr;
    limb_test::Reacher* reacher = nullptr;
    float upperLength = 0;
    float reach = 0;
};

TEST_F(LimbSolverTest, HandReachesAReachableGoalAndStretchesTowardsAFarOne) {
    // About 1.45 m from the shoulder, well within the reach of 2 m, so the elbow has to bend.
    reacher->goal = {1, 1, 0.3f};
    Frames(1);
    EXPECT_LT(Distance(hand->position(), reacher->goal), kMillimetre);
    EXPECT_NEAR(Distance(foreArm->position(), arm->position()), upperLength, kMillimetre) << "bones keep length";

    // Five times too far away: the arm must lie straight along y, with the elbow one bone length
    // up and the hand at full reach.
    reacher->goal = {0, 10, 0};
    Frames(1);
    EXPECT_LT(Distance(hand->position(), Vector3(0, reach, 0)), kMillimetre) << "straight towards it";
    EXPECT_LT(Distance(foreArm->position(), Vector3(0, upperLength, 0)), kMillimetre);
}

TEST_F(LimbSolverTest, HintPicksTheSideTheElbowBends) {
    // With bones of 1 m and a goal 1.5 m away, the elbow stands about 0.66 m off the line from
    // shoulder to goal. The checks ask for 0.1 m, enough to tell the side.
    reacher->goal = {1.5f, 0, 0};
    reacher->hintWeight = 1;
    // The arm rests bent towards +z, so the round with -1 shows that the hint overrules the rest
    // pose.
    for (float side : {1.0f, -1.0f}) {
        reacher->hint = {0.75f, 0, 5 * side};
        Frames(1);
        EXPECT_GT(foreArm->position().z * side, 0.1f) << side;
        EXPECT_LT(Distance(hand->position(), reacher->goal), kMillimetre);
    }
    reacher->hint = {0.75f, 5, 0};
    Frames(1);
    EXPECT_GT(foreArm->position().y, 0.1f) << "up, towards the hint";
}

TEST_F(LimbSolverTest, WeightsBlendWithTheUnsolvedPose) {
    // Taken before the first frame, while no solve has touched the bones.
    const Vector3 unsolved = hand->position();
    const engine::Quaternion unsolvedTurn = hand->rotation();
    reacher->goal = {1, 1, 0};
    reacher->weight = 0.5f;
    Frames(1);
    // Half way from (1.99, 0, 0) to (1, 1, 0) is (1.495, 0.5, 0).
    EXPECT_LT(Distance(hand->position(), (unsolved + reacher->goal) * 0.5f), kMillimetre) << "halfway";

    // The frame before moved the hand, so it must come back to its unsolved place now. The turn
    // has a weight of its own and still applies in full.
    reacher->weight = 0;
    reacher->rotation = engine::Rotation::Euler(0, 90, 0);
    reacher->rotationWeight = 1;
    Frames(1);
    EXPECT_LT(Distance(hand->position(), unsolved), kMillimetre) << "weight 0 leaves the place";
    EXPECT_LT(engine::Rotation::Angle(hand->rotation(), reacher->rotation), 0.1f) << "rotation weight 1";

    reacher->rotationWeight = 0;
    Frames(1);
    EXPECT_LT(engine::Rotation::Angle(hand->rotation(), unsolvedTurn), 0.1f) << "weight 0 leaves the pose";
}

TEST_F(LimbSolverTest, StillTargetKeepsTheFirstFramesPoseAndADisabledAnimatorLeavesIt) {
    reacher->goal = {1, 1, 0.3f};
    reacher->hint = {0.5f, 0, 3};
    reacher->hintWeight = 0.5f;
    Frames(1);
    // Local rotations are compared, because errors that cancel out along the arm would not show in
    // the hand's position.
    const engine::Quaternion first[] = {arm->localRotation(), foreArm->localRotation(), hand->localRotation()};
    // A solver that started from its own last result would creep further with each frame, above
    // all with a hint of half weight.
    Frames(100);
    const engine::Quaternion later[] = {arm->localRotation(), foreArm->localRotation(), hand->localRotation()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(engine::Rotation::Angle(first[i], later[i]), 0.01f) << i;
    }
    // The new goal is far off, so a pass that still ran would show. The hand keeps its last solved
    // place and does not fall back to the unsolved one.
    animator->setEnabled(false);
    reacher->goal = {0, 10, 0};
    Frames(1);
    EXPECT_LT(Distance(hand->position(), Vector3(1, 1, 0.3f)), kMillimetre);
}

// A solve is remembered while nothing it starts from changes; moving, turning or posing any of that solves again.
TEST_F(LimbSolverTest, MovedTurnedOrRePosedRigsAreSolvedAgain) {
    reacher->goal = {1, 1, 0.3f};
    // The second frame has the same input as the first, so there is a remembered solve for the
    // changes below to make stale.
    Frames(2);
    // Runs one frame and measures. Each call follows a single change, so a failure names the input
    // that the solver did not notice.
    const auto onGoal = [&](const char* what) {
        Frames(1);
        EXPECT_LT(Distance(hand->position(), reacher->goal), kMillimetre) << what;
    };
    // The goal is a world position, so it does not move along with the rig.
    rig->transform()->setPosition({0.3f, -0.2f, 0.1f});
    onGoal("the rig moved");
    rig->transform()->setRotation(engine::Rotation::Euler(0, 30, 10));
    onGoal("the rig turned");
    arm->setLocalRotation(engine::Rotation::Euler(0, 0, 40));
    onGoal("the arm posed by someone else");
    // This alters the upper bone's length as well, from 1 m to about 0.92 m, so lengths kept from
    // the first solve would miss the goal.
    foreArm->setLocalPosition({0.9f, 0, 0.2f});
    onGoal("the forearm's place changed");
    reacher->goal = {0.5f, 1.2f, -0.4f};
    onGoal("the goal moved");
    // A bone between the limb's own turns with the one above it.
    engine::Transform* twist = Bone("Twist", arm, {0.5f, 0, 0});
    // The true keeps the forearm where it is in the world, so putting the extra bone in does not
    // by itself change the arm's shape.
    foreArm->SetParent(twist, true);
    twist->setLocalRotation(engine::Rotation::Euler(10, 0, 0));
    onGoal("a twist bone between");
    // Neither the arm nor the forearm changes its local pose here; the solver has to notice the
    // turn of the bone between them.
    twist->setLocalRotation(engine::Rotation::Euler(-20, 0, 0));
    onGoal("the twist bone turned");
}

TEST_F(LimbSolverTest, WithoutALimbMapGoalsAreOnlyRecorded) {
    // The IK pass still runs and Reacher still sets its goal, but without an entry in `limbs` no
    // bone may move; hence the exact comparison.
    animator->limbs.clear();
    const Vector3 before = hand->position();
    reacher->goal = {1, 1, 0};
    Frames(1);
    EXPECT_EQ(hand->position(), before);
    EXPECT_EQ(animator->GetIKPosition(engine::AvatarIKGoal::LeftHand), reacher->goal);
}

} // namespace
