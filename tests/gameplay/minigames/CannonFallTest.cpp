// Falling cannonballs and their growing shadows: when balls come, where they
// fall from, how the shadow grows, when a ball lands, and what is left after.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "core/Serializer.h"
#include "gameplay/actors/SpriteAnimators.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/minigames/CannonFall.h"
#include "objects/LevelFile.h"
#include "objects/ScriptBox.h"

#include <cmath>
#include <filesystem>

namespace {

// Drives a CannonFall by hand in a test arena and checks the ball and shadow pairs it keeps in
// drops. Pairs get there through SpawnCannonball, through Update once the accumulator has reached
// one, or straight from AddDrop, which needs no archetype files. Update then lets go of pairs
// whose ball has landed or vanished and turns slow balls back, and End clears what is left.
// Removal marks objects dead, so a test can still look at them until DestroyDeadObjects runs.
// Where a ball has to really fall, GameFrame comes before Update in each turn.
class CannonFallTest : public ArenaTest {
protected:
    // The member fall outlives this call, so its references are let go while the arena still has
    // its objects.
    void TearDown() override
    {
        fall.drops.clear();
        ArenaTest::TearDown();
    }

    // One objective update at the nominal step, as the manager runs it.
    void Tick(int updates = 1)
    {
        // The clock moves before the update, so the objective sees the time at the end of its
        // step. No GameFrame runs here, which leaves a ball at the height a test gave it.
        for (int n = 0; n < updates; ++n) {
            SetGameClock(GameClock() + NominalTimeStep);
            fall.Update(NominalTimeStep);
        }
    }

    // A drop whose ball is put at height z (a body unless told otherwise).
    CannonFall::Drop AddDrop(float z, bool withBody = true)
    {
        ObjectManager& objects = GetObjectManager();
        GameObject* ball = objects.GetObject(objects.CreateObject());
        ball->name = "cannonball";
        if (withBody) {
            PhysicsDef def;
            def.position = Vec3(0.0f, 0.0f, z);
            def.velocity = Vec3(0.0f, 0.0f, -fall.Speed);
            AttachPhysics(ball, def);
        }
        // The height is set on the transform for both kinds of ball, because one without a body
        // has no other place to carry it.
        ball->GetComponent<Transform>()->position = Vec3(0.0f, 0.0f, z);
        GameObject* shadow = objects.GetObject(objects.CreateObject());
        shadow->name = "shadow";
        CannonFall::Drop drop{ObjectRef(ball), ObjectRef(shadow)};
        fall.drops.push_back(drop);
        // The caller gets a copy of the pair, so it can still ask after both objects once
        // fall.drops has let its own entry go.
        return drop;
    }

