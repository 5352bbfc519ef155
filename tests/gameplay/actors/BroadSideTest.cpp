// A ship's broadsides: when volleys start, where the shots leave a ship
// however it is turned, their order, and the side shared by every ship.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "core/Serializer.h"
#include "gameplay/actors/BroadSide.h"
#include "objects/ScriptBox.h"

#include <cmath>

namespace {

// Drives ships by hand on a set game clock and checks the balls they add to the object list, found
// there by name. With delayScale at zero a ship fires one shot per update, and the update after
// the last shot ends the volley and changes the side. That side is shared by all ships, so the
// fixture resets it before and after each test.
class BroadSideTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        ResetBroadSide();
        SetGameClock(5.0f);
    }
    void TearDown() override
    {
        ResetBroadSide();
        ArenaTest::TearDown();
    }

    // A ship at p turned by angle (radians about z), its broadside made now.
    BroadSide* MakeShip(Vec3 p, float angle)
    {
        ObjectManager& objects = GetObjectManager();
        GameObject* ship = objects.GetObject(objects.CreateObject());
        ship->name = "ship";
        Transform* transform = ship->GetComponent<Transform>();
        transform->position = p;
        // A turn about z as a quaternion takes half the angle: a quarter turn gives w and z of
        // about 0.707 each.
        transform->orientation = Quaternion(std::cos(angle * 0.5f), 0.0f, 0.0f, std::sin(angle * 0.5f));
        auto* broadside = static_cast<BroadSide*>(CreateBroadSide());
        ship->AddComponent(new ScriptBox())->AddScript(broadside);
        return broadside;
    }

    // The clock moves before the update, because a ship does not fire until time has passed since
    // it was made. Nothing else is updated, so the balls stay exactly where they were fired.
    static void Step(BroadSide* ship)
    {
        SetGameClock(GameClock() + NominalTimeStep);
        ship->Update(NominalTimeStep);
    }

    // Every shot fired so far, in firing order.
    static std::vector<GameObject*> Shots() { return Living("cannonball"); }
};

void ExpectAt(const GameObject* ball, Vec3 at, Vec3 velocity)
{
    const Vec3 p = ball->GetComponent<Transform>()->position;
    const Vec3 v = ball->GetComponent<VornPhysics::RigidBody>()->velocity;
    EXPECT_NEAR(p.x, at.x, 1e-5f);
    EXPECT_NEAR(p.y, at.y, 1e-5f);
    EXPECT_NEAR(p.z, at.z, 1e-5f);
    EXPECT_NEAR(v.x, velocity.x, 1e-5f);
    EXPECT_NEAR(v.y, velocity.y, 1e-5f);
    // Shots are fired flat, so z must be exactly zero while the other values allow for rounding.
    EXPECT_EQ(v.z, 0.0f);
}

