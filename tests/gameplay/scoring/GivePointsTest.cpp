// GivePoints: what fast hits pay, how chests count and sound, breaking by
// hits or by the DeathTimer, the broken flight and the saved form.
#include "tests/gameplay/PlayerTestHelpers.h"

#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/GivePoints.h"
#include "objects/LevelFile.h"
#include "physics/Collider.h"
#include "physics/Contact.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Feeds GivePoints contacts built by hand, so a hit's speed and partner are exact and no physics
// step runs. What a hit pays is read back from the pictures of the live bubbles it leaves on the
// stage, and what it plays from a static list that a global hook fills. Both the list and the hook
// outlive a test, so the fixture resets them around each one. A test makes a piece, hits or breaks
// it, and runs whole frames when only the clock can bring the result.
std::vector<int>& PlayedSounds()
{
    static std::vector<int> sounds;
    return sounds;
}

// A free function has no fixture to write to, which is why the ids go to the shared static list.
// They are kept in the order played.
void RecordSound(int id)
{
    PlayedSounds().push_back(id);
}

// The points that the bubbles on the stage carry (a "2" bubble pays two).
int PointsInBubbles()
{
    int points = 0;
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const Sprite* sprite = object->GetComponent<Sprite>();
        // Only live bubbles count, and one without a sprite adds nothing. Five points made as 2 +
        // 2 + 1 and as 1 + 1 + 1 + 2 both come to 5, so the tests do not depend on how a payment
        // was split.
        if (object->alive && object->name == "APoint" && sprite != nullptr)
            points += sprite->texturePath == "pointbubble2.png" ? 2 : 1;
    }
    return points;
}

class GivePointsTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // The frame counts expected below hold only for a known starting clock and the nominal
        // step of 0.0085 s.
        SetGameClock(0.0f);
        SetTimeStep(NominalTimeStep);
        // The list is static and still holds what an earlier test played.
        PlayedSounds().clear();
        SetGivePointsSoundPlayer(RecordSound);
        hitter = MakePlayer(1, Vec3(3.0f, 0.0f, 0.0f));
    }
    void TearDown() override
    {
        // The hook is global: left in place, it would go on recording for tests outside this
        // fixture.
        SetGivePointsSoundPlayer(nullptr);
        PlayersTest::TearDown();
    }

    // A stage piece with an immovable body, a sphere and the component.
    GivePoints* MakePiece(GivePoints* points, const std::string& name = "chest")
    {
        GameObject* piece = MakeObject(name);
        PhysicsDef def;
        def.position = Vec3(2.0f, 0.0f, 0.0f);
        AttachPhysics(piece, def);
        // Zero inverse mass means infinite mass. The flight test puts it back to 1 before it
        // breaks its piece.
        piece->GetComponent<VornPhysics::RigidBody>()->inverseMass = 0.0f;
        return piece->AddComponent(points);
    }

    // The piece's copy of a contact with the player moving at the given speed.
    VornPhysics::Contact Hit(GivePoints* points, float speed, GameObject* by = nullptr)
    {
        // The contact always names the piece as bodyA, and bodyB is the one that hits. Without a
        // given object that is the fixture's player, so hitter must point at a living player at
        // the time of the call.
        GameObject* other = by != nullptr ? by : hitter->owner;
        VornPhysics::Contact contact;
        contact.bodyA = points->owner->GetComponent<VornPhysics::RigidBody>();
        contact.bodyB = other->GetComponent<VornPhysics::RigidBody>();
        contact.normal = Vec3(-1.0f, 0.0f, 0.0f);
        // The piece stands at x = 2 and the player at x = 3, so a negative x velocity closes in on
        // the piece. It lies wholly along the normal: speed 3 gives (-3, 0, 0) · (-1, 0, 0) = 3,
        // with no sideways part to blur the threshold.
        contact.bodyB->velocity = Vec3(-speed, 0.0f, 0.0f);
        return contact;
    }

    // Hits the piece once, fast; returns the points paid by that hit.
    int HitOnce(GivePoints* points, float speed = 3.0f)
    {
        // Bubbles of earlier hits stay on the stage, as no frame runs between hits, so a hit's pay
        // is the difference and not the total.
        const int before = PointsInBubbles();
        VornPhysics::Contact contact = Hit(points, speed);
        points->OnCollision(contact);
        return PointsInBubbles() - before;
    }

    // One frame of object updates and the sweep, then the clock moves on.
    static void ClockFrame()
    {
        // The clock moves after the update, so the first update after a break still sees the time
        // of the break. The frame counts in the tests rest on this order.
        GetObjectManager().UpdateObjects(TimeStep());
        GetObjectManager().DestroyDeadObjects();
        SetGameClock(GameClock() + TimeStep());
    }

    CharacterController* hitter = nullptr;
};

}  // namespace