    // Each test gets a new fixture and so a new objective with its default rates, changed by the
    // test where it needs exact numbers.
    CannonFall fall;
};

TEST_F(CannonFallTest, TheFirstBallComesOnceTheRateHasAccumulatedOne)
{
    // With no variation each update adds the same amount, about 0.00425. After 235 updates the sum
    // is 0.99875, still short of a ball; the 236th makes it 1.003.
    fall.RateVariation = 0.0f;
    fall.speedVariation = 0.0f;
    Tick(235);
    EXPECT_TRUE(Living("cannonball").empty());
    Tick();
    EXPECT_EQ(Living("cannonball").size(), 1u);
    EXPECT_EQ(Living("shadow").size(), 1u);
    // Spawning takes one off the accumulator and does not reset it, so the 0.003 beyond one counts
    // towards the next ball.
    EXPECT_NEAR(fall.accumulator, 0.003f, 1e-4f);
    // At most one ball per update, however large a step.
    fall.accumulator = 0.0f;
    SetGameClock(GameClock() + 10.0f);
    fall.Update(10.0f);
    EXPECT_EQ(Living("cannonball").size(), 2u);
}

TEST_F(CannonFallTest, NoRateSpawnsNothingAndDrawsNoRandomNumber)
{
    fall.Rate = 0.0f;
    fall.RateVariation = 0.0f;
    SeedRandom(10);
    Tick(2000);
    EXPECT_TRUE(Living("cannonball").empty());
    // 71 is the first number after seed 10. A single draw during the 2000 updates would have moved
    // the sequence on, and with it everything a seeded match decides later.
    EXPECT_EQ(Random(), 71);
}

TEST_F(CannonFallTest, ASeededBallFallsFromTwentyOverItsGrowingShadow)
{
    fall.speedVariation = 0.0f;
    // The seed has to be set right before the spawn, since the expected x and y come from the next
    // random numbers drawn.
    SeedRandom(10);
    fall.SpawnCannonball();
    ASSERT_EQ(fall.drops.size(), 1u);
    GameObject* ball = fall.drops[0].ball.Get();
    GameObject* shadow = fall.drops[0].shadow.Get();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(shadow, nullptr);
    const Vec3 at = ball->GetComponent<Transform>()->position;
    EXPECT_NEAR(at.x, -7.965331f, 1e-5f);
    EXPECT_NEAR(at.y, 0.173055f, 1e-5f);
    EXPECT_EQ(at.z, 20.0f);
    EXPECT_EQ(ball->GetComponent<VornPhysics::RigidBody>()->velocity, Vec3(0.0f, 0.0f, -1.5f));
    // The shadow lies on the floor at z 0, straight below the ball, so it marks the landing place
    // from the start.
    EXPECT_EQ(shadow->GetComponent<Transform>()->position, Vec3(at.x, at.y, 0.0f));

    auto* growth = shadow->GetScript<ShadowGrowth>();
    ASSERT_NE(growth, nullptr);
    EXPECT_FLOAT_EQ(growth->ScaleFactor, -0.005f);
    // The scale is still zero here because ShadowGrowth changes it in its own Update, which has
    // not run yet.
    EXPECT_EQ(shadow->GetComponent<Transform>()->graphicsScale, Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(shadow->GetComponent<Sprite>()->a, 0.5f);
}

TEST_F(CannonFallTest, TheShadowScaleFactorFollowsTheFallSpeed)
{
    struct Case {
        float velocity;
        float factor;
    };
    // The factor is the velocity divided by 300: -1.5 gives -0.005 and -3 gives -0.01. It keeps
    // the sign of a falling ball, so shipped shadows grow towards negative scales. Both zeros must
    // give a finite zero.
    const Case cases[] = {{-1.5f, -0.005f}, {-3.0f, -0.01f}, {-0.75f, -0.0025f}, {0.0f, 0.0f}, {-0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        const float factor = ShadowScaleFactor(c.velocity);
        EXPECT_TRUE(std::isfinite(factor));
        EXPECT_FLOAT_EQ(factor, c.factor);
    }
    // A standing ball (speed 0) still spawns, with a shadow that does not grow.
    fall.Speed = 0.0f;
    fall.speedVariation = 0.0f;
    // The standing ball goes through the whole spawn, so a factor of zero has to be accepted there
    // as well as in the bare function.
    fall.SpawnCannonball();
    ASSERT_EQ(fall.drops.size(), 1u);
    auto* growth = fall.drops[0].shadow.Get()->GetScript<ShadowGrowth>();
    EXPECT_EQ(growth->ScaleFactor, 0.0f);
}

TEST_F(CannonFallTest, AShadowGrowsOneStepPerUpdateAndStopsPastOne)
{
    struct Case {
        float factor;
        int updates;
        float scale;
    };
    // The stop is tested before a step is added, and exactly one does not count as past it. At
    // 0.25 a step, four updates reach 1.0, the fifth still adds and gives 1.25, and the sixth to
    // ninth change nothing. The negative rows take every step: 200 of -0.005 make -1.
    const Case cases[] = {
        {0.25f, 1, 0.25f},     {0.25f, 4, 1.0f},      {0.25f, 5, 1.25f}, {0.25f, 9, 1.25f},
        {-0.005f, 1, -0.005f}, {-0.005f, 200, -1.0f}, {0.0f, 50, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " x " << c.updates);
        ObjectManager& objects = GetObjectManager();
        GameObject* shadow = objects.GetObject(objects.CreateObject());
        Sprite* sprite = shadow->AddComponent(new Sprite());
        // Attaching the script sets the sprite's red to 1. The sprite must therefore be on the
        // object first, and it starts from 2 so that the change shows.
        sprite->r = 2.0f;
        auto* growth = new ShadowGrowth();
        growth->ScaleFactor = c.factor;
        shadow->AddComponent(new ScriptBox())->AddScript(growth);
        EXPECT_EQ(sprite->r, 1.0f);
        for (int n = 0; n < c.updates; ++n)
            growth->Update(NominalTimeStep);
        const Vec3 scale = shadow->GetComponent<Transform>()->graphicsScale;
        EXPECT_NEAR(scale.x, c.scale, 1e-4f);
        EXPECT_NEAR(scale.y, c.scale, 1e-4f);
        EXPECT_EQ(scale.z, 0.0f);
        // The cap of five steps fits the 0.25 rows, the sole positive ones; a new positive factor
        // in the table would need its own count.
        const int grown = c.factor > 0.0f ? std::min(c.updates, 5) : c.updates;
        // The alpha moves with the scale, by half a 255th per unit of scale. Five steps of 0.25
        // give 0.5 + 1.25 * 0.5 / 255, about 0.50245, while 200 steps of -0.005 take it down to
        // about 0.498.
        EXPECT_NEAR(sprite->a, 0.5f + grown * c.factor * 0.5f / 255.0f, 1e-5f);
        shadow->alive = false;
    }
}

TEST_F(CannonFallTest, LandedBallsGoWithTheirShadowsAndTheNextPairIsStillChecked)
{
    const CannonFall::Drop first = AddDrop(-1.0f);
    const CannonFall::Drop middle = AddDrop(5.0f);
    const CannonFall::Drop last = AddDrop(-1.0f);
    // Without a rate the update cannot add a pair of its own, so the one entry left has to be one
    // of the three made here.
    fall.Rate = 0.0f;
    fall.RateVariation = 0.0f;
    Tick();
    ASSERT_EQ(fall.drops.size(), 1u);
    EXPECT_EQ(fall.drops[0].ball.Id(), middle.ball.Id());
    for (const CannonFall::Drop& gone : {first, last}) {
        // Get still finds the objects, since landing marks them dead and nothing has destroyed
        // them yet.
        EXPECT_FALSE(gone.ball.Get()->alive);
        EXPECT_FALSE(gone.shadow.Get()->alive);
    }
    EXPECT_TRUE(middle.ball.Get()->alive);
    EXPECT_TRUE(middle.shadow.Get()->alive);
}

TEST_F(CannonFallTest, ASlowBallIsSentBackUpAndStaysUntilTheEnd)
{
    fall.Rate = 0.0f;
    fall.RateVariation = 0.0f;
    const CannonFall::Drop slow = AddDrop(3.0f);
    // Half of the speed of 1.5 is 0.75, so a fall at 0.7 counts as slow. The ball is then sent up
    // at the full speed, not at the speed it had.
    slow.ball.Get()->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(0.0f, 0.0f, -0.7f);
    Tick();
    EXPECT_EQ(slow.ball.Get()->GetComponent<VornPhysics::RigidBody>()->velocity, Vec3(0.0f, 0.0f, 1.5f));
    // Exactly half the speed is not slow.
    const CannonFall::Drop steady = AddDrop(3.0f);
    steady.ball.Get()->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(0.0f, 0.0f, -0.75f);
    Tick();
    EXPECT_EQ(steady.ball.Get()->GetComponent<VornPhysics::RigidBody>()->velocity, Vec3(0.0f, 0.0f, -0.75f));

    // End takes pairs whose balls are still in the air, whichever way they are moving.
    fall.End();
    EXPECT_TRUE(fall.drops.empty());
    for (const CannonFall::Drop& drop : {slow, steady}) {
        EXPECT_FALSE(drop.ball.Get()->alive);
        EXPECT_FALSE(drop.shadow.Get()->alive);
    }
}

TEST_F(CannonFallTest, BallsGoneElsewhereOrWithoutBodiesAreHandledByTheirIds)
{
    fall.Rate = 0.0f;
    fall.RateVariation = 0.0f;
    const CannonFall::Drop vanished = AddDrop(5.0f);
    const CannonFall::Drop bodiless = AddDrop(5.0f, false);
    vanished.ball.Get()->alive = false;
    // Being dead is not enough for this case: Get turns null after the object has been destroyed,
    // and that is the state the update has to cope with.
    GetObjectManager().DestroyDeadObjects();
    ASSERT_EQ(vanished.ball.Get(), nullptr);
    Tick();
    // The vanished ball's pair is dropped and its shadow goes; the one without
    // a body is only placed and left falling.
    ASSERT_EQ(fall.drops.size(), 1u);
    EXPECT_EQ(fall.drops[0].ball.Id(), bodiless.ball.Id());
    EXPECT_FALSE(vanished.shadow.Get()->alive);
    // Landing is read from the transform, so it works without a body, and a height of exactly zero
    // already counts as landed.
    bodiless.ball.Get()->GetComponent<Transform>()->position.z = 0.0f;
    Tick();
    EXPECT_TRUE(fall.drops.empty());
    EXPECT_FALSE(bodiless.ball.Get()->alive);
}

TEST_F(CannonFallTest, AnEmptyOrMissingArchetypeSkipsTheSpawn)
{
    struct Case {
        const char* file;
        bool missing;
    };
    const Case cases[] = {{"shadow", false}, {"shadow", true}, {"cannonball", false}, {"cannonball", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.missing ? " missing" : " empty"));
        // The shipped text is kept and written back after the row, so each row breaks one
        // archetype while the other is whole.
        const std::string text = ReadTestFile(c.file);
        if (c.missing)
            std::filesystem::remove(c.file);
        else
            WriteTestFile(c.file, "{\n}\n");
        // The cached text has to go after each change to the file, or the spawn could work from
        // what was read before.
        TextFileCache::Drop(c.file);
        testing::internal::CaptureStdout();
        fall.SpawnCannonball();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("CAN'T FIND YO LEVEL") != std::string::npos, c.missing) << printed;
        // A pair is made whole or not at all: when either half cannot be loaded, no living ball is
        // left without a shadow and no shadow without a ball.
        EXPECT_TRUE(fall.drops.empty());
        EXPECT_TRUE(Living("shadow").empty());
        EXPECT_TRUE(Living("cannonball").empty());
        WriteTestFile(c.file, text);
        TextFileCache::Drop(c.file);
        GetObjectManager().DestroyDeadObjects();
    }
}

TEST_F(CannonFallTest, TheShippedBallLandsAndGoesWithItsShadow)
{
    fall.Rate = 0.0f;
    fall.RateVariation = 0.0f;
    fall.speedVariation = 0.0f;
    fall.SpawnCannonball();
    ASSERT_EQ(fall.drops.size(), 1u);
    const CannonFall::Drop drop = fall.drops[0];
    int frames = 0;
    // The limit of 1000 frames ends the loop with a failed check if the ball never lands.
    while (!fall.drops.empty() && frames < 1000) {
        GameFrame();
        fall.Update(NominalTimeStep);
        ++frames;
    }
    // 20 units at 1.5 x 5 units per game second, about 314 frames.
    EXPECT_NEAR(frames, 315, 3);
    EXPECT_EQ(drop.ball.GetLive(), nullptr);
    EXPECT_EQ(drop.shadow.GetLive(), nullptr);
    // The shadow was about 1.57 across when its ball landed.
}

TEST_F(CannonFallTest, AfterTheEndNoBallOrShadowIsLeft)
{
    fall.Start();
    // Slow motion would stretch the 300 frames over less game time, so it is ended before they
    // run.
    StopSlowMotion();
    fall.Rate = 5.0f;
    for (int n = 0; n < 300; ++n) {
        GameFrame();
        fall.Update(NominalTimeStep);
    }
    EXPECT_FALSE(Living("cannonball").empty());
    fall.End();
    EXPECT_FALSE(fall.started);
    EXPECT_TRUE(Living("cannonball").empty());
    EXPECT_TRUE(Living("shadow").empty());
}

TEST_F(CannonFallTest, SavedValuesLoadBackInTheOrderWritten)
{
    fall.Rate = 2.0f;
    fall.RateVariation = 0.1f;
    fall.Speed = 3.0f;
    fall.speedVariation = 0.5f;
    const std::string file = scratch.File("section.txt");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    fall.Serialize(writer);
    // The file is read back below, so it has to be closed first, with everything written out.
    ASSERT_TRUE(writer.Close());
    TextFileCache::Drop(file);
    // The whole text is compared, which pins the spelling and order of the keys; renaming one here
    // would leave saved levels unreadable to the new name.
    EXPECT_EQ(ReadTestFile(file),
              "{\n\tObjective: CannonFall\n\tRate: 2\n\tRateVariation: 0.1\n\tSpeed: 3\n\tspeedVariation: 0.5\n}\n");

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string key, value;
    // One line is taken from the reader first, and Deserialize carries on from there.
    reader.ReadLine(key, value);
    CannonFall loaded;
    loaded.Deserialize(reader);
    // The loaded objective is a new one with its own defaults, a speed of 1.5 among them, so the 3
    // can have come from nowhere but the file.
    EXPECT_EQ(loaded.Rate, 2.0f);
    EXPECT_EQ(loaded.RateVariation, 0.1f);
    EXPECT_EQ(loaded.Speed, 3.0f);
    EXPECT_EQ(loaded.speedVariation, 0.5f);
}

}  // namespace
