// The reaction scripts: fish frames on fast hits, the rainbow start frame,
// the squid's blink on the random sequence, squishes, shadow growth, colour
// flashes, and their care with missing or replaced components.
#include "tests/gameplay/PlayerTestHelpers.h"

#include "gameplay/actors/SpriteAnimators.h"
#include "objects/LevelFile.h"
#include "physics/Contact.h"

#include <filesystem>

namespace {

// Drives the sprite reaction scripts by hand and checks the sprite, scale and colour they leave
// behind. A test builds an actor with MakeActor, fakes a contact with Touch, passes it to one
// script through Hit, and lets time pass with ClockFrame. No physics step runs, so speeds and
// contacts are exactly what the test sets. Hits and updates share the game clock, which ClockFrame
// moves on after the objects have updated; the flash and squish tests count their frames on that
// order.
class ReactionsTest : public PlayersTest {
protected:
    // Clock and step are fixed here so that frame counts do not depend on what ran before. The
    // player is number 2, whose flash colour the tests expect to be blue.
    void SetUp() override
    {
        PlayersTest::SetUp();
        SetGameClock(0.0f);
        SetTimeStep(NominalTimeStep);
        player = MakePlayer(2, Vec3(4.0f, 0.0f, 0.0f));
    }

    // An actor with a body, a sprite and the given scripts in its box.
    GameObject* MakeActor(std::initializer_list<Script*> scripts, bool withSprite = true)
    {
        GameObject* actor = MakeObject("actor");
        AttachPhysics(actor, PhysicsDef{});
        if (withSprite)
            actor->AddComponent(new Sprite());
        // The box comes after the body and the sprite because a script may act as soon as it is
        // added, as the shadow does. The scripts keep the order of the list, and that order
        // decides which of them updates first.
        ScriptBox* box = actor->AddComponent(new ScriptBox());
        for (Script* script : scripts)
            box->AddScript(script);
        return actor;
    }

    // The actor's copy of a contact with the player (or another object) at that speed.
    VornPhysics::Contact Touch(GameObject* actor, float speed, GameObject* by = nullptr)
    {
        GameObject* other = by != nullptr ? by : player->owner;
        VornPhysics::Contact contact;
        contact.bodyA = actor->GetComponent<VornPhysics::RigidBody>();
        contact.bodyB = other->GetComponent<VornPhysics::RigidBody>();
        contact.normal = Vec3(-1.0f, 0.0f, 0.0f);
        // The velocity points along the normal, so the closing speed equals the speed asked for.
        // It is written into the real body, not into a copy, and stays there until the next Touch
        // with the same object.
        contact.bodyB->velocity = Vec3(-speed, 0.0f, 0.0f);
        return contact;
    }

    // Calls one script directly, so other scripts in the same box do not see the contact and must
    // be hit on their own.
    static void Hit(Script* script, VornPhysics::Contact contact) { script->OnCollision(contact); }

    // The clock moves last. Scripts update at the old time, and a hit made after this call reads
    // the same time as the next update will.
    static void ClockFrame()
    {
        GetObjectManager().UpdateObjects(TimeStep());
        GetObjectManager().DestroyDeadObjects();
        SetGameClock(GameClock() + TimeStep());
    }

    // Its owner is the other object in Touch unless the test names one.
    CharacterController* player = nullptr;
};

}  // namespace

