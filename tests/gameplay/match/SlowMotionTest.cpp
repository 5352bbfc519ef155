// Slow motion: the frame step per call and the damping it parks on bodies.
#include <cmath>
#include <filesystem>

#include "gameplay/match/Arena.h"
#include "physics/RigidBody.h"
#include "tests/gameplay/MatchTestHelpers.h"

namespace {

VornPhysics::RigidBody* AddBody(GameObject* object, float damping)
{
    auto* body = object->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));
    body->damping = damping;
    return body;
}

}  // namespace

TEST_F(MatchTest, SlowMotionShapesTheStepCallByCall)
{
    StartSlowMotion(2.5f, 0.5f, 0.5f);
    EXPECT_EQ(TimeStep(), NominalTimeStep);

    struct Expect {
        int call;
        float step;
        float tolerance;
    };
    // Ease-in compounds toward zero, the hold keeps it, the ease-out rises to
    // twice the nominal step, and call 206 restores the nominal step.
    const Expect table[] = {
        {1, 0.008211f, 1e-6f},   {2, 0.0076527f, 1e-6f},  {3, 0.0068721f, 1e-6f},       {28, 8.86e-14f, 1e-15f},
        {29, 1.24e-15f, 1e-16f}, {30, 1.24e-15f, 1e-16f}, {176, 1.24e-15f, 1e-16f},     {177, 1.24e-15f, 1e-16f},
        {178, 0.000884f, 1e-5f}, {205, 0.016490f, 1e-5f}, {206, NominalTimeStep, 0.0f},
    };
    int call = 0;
    float clockAdvance = 0.0f;
    for (const Expect& e : table) {
        while (call < e.call) {
            UpdateSlowMotion();
            clockAdvance += TimeStep();
            ++call;
        }
        EXPECT_NEAR(TimeStep(), e.step, e.tolerance) << "call " << e.call;
    }
    EXPECT_FALSE(SlowMotionActive());
    // The whole effect moves game time by about 0.3 s instead of 1.75 s.
    EXPECT_NEAR(clockAdvance, 0.2983f, 0.002f);

    UpdateSlowMotion();  // inactive: nothing changes
    EXPECT_EQ(TimeStep(), NominalTimeStep);
}

TEST_F(MatchTest, SlowMotionParksDampingsAndPutsThemBack)
{
    // A damping of 0 is a damping like any other and comes back as 0.
    const float dampings[] = {0.99849886f, 0.5f, 0.0f, 1.0f};
    VornPhysics::RigidBody* bodies[4];
    for (int i = 0; i < 4; ++i) {
        bodies[i] = AddBody(MakeObject("body" + std::to_string(i)), dampings[i]);
    }

    StartSlowMotion(2.5f, 0.5f, 0.5f);
    for (auto* body : bodies) {
        EXPECT_EQ(body->damping, 1.0f);
    }
    // A body made during the effect keeps its damping through the stop.
    VornPhysics::RigidBody* late = AddBody(MakeObject("late"), 0.25f);
    // A second start in a row saves the original dampings, not 1.0.
    StartSlowMotion(2.5f, 0.5f, 0.5f);
    EXPECT_EQ(late->damping, 1.0f);
    StopSlowMotion();

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bodies[i]->damping, dampings[i]) << i;
        EXPECT_FALSE(bodies[i]->hasSavedDamping);
    }
    EXPECT_EQ(late->damping, 0.25f);  // saved by the second start, restored by the stop
}

TEST_F(MatchTest, SlowMotionStopWhileInactiveOnlyResetsTheStep)
{
    VornPhysics::RigidBody* body = AddBody(MakeObject("body"), 0.0f);
    SetTimeStep(0.001f);
    StopSlowMotion();
    EXPECT_EQ(TimeStep(), NominalTimeStep);
    EXPECT_EQ(body->damping, 0.0f);
    SetTimeStep(NominalTimeStep);
}

TEST_F(MatchTest, SlowMotionRunsItsOwnLengthsToTheEnd)
{
    // Lengths other than the banner's: 0.1 ease-in (6 calls), 0.05 hold, 0.1 ease-out.
    StartSlowMotion(0.05f, 0.1f, 0.1f);
    int calls = 0;
    while (SlowMotionActive() && calls < 100) {
        UpdateSlowMotion();
        ++calls;
    }
    EXPECT_EQ(TimeStep(), NominalTimeStep);
    EXPECT_GE(calls, 14);
    EXPECT_LE(calls, 16);
}

TEST_F(MatchTest, GameStartedDuringSlowMotionRunsAtTheNormalStep)
{
    const std::filesystem::path original = std::filesystem::current_path();
    std::filesystem::current_path(BRINEWHIRL_DATA_DIR);
    StartSlowMotion(2.5f, 0.5f, 0.5f);
    for (int n = 0; n < 10; ++n) {
        UpdateSlowMotion();
    }
    ASSERT_LT(TimeStep(), 0.001f);
    testing::internal::CaptureStdout();
    RestartGame();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(SlowMotionActive());
    EXPECT_EQ(TimeStep(), NominalTimeStep);
    UpdateSlowMotion();
    EXPECT_EQ(TimeStep(), NominalTimeStep);
    std::filesystem::current_path(original);
}