// A chest pays 1 for each hit and its full points only for the breaking one, while a plain piece
// pays in full every time. Chest sounds follow the hits left: 35 with two left, 36 with one, 34 at
// the break. A chest of five is therefore silent for two hits (four and three left) and then plays
// 35, 36, 34. A count of 0 never breaks.
TEST_F(GivePointsTest, HitsCountSoundAndPayAsTheChestRulesSay)
{
    struct Case {
        const char* what;
        int32_t points;
        bool chest;
        int32_t hits;
        std::vector<int> paid;    // per hit
        std::vector<int> sounds;  // per hit; 0 for none
        bool broken;
    };
    const Case cases[] = {
        {"chest of three", 5, true, 3, {1, 1, 5}, {35, 36, 34}, true},
        {"chest of five", 5, true, 5, {1, 1, 1, 1, 5}, {0, 0, 35, 36, 34}, true},
        {"chest that never breaks", 5, true, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, false},
        {"plain piece", 3, false, 0, {3, 3, 3, 3}, {0, 0, 0, 0}, false},
        {"plain breakable", 3, false, 2, {3, 3}, {0, 34}, true},
    };
    for (const Case& c : cases) {
        GivePoints* points = MakePiece(new GivePoints(c.points, c.chest, c.hits));
        for (size_t hit = 0; hit < c.paid.size(); ++hit) {
            PlayedSounds().clear();
            EXPECT_EQ(HitOnce(points), c.paid[hit]) << c.what << ", hit " << hit + 1;
            // A 0 in the table becomes an empty list, so a hit that should be silent fails on any
            // recorded id, and one that should sound fails if it plays twice.
            const std::vector<int> expected = c.sounds[hit] != 0 ? std::vector<int>{c.sounds[hit]} : std::vector<int>{};
            EXPECT_EQ(PlayedSounds(), expected) << c.what << ", hit " << hit + 1;
        }
        EXPECT_EQ(points->broken, c.broken) << c.what;
        EXPECT_EQ(points->owner->GetComponent<VornPhysics::SphereCollider>()->ghost, c.broken) << c.what;
        points->owner->alive = false;
        ClearObjectList();
        // Clearing the list takes the player with it, so hitter has to be made anew before the
        // next case uses it.
        hitter = MakePlayer(1, Vec3(3.0f, 0.0f, 0.0f));
    }
}

// The count still goes down by one per hit, -1 to -2 to -3, but it has passed zero already and so
// cannot reach the break. At the lowest int32_t it must stay put, since one more decrement would
// be signed overflow. The third case takes one step down to that limit and then holds there.
TEST_F(GivePointsTest, ANegativeCountNeverBreaksAndStopsAtTheLowestValue)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {-1, -3},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<int32_t>::min() + 1, std::numeric_limits<int32_t>::min()}};
    for (const auto& [hits, after] : cases) {
        GivePoints* points = MakePiece(new GivePoints(2, false, hits));
        EXPECT_EQ(HitOnce(points), 2) << hits;
        EXPECT_EQ(HitOnce(points), 2) << hits;
        EXPECT_EQ(points->hitsToBreak, after) << hits;
        EXPECT_FALSE(points->broken) << hits;
        EXPECT_TRUE(PlayedSounds().empty()) << hits;
        points->owner->alive = false;
    }
}

// The limit is strict: exactly 2.0 leaves the five hits untouched and pays nothing, 2.0001 takes
// the count to 4 and pays 2. Pay and count are checked together because a slow touch must change
// neither.
TEST_F(GivePointsTest, OnlyHitsFasterThanTwoCount)
{
    const std::pair<float, bool> cases[] = {{2.0f, false}, {2.0001f, true}, {0.5f, false}, {8.0f, true}};
    for (const auto& [speed, counts] : cases) {
        GivePoints* points = MakePiece(new GivePoints(2, false, 5));
        EXPECT_EQ(HitOnce(points, speed), counts ? 2 : 0) << speed;
        EXPECT_EQ(points->hitsToBreak, counts ? 4 : 5) << speed;
        points->owner->alive = false;
    }
}