TEST_F(ReactionsTest, FishFramesStepOnFastHitsAndSkipBackFromTheEnd)
{
    struct Case {
        int32_t frames;
        // The expected startFrame after each hit. A hit adds 1 / frames to the last value. With 4
        // frames, 0.75 + 0.25 is exactly 1, which becomes 0.5, and the next hit counts on from
        // there to 0.75; this strip therefore does not come back to 0.
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {4, {0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 0.5f}},
        // 0.8 + 0.2 is exactly 1: shown as 0.5; 1.1 is past the end: back to 0.
        {5, {0.2f, 0.4f, 0.6f, 0.8f, 0.5f, 0.7f, 0.9f, 0.0f, 0.2f}},
        {1, {0.5f, 0.0f, 0.5f}},  // 1 shows as 0.5; 1.5 is past the end
    };
    for (const Case& c : cases) {
        auto* fish = new FishAnimator();
        fish->NumberOfAnimationFrames = c.frames;
        GameObject* actor = MakeActor({fish});
        Sprite* sprite = actor->GetComponent<Sprite>();
        // The strip is set up by the time one update has run: row is 1 / frames while startFrame
        // is still 0.
        ClockFrame();
        EXPECT_FLOAT_EQ(sprite->row, 1.0f / c.frames);
        EXPECT_EQ(sprite->startFrame, 0.0f);
        for (size_t hit = 0; hit < c.offsets.size(); ++hit) {
            Hit(fish, Touch(actor, 3.0f));
            // The offsets are running float sums such as 0.2 + 0.2 + 0.2, hence the tolerance.
            EXPECT_NEAR(sprite->startFrame, c.offsets[hit], 1e-6f) << c.frames << " frames, hit " << hit + 1;
            EXPECT_FLOAT_EQ(sprite->row, 1.0f / c.frames);
            EXPECT_EQ(sprite->columns, 1.0f);
            EXPECT_EQ(sprite->endFrame, 0.0f);
        }
        // A slow touch changes nothing.
        const float before = sprite->startFrame;
        // Speed 2 is ignored and 3 counts, so the limit lies from 2 up to somewhere below 3.
        Hit(fish, Touch(actor, 2.0f));
        EXPECT_EQ(sprite->startFrame, before);
        actor->alive = false;
    }
}

TEST_F(ReactionsTest, AFishStripOfNoFramesLeavesTheSpriteAlone)
{
    // 1 / 0 and 1 / -3 would give the sprite a useless row, so a count below 1 must leave it alone
    // both in the update and on a hit.
    for (int32_t frames : {0, -3}) {
        auto* fish = new FishAnimator();
        fish->NumberOfAnimationFrames = frames;
        GameObject* actor = MakeActor({fish});
        Sprite* sprite = actor->GetComponent<Sprite>();
        // An odd starting value shows up a stray write, even a write of 0.
        sprite->startFrame = 0.3f;
        ClockFrame();
        Hit(fish, Touch(actor, 3.0f));
        EXPECT_EQ(sprite->row, 1.0f) << frames;
        EXPECT_EQ(sprite->startFrame, 0.3f) << frames;
        EXPECT_EQ(fish->frameOffset, 0.0f) << frames;
        actor->alive = false;
    }
}

// Both scripts must look the sprite up when they need it. A pointer kept from the first update
// would refer to the freed component here.
TEST_F(ReactionsTest, AReplacedSpriteIsTheOneThatShowsTheFrames)
{
    auto* fish = new FishAnimator();
    auto* flash = new ColorChanger();
    GameObject* actor = MakeActor({fish, flash});
    ClockFrame();
    // The editor swaps the picture component: the old one is freed.
    Sprite* fresh = actor->AddComponent(new Sprite());
    // Starting from grey makes the blue of 1.0 a visible change.
    fresh->r = fresh->g = fresh->b = 0.5f;
    Hit(fish, Touch(actor, 3.0f));
    Hit(flash, Touch(actor, 3.0f));
    EXPECT_EQ(fresh->startFrame, 0.25f);
    EXPECT_EQ(fresh->b, 1.0f);  // the blue player's colour
    // And an actor that lost its picture keeps counting.
    actor->RemoveComponent(ComponentType::Sprite);
    // The offset goes on from 0.25 to 0.5 with no sprite to show it. The flash is still running
    // when the picture goes, so the two updates below also step it without one.
    Hit(fish, Touch(actor, 3.0f));
    Hit(flash, Touch(actor, 3.0f));
    ClockFrame();
    ClockFrame();
    EXPECT_EQ(fish->frameOffset, 0.5f);
}