TEST_F(BroadSideTest, AVolleyLeavesOneSideMiddleFirstThenAheadThenBehind)
{
    BroadSide* ship = MakeShip(Vec3(), 0.0f);
    ship->delayScale = 0.0f;
    ship->Update(0.0f);
    EXPECT_TRUE(Shots().empty()) << "the clock has not moved on since the ship was made";
    for (int n = 0; n < 3; ++n)
        Step(ship);
    std::vector<GameObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    ExpectAt(shots[0], Vec3(-1.5f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f));
    ExpectAt(shots[1], Vec3(-1.5f, -3.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f));
    ExpectAt(shots[2], Vec3(-1.5f, 3.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f));

    // The next volley goes out of the other side, 3 game seconds after this one ended.
    Step(ship);
    EXPECT_FALSE(BroadSideFlipped());
    const float ended = ship->lastVolley;
    // The loop ends with the first update whose clock is past the interval. That same update
    // fires, which is why four shots exist right after it.
    while (GameClock() <= ended + 3.0f)
        Step(ship);
    shots = Shots();
    ASSERT_EQ(shots.size(), 4u);
    Step(ship);
    Step(ship);
    shots = Shots();
    ASSERT_EQ(shots.size(), 6u);
    ExpectAt(shots[3], Vec3(1.5f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    // On this side the direction along the ship is reversed too, so the second shot is at +3 where
    // the first volley had -3.
    ExpectAt(shots[4], Vec3(1.5f, 3.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    ExpectAt(shots[5], Vec3(1.5f, -3.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(BroadSideTest, ATurnedShipFiresAcrossItsOwnLength)
{
    struct Case {
        float angle;
        Vec3 ship;
        Vec3 shots[3];
        Vec3 velocity;
    };
    const float half = 1.5707964f;
    // Each case is the unturned volley rotated, then moved by the ship's position. For the second,
    // (-1.5, -3) turned by minus a quarter becomes (-3, 1.5), and adding (2, 1) gives (-1, 2.5).
    const Case cases[] = {
        {half, Vec3(), {{0.0f, -1.5f, 0.0f}, {3.0f, -1.5f, 0.0f}, {-3.0f, -1.5f, 0.0f}}, {0.0f, -1.0f, 0.0f}},
        {-half,
         Vec3(2.0f, 1.0f, 0.5f),
         {{2.0f, 2.5f, 0.5f}, {-1.0f, 2.5f, 0.5f}, {5.0f, 2.5f, 0.5f}},
         {0.0f, 1.0f, 0.0f}},
        {2.0f * half, Vec3(), {{1.5f, 0.0f, 0.0f}, {1.5f, 3.0f, 0.0f}, {1.5f, -3.0f, 0.0f}}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Every case expects the starting side, whatever the case before it left.
        ResetBroadSide();
        BroadSide* ship = MakeShip(c.ship, c.angle);
        ship->delayScale = 0.0f;
        for (int n = 0; n < 3; ++n)
            Step(ship);
        const std::vector<GameObject*> shots = Shots();
        ASSERT_EQ(shots.size(), 3u);
        for (int k = 0; k < 3; ++k)
            ExpectAt(shots[k], c.shots[k], c.velocity);
        // The balls and the ship are removed so that the next case counts only its own three
        // shots.
        for (GameObject* shot : shots)
            shot->alive = false;
        ship->owner->alive = false;
        GetObjectManager().DestroyDeadObjects();
    }
}

TEST_F(BroadSideTest, ShotsRunZeroOneMinusOneTwoMinusTwo)
{
    BroadSide* ship = MakeShip(Vec3(), 0.0f);
    ship->delayScale = 0.0f;
    ship->shotsPerVolley = 5;
    for (int n = 0; n < 5; ++n)
        Step(ship);
    const std::vector<GameObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 5u);
    // Along the ship e = (0, -1) for this side: k = 0, 1, -1, 2, -2.
    const float expected[] = {0.0f, -3.0f, 3.0f, -6.0f, 6.0f};
    // The spacing is 3, so y = -3k: k = -1 gives 3 and k = 2 gives -6.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(shots[k]->GetComponent<Transform>()->position.y, expected[k], 1e-5f) << k;
}

TEST_F(BroadSideTest, EveryVolleyStartsTheIntervalAfterThePreviousEnded)
{
    // delayScale is left alone here, so the gaps between shots vary; the seed makes them
    // repeatable.
    SeedRandom(3);
    BroadSide* ship = MakeShip(Vec3(), 0.0f);
    for (int volley = 0; volley < 3; ++volley) {
        SCOPED_TRACE(volley);
        int updates = 0;
        // The cap of 2000 updates turns a ship that never fires into a failure instead of an
        // endless loop.
        while (ship->shotsFired < 3 && updates < 2000) {
            Step(ship);
            ++updates;
        }
        ASSERT_EQ(ship->shotsFired, 3);
        Step(ship);
        EXPECT_EQ(ship->lastVolley, GameClock()) << "the volley ends the update after its last shot";
        EXPECT_EQ(ship->shotsFired, 0);
        const float ended = ship->lastVolley;
        // 3 game seconds at the nominal step, whatever the gaps were.
        int waited = 0;
        while (ship->shotsFired == 0) {
            Step(ship);
            ++waited;
        }
        EXPECT_GT(GameClock(), ended + 3.0f);
        // Together with the check above, this pins the shot to the first update past the interval:
        // one step earlier the clock had not passed it.
        EXPECT_LE(GameClock() - NominalTimeStep, ended + 3.0f);
        // 353 updates in 3 seconds is a step of about 0.0085; one either way allows for rounding
        // in the summed clock.
        EXPECT_NEAR(waited, 353, 1);
    }
}

TEST_F(BroadSideTest, TwoShipsShareTheSide)
{
    BroadSide* first = MakeShip(Vec3(-5.0f, 0.0f, 0.0f), 0.0f);
    BroadSide* second = MakeShip(Vec3(5.0f, 0.0f, 0.0f), 0.0f);
    first->delayScale = 0.0f;
    second->delayScale = 0.0f;
    // The first ship's volley ends before the second fires at all.
    for (int n = 0; n < 4; ++n)
        Step(first);
    EXPECT_FALSE(BroadSideFlipped());
    Step(second);
    const std::vector<GameObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 4u);
    // The second ship's very first shot already leaves on the +x side, at 5 + 1.5 = 6.5.
    ExpectAt(shots[3], Vec3(6.5f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(BroadSideTest, AnEmptyArchetypeStillCountsTheShotAndABodilessBallIsOnlyPlaced)
{
    BroadSide* ship = MakeShip(Vec3(), 0.0f);
    ship->delayScale = 0.0f;
    const std::string text = ReadTestFile("cannonball");
    WriteTestFile("cannonball", "{\n}\n");
    // File text is cached, so each rewrite of the archetype must be followed by a drop or the ship
    // would load the old text.
    TextFileCache::Drop("cannonball");
    testing::internal::CaptureStdout();
    Step(ship);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(ship->shotsFired, 1);

    WriteTestFile("cannonball", "{\n\t1: {\n\t\tName: cannonball\n\t\tCore: false\n\t}\n}\n");
    TextFileCache::Drop("cannonball");
    Step(ship);
    ASSERT_EQ(Shots().size(), 1u);
    const Vec3 p = Shots()[0]->GetComponent<Transform>()->position;
    EXPECT_NEAR(p.x, -1.5f, 1e-5f);
    // The ball sits at the second place, -3, which shows that the shot without a ball used up the
    // middle one.
    EXPECT_NEAR(p.y, -3.0f, 1e-5f);
    EXPECT_EQ(ship->shotsFired, 2);
    // Puts the saved archetype back and drops the cached text, so later loads see the original.
    WriteTestFile("cannonball", text);
    TextFileCache::Drop("cannonball");
}

TEST_F(BroadSideTest, TheIntervalIsSavedAndReadBack)
{
    BroadSide* ship = MakeShip(Vec3(), 0.0f);
    ship->fireInterval = 5.5f;
    const std::string file = scratch.File("ship.txt");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    ship->Serialize(writer);
    ASSERT_TRUE(writer.Close());
    TextFileCache::Drop(file);
    EXPECT_EQ(ReadTestFile(file), "{\n\tfireInterval: 5.5\n}\n");
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    BroadSide loaded;
    loaded.Deserialize(reader);
    // 5.5 is exact in binary, so the round trip can be compared without a tolerance.
    EXPECT_EQ(loaded.fireInterval, 5.5f);
}

}  // namespace