TEST_F(GivePointsTest, AHitFromSomethingElseCountsButPaysNobody)
{
    // A piece that carries a player's name is hit fast by a rock.
    GivePoints* points = MakePiece(new GivePoints(4, false, 3), "Player3");
    GameObject* rock = MakeObject("rock");
    AttachPhysics(rock, PhysicsDef{});
    VornPhysics::Contact contact = Hit(points, 3.0f, rock);
    points->owner->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(3.0f, 0.0f, 0.0f);
    points->OnCollision(contact);
    // Counting does not hang on there being someone to pay: the rock takes the count from 3 to 2.
    EXPECT_EQ(points->hitsToBreak, 2);
    EXPECT_EQ(PointsInBubbles(), 0);

    // A player object without its controller is not paid either.
    GivePoints* crate = MakePiece(new GivePoints(4, false, 0));
    // The name alone does not make a payee; the controller has to be there too.
    GameObject* bare = MakeObject("Player4");
    AttachPhysics(bare, PhysicsDef{});
    VornPhysics::Contact bareHit = Hit(crate, 3.0f, bare);
    crate->OnCollision(bareHit);
    EXPECT_EQ(PointsInBubbles(), 0);

    // Nor is anyone when the other side has no body.
    VornPhysics::Contact lone = Hit(crate, 3.0f);
    lone.bodyB = nullptr;
    lone.bodyA->velocity = Vec3();
    crate->OnCollision(lone);
    EXPECT_EQ(PointsInBubbles(), 0);
}

// A live chest with three hits left would pay 1 and play 35 here. Being dead has to stop the
// count, the pay and the sound alike, because a dead object stays in the list until the next
// sweep.
TEST_F(GivePointsTest, ADeadPieceTakesNoHits)
{
    GivePoints* points = MakePiece(new GivePoints(3, true, 3));
    points->owner->alive = false;
    EXPECT_EQ(HitOnce(points), 0);
    EXPECT_EQ(points->hitsToBreak, 3);
    EXPECT_TRUE(PlayedSounds().empty());
}

// A moving piece keeps its heading and is scaled to speed 10: (3, 4) has length 5 and becomes (6,
// 8). A piece at rest has no heading, so one random draw picks an angle: 71 * 360 / 32767 =
// 0.780053 degrees, and ten times its cosine and sine gives (9.99907, 0.13614).
TEST_F(GivePointsTest, ABrokenPieceFliesOffAtTenSpinningAndGoesThreeSecondsLater)
{
    struct Case {
        Vec3 velocity;
        Vec3 flight;
        int randomAfter;  // the next draw shows whether the break drew one
    };
    // Seed 10 draws 71 first: an angle of 0.780053 degrees.
    const Case cases[] = {
        {Vec3(), Vec3(9.99907f, 0.13614f, 0.0f), 16899},
        {Vec3(3.0f, 4.0f, 0.0f), Vec3(6.0f, 8.0f, 0.0f), 71},
    };
    for (const Case& c : cases) {
        // Seeded anew for each case, since the table expects both to start from the same first
        // draw.
        SeedRandom(10);
        SetGameClock(50.0f);
        GivePoints* points = MakePiece(new GivePoints());
        auto* body = points->owner->GetComponent<VornPhysics::RigidBody>();
        body->inverseMass = 1.0f;
        body->velocity = c.velocity;
        points->Break();
        EXPECT_EQ(points->breakTime, 50.0f);
        points->Update(TimeStep());
        EXPECT_NEAR(body->velocity.x, c.flight.x, 1e-4f);
        EXPECT_NEAR(body->velocity.y, c.flight.y, 1e-4f);
        EXPECT_EQ(body->velocity.z, 0.0f);
        EXPECT_EQ(body->damping, 1.0f);
        EXPECT_EQ(body->angularVelocity, Vec3(0.0f, 0.0f, 10.0f));
        // 16899 is the second number of the seed, so the resting piece used exactly one draw. The
        // moving piece must leave 71 unused, or the random sequence would shift for everything
        // after it.
        EXPECT_EQ(Random(), c.randomAfter);
        points->owner->alive = false;
        ClearObjectList();
    }
}