// The start offset is startingframe divided by the strip length: 2 / 4 = 0.5. It goes into the
// animator's own frameOffset, not just into the sprite, so the next hit counts on from there to
// 0.75.
TEST_F(ReactionsTest, ARainbowFishStartsOnItsFrameOnceTheAnimatorHasRun)
{
    auto* fish = new FishAnimator();
    auto* rainbow = new RainbowFish();
    rainbow->startingframe = 2;
    GameObject* actor = MakeActor({fish, rainbow});
    ClockFrame();
    EXPECT_EQ(fish->frameOffset, 0.5f);
    EXPECT_EQ(actor->GetComponent<Sprite>()->startFrame, 0.5f);
    Hit(fish, Touch(actor, 3.0f));
    EXPECT_EQ(actor->GetComponent<Sprite>()->startFrame, 0.75f);

    // Standing before its animator, it acts one frame later; alone it waits without harm.
    auto* early = new RainbowFish();
    early->startingframe = 3;
    auto* second = new FishAnimator();
    // Here the rainbow script updates first and finds an animator that has not run yet. It must
    // leave done false and try again, or its start frame would be lost.
    GameObject* reversed = MakeActor({early, second});
    auto* lonely = new RainbowFish();
    MakeActor({lonely});
    ClockFrame();
    EXPECT_FALSE(early->done);
    EXPECT_EQ(reversed->GetComponent<Sprite>()->startFrame, 0.0f);
    ClockFrame();
    EXPECT_TRUE(early->done);
    EXPECT_EQ(reversed->GetComponent<Sprite>()->startFrame, 0.75f);
    EXPECT_FALSE(lonely->done);
}

TEST_F(ReactionsTest, TheSquidBlinksThroughItsStripAfterARandomWait)
{
    // This has to come before MakeActor, or the squid would be taken off the list as well. The
    // test makes no contact, so it does not use the player afterwards.
    ClearObjectList();  // the computer player draws numbers too
    SeedRandom(10);
    auto* squid = new SquidAnimator();
    GameObject* actor = MakeActor({squid});
    Sprite* sprite = actor->GetComponent<Sprite>();
    std::vector<std::pair<int, float>> changes;
    // No frame has the value -1, so the first update is sure to be recorded.
    float shown = -1.0f;
    for (int update = 1; update <= 130; ++update) {
        ClockFrame();
        if (update == 12) {
            // The first strip frame has run out by update 12 (12 × 0.0085 = 0.102), and the random
            // wait is now in the timer as a negative start.
            EXPECT_NEAR(squid->timer, -0.504334f, 1e-6f);
        }
        if (sprite->startFrame != shown) {
            shown = sprite->startFrame;
            changes.emplace_back(update, shown);
        }
        EXPECT_EQ(sprite->row, 0.25f);
    }
    // From -0.504334 the timer needs 72 more updates of 0.0085 to pass 0.1: 0.0992 at update 83,
    // 0.1077 at 84. Later frames follow 12 updates apart, which fits a timer that restarts from 0.
    // An extra random draw anywhere before the squid's would shift the whole list.
    const std::vector<std::pair<int, float>> expected = {{1, 0.0f}, {84, 0.25f}, {96, 0.5f}, {108, 0.75f}, {120, 0.0f}};
    EXPECT_EQ(changes, expected);
}

TEST_F(ReactionsTest, ASquishGoesEighteenStepsOutAndEighteenBack)
{
    // A float clock has coarser steps at 100 than at 0. The count of 18 and 18 must hold in spite
    // of that rounding.
    for (float start : {0.0f, 10.0f, 100.0f}) {
        SetGameClock(start);
        auto* squishy = new Squishy();
        GameObject* actor = MakeActor({squishy});
        Transform* transform = actor->GetComponent<Transform>();
        transform->graphicsScale = Vec3(1.0f, 1.0f, 0.5f);
        Hit(squishy, Touch(actor, 0.1f));  // any touch will do
        std::vector<int> steps;            // +1 out, -1 back, 0 still
        for (int update = 0; update < 45; ++update) {
            const float x = transform->graphicsScale.x;
            ClockFrame();
            if (update == 5)
                Hit(squishy, Touch(actor, 0.1f));  // ignored while squishing
            const float dx = transform->graphicsScale.x - x;
            // Changes within 0.005 count as standing still, which keeps rounding noise out of the
            // list.
            steps.push_back(dx > 0.005f ? 1 : dx < -0.005f ? -1 : 0);
        }
        // 18 + 18 + 9 makes the 45 updates. Had the hit in the middle restarted the squish, the
        // outward run would be longer than 18.
        std::vector<int> expected(18, 1);
        expected.insert(expected.end(), 18, -1);
        expected.insert(expected.end(), 9, 0);
        EXPECT_EQ(steps, expected) << start;
        EXPECT_NEAR(transform->graphicsScale.x, 1.0f, 1e-5f);
        EXPECT_NEAR(transform->graphicsScale.y, 1.0f, 1e-5f);
        EXPECT_EQ(transform->graphicsScale.z, 0.5f);
        EXPECT_FALSE(squishy->squishing);
        actor->alive = false;
    }
}

