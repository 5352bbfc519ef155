// The camera object's scripts: the centring towards the action and the shake.
#include "graphics/CameraScripts.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "game/Registration.h"
#include "graphics/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "objects/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Runs the centring and shake scripts in two ways: as local objects updated directly, and on the
// permanent camera object to see what reaches the eye. The shake's state, the pause reasons, the
// random sequence and the camera's offset are shared by the whole program, so the fixture resets
// the shake, pauses and offset around each test, and tests that depend on draws seed the generator
// themselves. The object system must be initialised before the camera helpers are used, since they
// look the camera object up without a check.
class CameraScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        Clear();
        ScreenShake::ResetShake();
        ClearPauseReasons();
        camera()->offset = Vec3();
    }
    void TearDown() override
    {
        Clear();
        ScreenShake::ResetShake();
        ClearPauseReasons();
        // The camera object lives for the whole program: leave it centred.
        centerer()->smoothedOffset = Vec3();
        camera()->offset = Vec3();
        // A zero step lets the camera take over the cleared offsets. The stage has to be empty by
        // then, or the centring would ease towards the objects again.
        GetObjectManager().GetCameraObject()->Update(0.0f);
    }

    static void Clear()
    {
        ObjectManager& manager = GetObjectManager();
        // Killing only marks the objects; they leave the list in the sweep that follows.
        manager.KillEveryObject();
        manager.DestroyDeadObjects();
    }
    static void Place(const char* name, Vec3 position)
    {
        ObjectManager& manager = GetObjectManager();
        GameObject* object = manager.GetObject(manager.CreateObject());
        object->name = name;
        object->GetComponent<Transform>()->position = position;
    }
    static Camera* camera() { return GetObjectManager().GetCameraObject()->GetComponent<Camera>(); }
    static CameraCenterer* centerer() { return GetObjectManager().GetCameraObject()->GetScript<CameraCenterer>(); }
};

// The shake goes by the name "InsertName" both on the box and in the registry, so creating a
// script by that name has to give a ScreenShake.
TEST_F(CameraScripts, TheCameraObjectCarriesBothInOrder)
{
    const ScriptBox* box = GetObjectManager().GetCameraObject()->GetComponent<ScriptBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->ScriptCount(), 2u);
    EXPECT_STREQ(box->ScriptAt(0)->GetName(), "CameraCenterer");
    EXPECT_STREQ(box->ScriptAt(1)->GetName(), "InsertName");
    std::unique_ptr<Script> shake(CreateScript("InsertName"));
    EXPECT_NE(dynamic_cast<ScreenShake*>(shake.get()), nullptr);
}

// The players average (1, 1) and the rest (6, 0), which add up to the direction (7, 1). Cut to
// length 0.1 the target is (0.098995, 0.014142), and each update covers a tenth of what is left:
// 0.0098995, then 0.9 * 0.0098995 + 0.0098995 = 0.0188090. Were the player at the origin counted,
// the average would drop to (0.67, 0.67) and the direction would change.
TEST_F(CameraScripts, CentringEasesTowardsPlayersAndOthers)
{
    CameraCenterer script;
    Place("Player1", Vec3(3, 0, 0));
    Place("Player2", Vec3(-1, 2, 0));
    Place("crate", Vec3(6, 0, 0));
    Place("Player3", Vec3(0, 0, 0));  // at the origin: counts as neither
    const Vec3 expected[] = {{0.0098995f, 0.0014142f, 0}, {0.0188090f, 0.0026870f, 0}, {0.0268276f, 0.0038325f, 0}};
    for (const Vec3& e : expected) {
        script.Update(NominalTimeStep);
        EXPECT_NEAR(script.smoothedOffset.x, e.x, 1e-6f);
        EXPECT_NEAR(script.smoothedOffset.y, e.y, 1e-6f);
        EXPECT_EQ(script.smoothedOffset.z, 0.0f);
    }
}

TEST_F(CameraScripts, TheCameraEyeMovesByTheSmoothedOffset)
{
    Place("Player1", Vec3(3, 0, 0));
    Place("Player2", Vec3(-1, 2, 0));
    Place("crate", Vec3(6, 0, 0));
    GetObjectManager().UpdatePermanentObjects(NominalTimeStep);
    EXPECT_NEAR(camera()->eye.x, 0.0098995f, 1e-6f);
    EXPECT_NEAR(camera()->eye.y, 0.0014142f, 1e-6f);
    EXPECT_EQ(camera()->eye.z, 19.0f);
    // Paused frames centre too.
    PushPause("test");
    // Goes on from the first step to 0.0188090, the same second value as without a pause.
    GetObjectManager().UpdatePermanentObjects(NominalTimeStep);
    EXPECT_NEAR(camera()->eye.x, 0.0188090f, 1e-6f);
}

TEST_F(CameraScripts, TheTargetIsClampedAndAnEmptyListDecays)
{
    CameraCenterer script;
    Place("Player1", Vec3(0.15f, 0, 0));
    script.Update(NominalTimeStep);
    // A lone player at 0.15 gives a target of 0.05, a third of the distance and below the 0.1
    // limit, and one update covers a tenth of it.
    EXPECT_NEAR(script.smoothedOffset.x, 0.005f, 1e-7f);
    Clear();
    script.Update(NominalTimeStep);
    // With nothing on the stage the target is zero, so a tenth of the offset goes: 0.005 * 0.9.
    EXPECT_NEAR(script.smoothedOffset.x, 0.0045f, 1e-7f);

    CameraCenterer far;
    Place("Player1", Vec3(300, 400, 0));
    // After 500 updates the share still missing, 0.9 to the power 500, is far below the tolerance,
    // so the offset sits at the limit.
    for (int i = 0; i < 500; ++i)
        far.Update(NominalTimeStep);
    EXPECT_NEAR(far.smoothedOffset.Length(), 0.1f, 1e-5f);
}