TEST_F(GivePointsTest, ABrokenPieceIsRemovedInTheUpdateThreeSecondsOn)
{
    // Starting at 0 makes the break time itself 0, which must work as a real time as well as 50
    // does.
    for (float start : {0.0f, 50.0f}) {
        SetGameClock(start);
        GivePoints* points = MakePiece(new GivePoints());
        // The sweep destroys the object, so the loop looks it up by id; the old pointers may not
        // be used after that.
        const uint32_t id = points->owner->id;
        points->Break();
        SetGameClock(GameClock() + 1.0f);
        points->Break();  // a second break keeps the first time
        EXPECT_EQ(points->breakTime, start);
        // Winds back the extra second, so that the frames are counted from the first break.
        SetGameClock(start);
        int frames = 0;
        // The cap turns a piece that never goes into a failed count instead of an endless loop.
        while (GetObjectManager().GetObject(id) != nullptr && frames < 1000) {
            ClockFrame();
            ++frames;
        }
        // After 352 steps the clock is at +2.992 and after 353 at +3.0005. The first update runs
        // at +0, so it takes one update more than steps.
        EXPECT_EQ(frames, 354) << start;  // the 354th update sees the clock at +3.0
    }
}

TEST_F(GivePointsTest, BreakingGhostsTheCompoundFirstAndMovesNothingWithoutABody)
{
    GameObject* piece = MakeObject("wreck");
    PhysicsDef def;
    def.shape = AttachAssemblage;
    AttachPhysics(piece, def);
    // The piece now has two colliders, and only the compound may turn into a ghost.
    auto* sphere = piece->AddComponent(new VornPhysics::SphereCollider());
    auto* points = piece->AddComponent(new GivePoints());
    points->Break();
    EXPECT_TRUE(piece->GetComponent<VornPhysics::PrimitiveAssemblage>()->ghost);
    EXPECT_FALSE(sphere->ghost);

    // No collider and no body: it breaks, stays put and still goes in time.
    GameObject* bare = MakeObject("sign");
    bare->GetComponent<Transform>()->position = Vec3(1.0f, 2.0f, 0.0f);
    const uint32_t bareId = bare->id;
    auto* barePoints = bare->AddComponent(new GivePoints());
    barePoints->Break();
    // 360 frames are a few more than the 354 that removal needs.
    for (int frame = 0; frame < 360; ++frame)
        ClockFrame();
    EXPECT_EQ(GetObjectManager().GetObject(bareId), nullptr);
}

TEST_F(GivePointsTest, TheDeathTimerBreaksAPieceInsteadOfEndingIt)
{
    GivePoints* points = MakePiece(new GivePoints());
    GameObject* piece = points->owner;
    const uint32_t id = piece->id;
    piece->AddComponent(new ScriptBox())->AddScript(new DeathTimer(3.0f));
    int frames = 0;
    while (!points->broken && frames < 1000) {
        ClockFrame();
        ++frames;
    }
    // 353 steps of 0.0085 s add up to 3.0005 s, while 352 reach only 2.992 s.
    EXPECT_EQ(frames, 353);
    EXPECT_TRUE(piece->alive);
    EXPECT_TRUE(PlayedSounds().empty());  // only a hit's break exhales
    int more = 0;
    while (GetObjectManager().GetObject(id) != nullptr && more < 1000) {
        ClockFrame();
        ++more;
    }
    // One fewer than for a break made between frames: this one happens inside an update, the clock
    // then moves on, and the next update already sees it one step later.
    EXPECT_EQ(more, 353);  // three seconds after the break
}

TEST_F(GivePointsTest, SavesItsThreeValuesAndReadsThemBack)
{
    GivePoints* points = MakePiece(new GivePoints(5, true, 3));
    // Broken before saving to show that the break is not stored: the piece read back is whole,
    // with its three hits.
    points->Break();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "givepoints-test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "piece").string();
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        writer.BeginObject(1);
        points->owner->Serialize(writer);
        writer.EndBlock();
        // The file must be closed before it is read back, or part of the text could still be in a
        // buffer.
        ASSERT_TRUE(writer.Close());
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\t\tComponent: \"GivePoints\" {\n"
                              "\t\t\tPointsGiven: 5\n"
                              "\t\t\tHits To Break: 3\n"
                              "\t\t\tIs Treasure Chest: true\n"
                              "\t\t}\n"),
              std::string::npos)
        << text.str();

    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    // Stops the test here if the count is wrong, as loaded[0] is read next.
    ASSERT_EQ(loaded.size(), 1u);
    auto* read = loaded[0]->GetComponent<GivePoints>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PointsGiven, 5);
    EXPECT_EQ(read->hitsToBreak, 3);
    EXPECT_TRUE(read->isTreasureChest);
    EXPECT_FALSE(read->broken);
    std::filesystem::remove_all(dir);
}
