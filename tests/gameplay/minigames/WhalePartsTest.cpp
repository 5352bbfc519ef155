// The whale's health, the barnacles that ride on it, hits passed on by a
// rider that follows it, and the spout's sprays.
#include "tests/gameplay/WhaleTestHelpers.h"

#include "gameplay/actors/Follow.h"

#include <cmath>
#include <filesystem>

namespace {

// Slack for the spout tests, used alike on lengths, degrees, velocity components and game seconds,
// so a change to it loosens or tightens all of these at once.
constexpr float Near = 1e-4f;

int PointsInFlight()
{
    int count = 0;
    // An object marked dead can stay in the list until the next sweep, so the count also looks at
    // alive.
    for (const GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == "APoint")
            ++count;
    return count;
}

void ClearPoints()
{
    // The loop only marks. The sweep waits until it is over, because removing objects while
    // walking the list would disturb the walk.
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->name == "APoint")
            object->alive = false;
    GetObjectManager().DestroyDeadObjects();
}

TEST_F(WhaleTest, HealthCountsOnlyFastPlayerHitsAndSendsTheWhaleOffAtZero)
{
    GameObject* boss = MakeObject("boss");
    AttachPhysics(boss, PhysicsDef{});
    auto* box = boss->AddComponent(new ScriptBox());
    auto* pathing = new PiratePathing();
    auto* health = new BossHealth();
    box->AddScript(pathing);
    box->AddScript(health);
    GameObject* player = MakeObject("Player2");
    AttachPhysics(player, PhysicsDef{});
    GameObject* rock = MakeObject("rock");
    AttachPhysics(rock, PhysicsDef{});

    // Each row: the hitter, its speed and the health left after the hit.
    const struct {
        GameObject* hitter;
        float speed;
        int32_t health;
        bool stop;
    } hits[] = {
        {player, 2.0f, 7, false}, {rock, 9.0f, 7, false},   {player, 2.01f, 6, false}, {player, 5.0f, 5, false},
        {player, 5.0f, 4, false}, {player, 5.0f, 3, false}, {player, 5.0f, 2, false},  {player, 5.0f, 1, false},
        {player, 5.0f, 0, true},  {player, 5.0f, -1, true},
    };
    // The rows share one boss, so each expected health builds on the row before and their order
    // matters. It starts at 7: speed 2.0 is not fast enough, the rock's 9.0 does not count because
    // it is no player, and 2.01 takes the first point.
    for (const auto& hit : hits) {
        VornPhysics::Contact contact = Hit(boss, hit.hitter, hit.speed);
        health->TakeHit(contact);
        EXPECT_EQ(health->health, hit.health) << hit.hitter->name << " " << hit.speed;
        // The flag must stay down through health 1 and come up with the hit that reaches 0. A
        // further hit still counts, to -1, and leaves the flag up.
        EXPECT_EQ(pathing->stopFlag, hit.stop) << hit.health;
    }

    // A boss that is going takes no more hits.
    boss->alive = false;
    VornPhysics::Contact late = Hit(boss, player, 5.0f);
    health->TakeHit(late);
    EXPECT_EQ(health->health, -1);
}