TEST_F(CameraScripts, NonFiniteAndHugePositionsLeaveTheOffsetFinite)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // Close to the largest float: adding two of these, or squaring one for a length, overflows to
    // infinity.
    const float huge = 3.4e38f;
    const Vec3 positions[] = {{nan, 0, 0}, {0, inf, 0}, {-inf, 1, 0}, {huge, huge, 0}, {huge, -huge, huge}};
    for (const Vec3& position : positions) {
        SCOPED_TRACE(testing::Message() << position.x << " " << position.y << " " << position.z);
        Clear();
        CameraCenterer script;
        Place("Player1", Vec3(3, 0, 0));
        Place("crate", position);
        Place("P2", position);
        // Each offset is built on the one before, so a single NaN would stay for good; repeated
        // updates show that none gets in.
        for (int i = 0; i < 30; ++i)
            script.Update(NominalTimeStep);
        EXPECT_TRUE(std::isfinite(script.smoothedOffset.x) && std::isfinite(script.smoothedOffset.y) &&
                    std::isfinite(script.smoothedOffset.z));
        EXPECT_LE(script.smoothedOffset.Length(), 0.1f + 1e-6f);
    }
}

// The draws 71 and 16899 make a unit vector r = (0.0042014, 0.9999912), and the offset is 0.1 *
// (direction · r) * r. For (1, 0, 0) that is 0.1 * 0.0042014² = 1.765e-6 in x and 4.2014e-4 in y.
// Turning the direction round flips both signs.
TEST_F(CameraScripts, ShakeNumbersFromSeedTen)
{
    struct Case {
        Vec3 direction;
        Vec3 offset;
    };
    const Case cases[] = {
        {Vec3(1, 0, 0), Vec3(1.765e-6f, 4.2014e-4f, 0)},
        {Vec3(0, 1, 0), Vec3(4.2014e-4f, 0.0999982f, 0)},
        {Vec3(-1, 0, 0), Vec3(-1.765e-6f, -4.2014e-4f, 0)},
    };
    for (const Case& c : cases) {
        SeedRandom(10);
        ScreenShake shake;
        camera()->offset = Vec3();
        ScreenShake::Start(c.direction, 0.1f, 0.001f, 0.02f);
        shake.Update(0.0085f);
        // The expected values run from about 1e-6 to 0.1, so the tolerance scales with each one;
        // the small constant covers rounding near zero.
        EXPECT_NEAR(camera()->offset.x, c.offset.x, 1e-8f + std::fabs(c.offset.x) * 1e-3f);
        EXPECT_NEAR(camera()->offset.y, c.offset.y, 1e-8f + std::fabs(c.offset.y) * 1e-3f);
        EXPECT_EQ(camera()->offset.z, 0.0f);
    }
}

TEST_F(CameraScripts, AShakeLastsThreeFramesAndStartsOnlyWhenUnpaused)
{
    ScreenShake shake;
    ScreenShake::Start(Vec3(3, 4, 0), 0.1f, 0.001f, 0.02f);
    // Start stores the direction at unit length: (3, 4) / 5.
    EXPECT_EQ(ScreenShake::Direction(), Vec3(0.6f, 0.8f, 0.0f));
    SeedRandom(10);
    PushPause("test");
    shake.Update(0.0085f);
    shake.Update(0.0f);
    EXPECT_EQ(camera()->offset, Vec3());
    ClearPauseReasons();
    shake.Update(0.0f);
    // Nothing was drawn while paused or without a step.
    EXPECT_EQ(Random(), 71);
    // The check above used up a draw, so the sequence starts over before the frames are counted.
    SeedRandom(10);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_TRUE(ScreenShake::IsActive()) << frame;
        shake.Update(0.0085f);
    }
    EXPECT_FALSE(ScreenShake::IsActive());
    // The 0.02 s run down by 0.0085 a frame: 0.003 is left after two, so a third still shakes and
    // ends at -0.0055. The time is not cut off at zero.
    EXPECT_NEAR(ScreenShake::TimeLeft(), -0.0055f, 1e-6f);
    const int next = Random();
    SeedRandom(10);
    for (int i = 0; i < 6; ++i)
        Random();
    // Two draws a frame for three frames make the next one the seventh of the seed, the same as
    // after six discarded here.
    EXPECT_EQ(next, Random()) << "three frames drew six numbers";
}

TEST_F(CameraScripts, AZeroDirectionOrAZeroDrawGivesNoDisplacement)
{
    ScreenShake shake;
    // A zero vector has no unit length, and dividing by its length would give NaN; the offset has
    // to stay zero.
    ScreenShake::Start(Vec3(), 0.1f, 0.001f, 0.02f);
    shake.Update(0.0085f);
    EXPECT_EQ(camera()->offset, Vec3());
    // This seed makes the next two draws 0 and 0: r is the zero vector.
    SeedRandom(939717873);
    ScreenShake::Start(Vec3(1, 0, 0), 0.1f, 0.001f, 0.02f);
    shake.Update(0.0085f);
    // Checked apart from the equality below, so that a failure tells a NaN from a plain wrong
    // displacement.
    EXPECT_FALSE(std::isnan(camera()->offset.x));
    EXPECT_FALSE(std::isnan(camera()->offset.y));
    EXPECT_EQ(camera()->offset, Vec3());
}

}  // namespace