TEST_F(ReactionsTest, AShadowGrowsOneStepPerUpdate)
{
    struct Case {
        float factor;
        int updates;
        float scale;  // after those updates
        float alpha;
    };
    // Scale is factor × updates, and alpha moves from 0.5 by scale × 0.5 / 255. With 1/15 the
    // sixteenth step reaches 16/15 = 1.0667 and growth ends there; a negative factor does not get
    // to that end, so 500 steps of -0.01 give -5.
    const Case cases[] = {
        {1.0f / 15.0f, 16, 1.0666667f, 0.5020914f},
        {1.0f / 15.0f, 40, 1.0666667f, 0.5020914f},  // grown: nothing more
        {-0.01f, 1, -0.01f, 0.4999804f},
        {-0.01f, 500, -5.0f, 0.490196f},  // mirrored, never stops
        {0.0f, 50, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        GameObject* actor = MakeObject("shadow");
        Sprite* sprite = actor->AddComponent(new Sprite());
        sprite->r = 2.0f;
        sprite->b = -1.0f;
        // All three values, depth included, are reset to 0 when the script is added, before any
        // update.
        actor->GetComponent<Transform>()->graphicsScale = Vec3(3.0f, 3.0f, 0.25f);
        auto* growth = new ShadowGrowth();
        growth->ScaleFactor = c.factor;
        actor->AddComponent(new ScriptBox())->AddScript(growth);
        // A reference into the live Transform, so the checks after the loop read the grown scale.
        const Vec3& scale = actor->GetComponent<Transform>()->graphicsScale;
        EXPECT_EQ(scale, Vec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(sprite->a, 0.5f);
        EXPECT_EQ(sprite->r, 1.0f);
        EXPECT_EQ(sprite->b, 0.0f);
        for (int update = 0; update < c.updates; ++update)
            growth->Update(TimeStep());
        EXPECT_NEAR(scale.x, c.scale, 1e-4f) << c.factor << " x " << c.updates;
        EXPECT_NEAR(scale.y, c.scale, 1e-4f) << c.factor << " x " << c.updates;
        EXPECT_EQ(scale.z, 0.0f);
        EXPECT_NEAR(sprite->a, c.alpha, 1e-5f) << c.factor << " x " << c.updates;
        actor->alive = false;
    }

    // Without a picture (a level file brings it after the scripts) it still grows.
    GameObject* bare = MakeObject("shadow");
    auto* growth = new ShadowGrowth();
    bare->AddComponent(new ScriptBox())->AddScript(growth);
    growth->Update(TimeStep());
    // One step from 0 also shows that the default ScaleFactor is 1/15.
    EXPECT_NEAR(bare->GetComponent<Transform>()->graphicsScale.x, 1.0f / 15.0f, 1e-7f);
}

TEST_F(ReactionsTest, AColourFlashShowsTheHitterAndRestoresTheOwnColour)
{
    auto* flash = new ColorChanger();
    GameObject* actor = MakeActor({flash});
    Sprite* sprite = actor->GetComponent<Sprite>();
    sprite->r = 0.2f;
    sprite->g = 0.4f;
    sprite->b = 0.6f;
    sprite->a = 0.8f;
    ClockFrame();

    GameObject* rock = MakeObject("rock");
    AttachPhysics(rock, PhysicsDef{});
    // At speed 6 the rock is well above the limit, so only its not being a player can hold the
    // flash back.
    Hit(flash, Touch(actor, 6.0f, rock));  // not a player
    Hit(flash, Touch(actor, 1.5f));        // too slow
    EXPECT_EQ(sprite->r, 0.2f);
    // FLT_MAX stands for no flash pending, a time the clock does not reach.
    EXPECT_EQ(flash->resetTime, FLT_MAX);

    // Hit in the physics after an update: tinted for that frame and two more.
    Hit(flash, Touch(actor, 3.0f));
    // The hit and the next update read the same time T. The updates at T and one step later keep
    // the tint; the one two steps after T restores the colour.
    EXPECT_EQ(sprite->r, 0.0f);
    EXPECT_EQ(sprite->g, 0.0f);
    EXPECT_EQ(sprite->b, 1.0f);
    EXPECT_FLOAT_EQ(sprite->a, 0.8f);
    ClockFrame();
    ClockFrame();
    EXPECT_EQ(sprite->b, 1.0f);
    ClockFrame();
    EXPECT_FLOAT_EQ(sprite->r, 0.2f);
    EXPECT_FLOAT_EQ(sprite->g, 0.4f);
    EXPECT_FLOAT_EQ(sprite->b, 0.6f);
    EXPECT_FLOAT_EQ(sprite->a, 0.8f);
    EXPECT_EQ(flash->resetTime, FLT_MAX);

    // A second hit during the flash keeps the colour saved first.
    Hit(flash, Touch(actor, 3.0f));
    // The sprite is blue when the second hit comes. Saving its colour again would store the blue
    // and make it permanent.
    ClockFrame();
    Hit(flash, Touch(actor, 3.0f));
    for (int frame = 0; frame < 4; ++frame)
        ClockFrame();
    EXPECT_FLOAT_EQ(sprite->r, 0.2f);
    EXPECT_FLOAT_EQ(sprite->b, 0.6f);
    EXPECT_FLOAT_EQ(sprite->a, 0.8f);

    // A clear black sprite saves nothing and comes back clear black.
    sprite->r = sprite->g = sprite->b = sprite->a = 0.0f;
    Hit(flash, Touch(actor, 3.0f));
    EXPECT_EQ(sprite->b, 1.0f);
    EXPECT_EQ(sprite->a, 0.0f);
    for (int frame = 0; frame < 4; ++frame)
        ClockFrame();
    EXPECT_EQ(sprite->b, 0.0f);
    EXPECT_EQ(sprite->a, 0.0f);
}

TEST_F(ReactionsTest, SavedValuesReadBackByName)
{
    auto* fish = new FishAnimator();
    fish->NumberOfAnimationFrames = 6;
    auto* rainbow = new RainbowFish();
    rainbow->startingframe = 3;
    // The values for the strip and the growth differ from the defaults of 4 and 1/15, so fields
    // that were skipped on reading would be noticed.
    auto* growth = new ShadowGrowth();
    growth->ScaleFactor = -0.005f;
    GameObject* actor = MakeActor({fish, rainbow, new SquidAnimator(), new Squishy(), growth, new ColorChanger()});
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "reactions-test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "actor").string();
    {
        // The writer is closed before LoadLevel opens the same file. BeginObject and EndBlock
        // supply the numbered block around the object that a level file needs.
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        writer.BeginObject(1);
        actor->Serialize(writer);
        writer.EndBlock();
        ASSERT_TRUE(writer.Close());
    }
    testing::internal::CaptureStdout();
    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    // Fetched before the next ASSERT can leave the test, because the capture lasts until this
    // call.
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("could not be found"), std::string::npos) << printed;
    ASSERT_EQ(loaded.size(), 1u);
    auto* readFish = loaded[0]->GetScript<FishAnimator>();
    auto* readRainbow = loaded[0]->GetScript<RainbowFish>();
    auto* readGrowth = loaded[0]->GetScript<ShadowGrowth>();
    ASSERT_NE(readFish, nullptr);
    ASSERT_NE(readRainbow, nullptr);
    ASSERT_NE(readGrowth, nullptr);
    EXPECT_EQ(readFish->NumberOfAnimationFrames, 6);
    EXPECT_EQ(readRainbow->startingframe, 3);
    EXPECT_EQ(readGrowth->ScaleFactor, -0.005f);
    // These three are checked for presence alone, which shows that their keys lead back to a
    // script.
    for (const char* key : {SquidAnimator::Key, Squishy::Key, ColorChanger::Key})
        EXPECT_NE(loaded[0]->GetScript(key), nullptr) << key;
    std::filesystem::remove_all(dir);
}