TEST_F(WhaleTest, ABarnaclePaysFiveTakesTwoHitsAndFallsOff)
{
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    // The first barnacle takes the hits. It stays first in the list after it falls, since falling
    // does not kill it, so index 1 further down is a different, still attached rider.
    GameObject* barnacle = Living("barnacle").front();
    BarnacleLogic* logic = LogicOf(barnacle);
    MakePlayer(1, Vec3(5.0f, 5.0f, 0.0f));
    GameObject* player = Named("Player2");
    auto* barnacleBody = barnacle->GetComponent<VornPhysics::RigidBody>();

    // Each row: the hitter's speed, then the barnacle's hits left, whether it
    // fell, the whale's health and whether points flew.
    const struct {
        float speed;
        int32_t hitsLeft;
        bool fallen;
        int32_t health;
        bool paid;
    } hits[] = {
        {2.0f, 2, false, 7, false},
        {3.0f, 1, false, 6, true},
        {3.0f, 0, true, 5, true},
        {9.0f, 0, true, 5, false},
    };
    // Hits add up over the rows. The 2.0 hit changes nothing; the first 3.0 hit takes hitsLeft
    // from 2 to 1 and the whale from 7 to 6; the second brings 1 to 0, the fall and health 5.
    // After that even 9.0 neither hurts the whale nor pays.
    for (const auto& hit : hits) {
        // Points left from the row before would make an unpaid hit look paid.
        ClearPoints();
        VornPhysics::Contact contact = Hit(barnacle, player, hit.speed);
        barnacle->GetComponent<ScriptBox>()->OnCollision(contact);
        EXPECT_EQ(logic->hitsLeft, hit.hitsLeft) << hit.speed;
        EXPECT_EQ(logic->fallen, hit.fallen) << hit.speed;
        EXPECT_EQ(HealthOf(whale)->health, hit.health) << hit.speed;
        EXPECT_EQ(PointsInFlight() > 0, hit.paid) << hit.speed;
    }
    // Falling is left to the physics body: the last counted hit gives it a downward acceleration
    // and a mass of one half, in place of the position the whale dictated.
    EXPECT_EQ(barnacleBody->acceleration, Vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(barnacleBody->inverseMass, 2.0f);

    // Fallen, it no longer rides along; the others do.
    whale->GetComponent<Transform>()->position = Vec3(3.0f, -4.0f, 0.0f);
    // Whale and fallen barnacle are put at places of their own, so that an update which still
    // copied the whale's position would show.
    barnacle->GetComponent<Transform>()->position = Vec3(-7.0f, 0.0f, 0.0f);
    LogicOf(Living("barnacle")[1])->Update(0.0f);
    logic->Update(0.0f);
    EXPECT_EQ(barnacle->GetComponent<Transform>()->position, Vec3(-7.0f, 0.0f, 0.0f));
    GameObject* rider = Living("barnacle")[1];
    EXPECT_EQ(rider->GetComponent<Transform>()->position, Vec3(3.0f, -4.0f, 0.0f) + LogicOf(rider)->offset);

    // When the whale goes, every rider goes, fallen or not.
    whale->alive = false;
    Frame();
    Frame();
    EXPECT_TRUE(Living("barnacle").empty());
}

TEST_F(WhaleTest, SevenHitsOnTheRidersSendTheWhaleOff)
{
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    MakePlayer(0, Vec3(5.0f, 5.0f, 0.0f));
    GameObject* player = Named("Player1");
    int hits = 0;
    for (GameObject* barnacle : Living("barnacle")) {
        // A barnacle passes on two hits at most, so seven need four riders: 2 + 2 + 2 + 1. Once
        // the count is seven, the remaining barnacles are left alone.
        for (int twice = 0; twice < 2 && hits < 7; ++twice) {
            // Checked before each hit, so the flag is known to be down after six hits and the
            // seventh alone can raise it.
            EXPECT_FALSE(PathingOf(whale)->stopFlag) << hits;
            VornPhysics::Contact contact = Hit(barnacle, player, 4.0f);
            barnacle->GetComponent<ScriptBox>()->OnCollision(contact);
            ++hits;
        }
    }
    EXPECT_EQ(HealthOf(whale)->health, 0);
    EXPECT_TRUE(PathingOf(whale)->stopFlag);
}

TEST_F(WhaleTest, ABarnacleReadFromAFileRidesNothingAndGoes)
{
    GameObject* barnacle = MakeObject("barnacle");
    // The object is destroyed within the coming frame, after which the pointer must not be used.
    // The id can still be looked up.
    const uint32_t barnacleId = barnacle->id;
    auto* logic =
        static_cast<BarnacleLogic*>(barnacle->AddComponent(new ScriptBox())->AddScriptByName(BarnacleLogic::Key));
    ASSERT_NE(logic, nullptr);
    EXPECT_FALSE(logic->boss.IsSet());
    EXPECT_EQ(logic->hitsLeft, BarnacleHits);
    Frame();
    // Killed and swept in the same frame.
    EXPECT_EQ(GetObjectManager().GetObject(barnacleId), nullptr);

    // The shipped rider is the same until the whale names itself.
    const std::vector<GameObject*> loaded = LoadLevel(BarnacleFile);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(LogicOf(loaded.front()), nullptr);
    EXPECT_FALSE(LogicOf(loaded.front())->boss.IsSet());
}

TEST_F(WhaleTest, ARiderThatFollowsTheWhalePassesItsHitsOn)
{
    MakeWhaleAssemblage(nullptr);
    GameObject* whale = Whale();
    GameObject* player = MakeObject("Player3");
    AttachPhysics(player, PhysicsDef{});
    GameObject* rider = MakeObject("stars");
    AttachPhysics(rider, PhysicsDef{});
    auto* follow = new Follow(whale, Vec3());
    rider->AddComponent(new ScriptBox())->AddScript(follow);
    GameObject* plain = MakeObject("plain");
    // Both scripts sit on the same rider. The test calls OnCollision on each script itself rather
    // than through the box, so the effect of one cannot be taken for the other's.
    auto* followPlain = new Follow(plain, Vec3());
    rider->GetComponent<ScriptBox>()->AddScript(followPlain);

    VornPhysics::Contact contact = Hit(rider, player, 3.0f);
    follow->OnCollision(contact);
    EXPECT_EQ(HealthOf(whale)->health, 6);
    // Following something without health passes nothing and breaks nothing.
    followPlain->OnCollision(contact);
    EXPECT_EQ(HealthOf(whale)->health, 6);
    // A rider marked dead passes nothing on, even though its script still exists and is called.
    rider->alive = false;
    follow->OnCollision(contact);
    EXPECT_EQ(HealthOf(whale)->health, 6);
}

class SpoutTest : public WhaleTest {
protected:
    void SetUp() override
    {
        WhaleTest::SetUp();
        spout = MakeObject("spout");
        spout->GetComponent<Transform>()->position = Vec3(1.0f, 2.0f, 0.0f);
        fountain = new Fountain();
        spout->AddComponent(new ScriptBox())->AddScript(fountain);
        // The clock starts above zero and is moved only by Step, so a start time equal to the
        // clock cannot be a leftover zero.
        SetGameClock(5.0f);
    }
    // One update of the spout at the next clock value.
    void Step()
    {
        // The update comes before the clock moves on. A test that reads GameClock just before Step
        // therefore holds the very time that update saw.
        fountain->Update(NominalTimeStep);
        SetGameClock(GameClock() + NominalTimeStep);
    }
    GameObject* spout = nullptr;
    Fountain* fountain = nullptr;
};

TEST_F(SpoutTest, ASprayLastsOneAndAHalfSecondsOfBallsFanningUpward)
{
    // With the fountains switched off, an update only leaves the spout ready to start. The first
    // update after switching on records the start time and begins the spray, but no ball leaves
    // yet.
    Step();
    EXPECT_TRUE(fountain->startTrigger);
    EXPECT_EQ(Living("cannonball").size(), 0u);

    SetFountainsEnabled(true);
    const float start = GameClock();
    Step();
    EXPECT_FLOAT_EQ(fountain->sprayStart, start);
    EXPECT_TRUE(fountain->spraying);
    EXPECT_EQ(Living("cannonball").size(), 0u);

    size_t balls = 0;
    // Starts at one for the step that began the spray. The limit of 1000 ends the loop if the
    // spray never does.
    int updates = 1;
    float lastShot = start;
    float now = start;
    while (fountain->spraying && updates < 1000) {
        now = GameClock();
        Step();
        ++updates;
        const std::vector<GameObject*> flying = Living("cannonball");
        if (flying.size() == balls)
            continue;
        // One update may shoot one ball at most. Two at once would break the pairing of ball and
        // time used below.
        ASSERT_EQ(flying.size(), balls + 1);
        balls = flying.size();
        // Shots can only happen on an update, so a ball may come up to one time step later than
        // the interval asks.
        EXPECT_LE(now - lastShot, fountain->interval + NominalTimeStep + Near);
        lastShot = now;
        const GameObject* ball = flying.back();
        // A ball starts 0.1 from the spout, so ten times the offset is its unit direction. A ball
        // going straight up starts at (1.0, 2.1), which gives d = (0, 1), 90 degrees and a
        // velocity of (0, 3).
        const Vec3 d = (ball->GetComponent<Transform>()->position - Vec3(1.0f, 2.0f, 0.0f)) * 10.0f;
        EXPECT_NEAR(d.Length(), 1.0f, Near);
        const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.1415927f;
        EXPECT_GE(degrees, 60.0f - Near);
        EXPECT_LE(degrees, 120.0f + Near);
        const Vec3 v = ball->GetComponent<VornPhysics::RigidBody>()->velocity;
        EXPECT_NEAR(v.x, 3.0f * d.x, Near);
        EXPECT_NEAR(v.y, 3.0f * d.y, Near);
    }
    // It stops at the first update past 1.5 game seconds.
    EXPECT_GT(now, start + 1.5f);
    EXPECT_LE(now - NominalTimeStep, start + 1.5f);
    EXPECT_GE(balls, 8u);
    EXPECT_LE(balls, 30u);
    Step();
    EXPECT_EQ(Living("cannonball").size(), balls);
}

TEST_F(SpoutTest, WithNoBallToLoadTheSprayKeepsItsTime)
{
    // Removing the file is not enough: text already read could still come from the cache, so that
    // is emptied too.
    std::filesystem::remove("cannonball");
    TextFileCache::Clear();
    SetFountainsEnabled(true);
    testing::internal::CaptureStdout();
    const float start = GameClock();
    float now = start;
    // The spout is not spraying before its first update, so the condition can only be tested after
    // a step. The ten seconds guard against a spray without end.
    do {
        now = GameClock();
        Step();
    } while (fountain->spraying && now < start + 10.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(now, start + 1.5f);
    EXPECT_LE(now - NominalTimeStep, start + 1.5f);
    EXPECT_NE(out.find("CAN'T FIND YO LEVEL, YA DON GOOFED!"), std::string::npos);
}

TEST_F(SpoutTest, ANewFountainSwitchesEverySpoutOff)
{
    SetFountainsEnabled(true);
    Step();
    ASSERT_TRUE(fountain->spraying);
    // Merely constructing a Fountain turns the shared switch off. This one is never attached to an
    // object or updated.
    Fountain other;
    EXPECT_FALSE(FountainsEnabled());
    const float shot = fountain->nextShot;
    // Switched off in mid-spray, the spout is held rather than ended: spraying stays set and
    // nextShot does not move, however many updates follow.
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_TRUE(fountain->spraying);
    EXPECT_EQ(fountain->nextShot, shot);
}

}  // namespace
