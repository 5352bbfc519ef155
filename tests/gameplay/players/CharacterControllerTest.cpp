// The player controller: who drives, aim and facing, keyboard hops, the
// charge cycle with its meter, the computer's launches, locks and unplugging.
#include "tests/gameplay/PlayerTestHelpers.h"

#include "core/Serializer.h"
#include "objects/LevelFile.h"
#include "support/TempDirHelper.h"

#include <cmath>

namespace {

// For a turn about z, r is the cosine and k the sine of half the angle. The result lies between
// minus and plus a full turn, so one facing can come out as two numbers a full turn apart. With r
// = 0.342 and k = -0.940 the half angle is -70 degrees and the result -140 degrees, or -2.4434612.
float AngleOf(const Quaternion& q)
{
    return 2.0f * std::atan2(q.k, q.r);
}

float Facing(const CharacterController* c)
{
    return AngleOf(c->owner->GetComponent<Transform>()->orientation);
}

// The default tolerance suits values computed in one go. Callers that let a force build up over
// many frames pass a wider one.
void ExpectVec(const Vec3& actual, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

}  // namespace

TEST_F(PlayersTest, InitializeFillsThePlayerTableAndTurnsThePlayer)
{
    CharacterController* first = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
    CharacterController* second = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(PlayerObject(0), first->owner);
    EXPECT_EQ(PlayerObject(1), second->owner);
    // An index beyond the four players gives null rather than reading past the table.
    EXPECT_EQ(PlayerObject(4), nullptr);
    EXPECT_TRUE(first->keyboardEnabled);
    EXPECT_FALSE(second->keyboardEnabled);
    const Quaternion q = first->owner->GetComponent<Transform>()->orientation;
    // These are cos 70 and -sin 70 degrees, a turn of -140 degrees. The same 140 degrees come back
    // as an offset in the expected facings of the keyboard hops.
    EXPECT_NEAR(q.r, 0.3420200f, 1e-6f);
    EXPECT_NEAR(q.k, -0.9396927f, 1e-6f);
    ExpectVec(first->aim, 1, 0, 0);
    ExpectVec(first->lastAim, 1, 0, 0);
    // The meter had no box yet when the player sent its opening message: it stays full, without charge rules.
    EXPECT_FALSE(MeterOf(0)->ChargeRules);
    EXPECT_EQ(MeterOf(0)->force, 10.0f);
}

TEST_F(PlayersTest, WhoDrivesFollowsPadDemoModeAndIndex)
{
    struct Case {
        bool pad;
        int32_t index;
        bool demo;
        bool computer;
    };
    // A connected pad always means a person, whatever the index or the demo mode. Without one,
    // players 1 and 3 go to the computer, while player 0 has the keyboard and goes to the computer
    // only in demo mode.
    const Case cases[] = {
        {true, 0, false, false}, {true, 0, true, false},   {true, 2, true, false}, {false, 1, false, true},
        {false, 3, false, true}, {false, 0, false, false}, {false, 0, true, true},
    };
    for (const Case& c : cases) {
        // Objects and pads outlive a round of the loop, so both are cleared here. Demo mode is
        // also shared, and each round sets it explicitly before the frame that decides the driver.
        ClearObjectList();
        ResetPads();
        CharacterController* player = MakePlayer(c.index, Vec3(1.0f, 1.0f, 0.0f));
        if (c.pad)
            Connect(c.index);
        SetDemoMode(c.demo);
        Frame();
        EXPECT_EQ(player->AutoPlay, c.computer) << "pad " << c.pad << " index " << c.index << " demo " << c.demo;
    }
}

TEST_F(PlayersTest, UnpluggingHandsThePlayerToTheComputerAndBack)
{
    CharacterController* player = MakePlayer(2, Vec3(1.0f, 1.0f, 0.0f));
    Connect(2);
    // AutoPlay is worked out anew in a frame, so every change of the pad needs one before it can
    // be checked.
    Frame();
    EXPECT_FALSE(player->AutoPlay);
    Unplug(2);
    Frame();
    EXPECT_TRUE(player->AutoPlay);
    Connect(2);
    Frame();
    EXPECT_FALSE(player->AutoPlay);
}

TEST_F(PlayersTest, TheStickAimsAndARestingStickKeepsTheLastAim)
{
    CharacterController* player = MakePlayer(1, Vec3(1.0f, 1.0f, 0.0f));
    Connect(1);
    Frame();
    // At rest: the start aim, facing 40 degrees.
    ExpectVec(player->aim, 1, 0, 0);
    EXPECT_NEAR(Facing(player), 0.6981317f, 1e-5f);

    Gamepad& pad = Gamepads()[1];
    // Stick (0.2, 0.1): 0.05 is within the rest circle of 0.25.
    pad.simulatedInput.axes[Gamepad::LeftX] = 2000 + static_cast<int32_t>(0.2f * 30767.0f);
    pad.simulatedInput.axes[Gamepad::LeftY] = -(2000 + static_cast<int32_t>(0.1f * 30767.0f));
    Frame();
    ExpectVec(player->aim, 1, 0, 0);

    pad.simulatedInput.axes[Gamepad::LeftX] = 2000 + 9230;  // 0.3
    pad.simulatedInput.axes[Gamepad::LeftY] = 0;
    Frame();
    pad.simulatedInput.axes[Gamepad::LeftX] = 0;
    Frame();
    // The aim keeps the stick's own length, here 0.3, and is not stretched to 1. Letting go
    // afterwards must not replace it with zero.
    ExpectVec(player->aim, 9230.0f / 30767.0f, 0, 0);
    ExpectVec(player->lastAim, 9230.0f / 30767.0f, 0, 0);
}

TEST_F(PlayersTest, KeyboardHops)
{
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        bool launches;
        Vec3 velocity;
        float facing;
    };
    // Each axis gives 3 on its own, so a diagonal is (3, 3) and not shortened. The facing is the
    // hop's direction less 140 degrees: w gives 90 - 140 = -50 degrees, or -0.8726649, and w+d
    // gives 45 - 140 = -95. Opposite keys cancel out, launch nothing and leave the resting 40
    // degrees.
    const Case cases[] = {
        {"w", {SDLK_w}, true, Vec3(0, 3, 0), -0.8726649f},
        {"up arrow", {SDLK_UP}, true, Vec3(0, 3, 0), -0.8726649f},
        {"w+d", {SDLK_w, SDLK_d}, true, Vec3(3, 3, 0), -1.6580629f},
        {"a", {SDLK_a}, true, Vec3(-3, 0, 0), 3.14159265f - 2.4434612f},
        {"s", {SDLK_s}, true, Vec3(0, -3, 0), 4.712389f - 2.4434612f},
        {"w+s", {SDLK_w, SDLK_s}, false, Vec3(), 0.6981317f},
    };
    for (const Case& c : cases) {
        // A player or a key left from the previous case would change the next one.
        ClearObjectList();
        ReleaseAllKeys();
        CharacterController* player = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
        Frame();
        for (int32_t key : c.keys)
            Press(key);
        Frame();
        const Vec3 v = BodyOf(player)->velocity;
        if (c.launches) {
            ExpectVec(v, c.velocity.x, c.velocity.y, c.velocity.z);
            // Hops that fit within the force cost nothing.
            EXPECT_EQ(player->force, 10.0f) << c.name;
        } else {
            ExpectVec(v, 0, 0, 0);
        }
        float facing = Facing(player);
        // Facings may differ by a full turn and still be the same. The remainder folds the
        // difference into half a turn either way before it is compared with zero.
        EXPECT_NEAR(std::remainder(facing - c.facing, 6.2831853f), 0.0f, 1e-5f) << c.name;
    }
}

TEST_F(PlayersTest, AHopLongerThanTheForceSpendsItAndTheKeyboardGoesDead)
{
    CharacterController* player = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
    Frame();
    // Less than the 3 of a normal hop, so the hop is cut to what is left: speed 2, and the force
    // ends at exactly 0.
    player->force = 2.0f;
    Press(SDLK_d);
    Frame();
    ExpectVec(BodyOf(player)->velocity, 2, 0, 0);
    EXPECT_EQ(player->force, 0.0f);
    // The key is lifted and pressed again so that the second hop fails for want of force and not
    // because the key was merely held. Clearing the velocity keeps the first hop out of the check.
    Lift(SDLK_d);
    Frame();
    BodyOf(player)->velocity = Vec3();
    Press(SDLK_d);
    Frame();
    ExpectVec(BodyOf(player)->velocity, 0, 0, 0);
}

TEST_F(PlayersTest, ANegativeForceGivesNoBackwardHop)
{
    CharacterController* player = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
    Frame();
    // Cutting a hop of 3 down to the force would here give -4, a launch to the left. The expected
    // result is no movement at all.
    player->force = -4.0f;
    Press(SDLK_d);
    Frame();
    ExpectVec(BodyOf(player)->velocity, 0, 0, 0);
}

TEST_F(PlayersTest, HeldSHopsOnceButHeldDownArrowHopsEveryFrame)
{
    for (const int32_t key : {SDLK_s, SDLK_DOWN}) {
        ClearObjectList();
        ReleaseAllKeys();
        CharacterController* player = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
        Frame();
        Press(key);
        int launches = 0;
        for (int frame = 0; frame < 3; ++frame) {
            // The velocity is cleared before each frame, so finding -3 afterwards means that this
            // very frame launched.
            BodyOf(player)->velocity = Vec3();
            Frame();
            if (BodyOf(player)->velocity.y == -3.0f)
                ++launches;
        }
        // The letter acts only in the frame where it goes down, which gives one launch in three
        // frames. The arrow acts for as long as it is held, which gives three.
        EXPECT_EQ(launches, key == SDLK_s ? 1 : 3);
    }
}

TEST_F(PlayersTest, CheatKeysToggleOnEachPress)
{
    CharacterController* first = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
    CharacterController* second = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    // The shift key picks the player: left with i for the first, right with i for the second. Each
    // toggle needs a fresh press of i, hence the lifts with a frame in between.
    Press(SDLK_LSHIFT);
    Press(SDLK_i);
    Frame();
    EXPECT_TRUE(first->infiniteForce);
    EXPECT_FALSE(second->infiniteForce);
    Lift(SDLK_i);
    Frame();
    Press(SDLK_i);
    Frame();
    EXPECT_FALSE(first->infiniteForce);
    Lift(SDLK_i);
    // The left shift has to be up before the next press, or the first player's cheat would toggle
    // along with the second's.
    Lift(SDLK_LSHIFT);
    Press(SDLK_RSHIFT);
    Frame();
    Press(SDLK_i);
    Frame();
    EXPECT_FALSE(first->infiniteForce);
    EXPECT_TRUE(second->infiniteForce);
}

// Charge from the trigger at frame T0 to a full meter, as the arena pairs them.
TEST_F(PlayersTest, AFullChargeTakesFortyFiveMeterUpdates)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    Gamepad& pad = Gamepads()[1];
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 15383;  // 0.49998: no charge
    Frame();
    EXPECT_FALSE(player->triggerLatch);
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);

    // The smallest raw value that counts as a pull: 15384 / 30767 = 0.50002, while one less falls
    // just short of a half.
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 15384;
    Frame();  // T0
    ASSERT_TRUE(player->triggerLatch);
    GameObject* bar = FindSprite("BlueBox.png");
    GameObject* tip = FindSprite("bluetriangle.png");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(tip, nullptr);
    const Sprite* barSprite = bar->GetComponent<Sprite>();
    EXPECT_EQ(barSprite->r, 1.0f);
    EXPECT_EQ(barSprite->g, 1.0f);
    EXPECT_EQ(barSprite->b, 1.0f);
    EXPECT_TRUE(ChargeSoundPlaying(1));

    for (int k = 1; k <= 30; ++k)
        Frame();
    // T0 + 30: the bar drawn with 30 steps of 10/45; the meter, later in the
    // list, has since made its 31st.
    EXPECT_NEAR(player->force, 31 * 0.22222222f, 1e-4f);
    // The bar is half as long as the force it shows: 30 * 10/45 = 6.6667 gives 3.3333. Its centre
    // sits half that length, 1.6667, to the right of the player, so the near end stays on the
    // player at x = 2. The tip lies 0.1 beyond the far end, at 2 + 3.4333.
    ExpectVec(bar->GetComponent<Transform>()->graphicsScale, 3.333334f, 0.5f, 0.0f, 1e-4f);
    ExpectVec(bar->GetComponent<Transform>()->position, 2.0f + 1.6666667f, 2.0f, -0.002f, 1e-4f);
    ExpectVec(tip->GetComponent<Transform>()->position, 2.0f + 3.4333334f, 2.0f, -0.1f, 1e-4f);

    for (int k = 31; k <= 44; ++k)
        Frame();
    // The frame T0 already held one meter update, so 44 frames later there have been 45. Adding
    // 10/45 that often in floats lands a little above 10, and only the next update sets it to
    // exactly 10. The checks keep these two states apart.
    EXPECT_NEAR(player->force, 10.0000038f, 1e-6f);
    EXPECT_GT(player->force, 10.0f);
    Frame();
    EXPECT_EQ(player->force, 10.0f);
    EXPECT_EQ(MeterOf(1)->force, 10.0f);
    EXPECT_FALSE(MeterOf(1)->resetting);
}

TEST_F(PlayersTest, ReleaseLaunchesAlongTheStickWithTheCharge)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    Gamepad& pad = Gamepads()[1];
    // Full left reads (-32768 + 2000) / 30767 = -1.0000325, slightly more than 1 in length. Times
    // the full charge of 10, that is the -10.000325 expected at the end.
    pad.simulatedInput.axes[Gamepad::LeftX] = -32768;
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    // Fifty frames are more than the 45 updates of a full charge, so the launch carries exactly 10
    // however the last frames fall.
    for (int i = 0; i < 50; ++i)
        Frame();
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 0;
    Frame();
    ExpectVec(BodyOf(player)->velocity, -10.000325f, 0.0f, 0.0f, 1e-4f);
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);
    EXPECT_EQ(CountSprites("bluetriangle.png"), 0);
    // The launch empties the meter as well as reading it, so a second release could not fire the
    // same charge again.
    EXPECT_EQ(MeterOf(1)->force, 0.0f);
    EXPECT_FALSE(ChargeSoundPlaying(1));
    EXPECT_FALSE(player->triggerLatch);
}

TEST_F(PlayersTest, ReleaseWithACentredStickUsesTheLastAimUnnormalised)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    // Length 0.5 on purpose. A full charge gives 10 * (0.3, 0.4) = (3, 4), a speed of 5; an aim
    // stretched to length 1 would give (6, 8).
    player->lastAim = Vec3(0.3f, 0.4f, 0.0f);
    Gamepad& pad = Gamepads()[1];
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    for (int i = 0; i < 50; ++i)
        Frame();
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 0;
    Frame();
    ExpectVec(BodyOf(player)->velocity, 3.0f, 4.0f, 0.0f, 1e-4f);
}

TEST_F(PlayersTest, ALockMidChargeDropsItSilentlyWithoutLaunch)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    Gamepad& pad = Gamepads()[1];
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_TRUE(ChargeSoundPlaying(1));
    const float meterForce = MeterOf(1)->force;
    // The lock takes effect in the next frame. It removes the indicators and the sound but does
    // not tell the meter, which is why the meter's force still grows below.
    player->inputLocked = true;
    Frame();
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);
    EXPECT_EQ(CountSprites("bluetriangle.png"), 0);
    EXPECT_FALSE(ChargeSoundPlaying(1));
    // The meter went on with its charge; nothing was sent to it.
    EXPECT_GT(MeterOf(1)->force, meterForce);
    // The trigger comes up while the lock still holds. Unlocking afterwards must not treat that
    // earlier release as a launch.
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 0;
    Frame();
    player->inputLocked = false;
    Frame();
    ExpectVec(BodyOf(player)->velocity, 0, 0, 0, 1e-3f);
}

TEST_F(PlayersTest, APlayerDestroyedMidChargeStopsItsSoundAndIndicators)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    Gamepads()[1].simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    Frame();
    ASSERT_TRUE(ChargeSoundPlaying(1));
    // Taken while the player exists, because the sweep below destroys it and leaves the pointer
    // unusable.
    const uint32_t playerId = player->owner->id;
    player->owner->alive = false;
    GetObjectManager().DestroyDeadObjects();
    EXPECT_FALSE(ChargeSoundPlaying(1));
    EXPECT_EQ(PlayerObject(1), nullptr);
    // The sound and the table slot must be settled after the first sweep. The two indicators are
    // objects of their own and are expected gone only after this second one.
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);
    EXPECT_EQ(CountSprites("bluetriangle.png"), 0);
    EXPECT_EQ(GetObjectManager().GetObject(playerId), nullptr);
}

TEST_F(PlayersTest, APlayerTableSlotTakenByANewerPlayerStays)
{
    CharacterController* old = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    // A second player with the same index takes over the slot. When the older one is destroyed, it
    // may clear the slot only if it still points to itself.
    CharacterController* newer = MakePlayer(1, Vec3(2.0f, -2.0f, 0.0f));
    EXPECT_EQ(PlayerObject(1), newer->owner);
    old->owner->alive = false;
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(PlayerObject(1), newer->owner);
}

TEST_F(PlayersTest, APadUnpluggedMidChargeAbandonsTheCharge)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    Connect(1);
    Frame();
    Gamepads()[1].simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_TRUE(ChargeSoundPlaying(1));
    Unplug(1);
    Frame();
    EXPECT_TRUE(player->AutoPlay);
    // Clearing the latch is what keeps the charge from firing later. If it stayed set, the resting
    // trigger of the pad plugged in again would look like a release.
    EXPECT_FALSE(player->triggerLatch);
    EXPECT_FALSE(ChargeSoundPlaying(1));
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);
    // Back with the trigger at rest: no stale charge fires.
    Connect(1);
    Frame();
    // Any motion left from the time without a pad is wiped, so only a launch in the next frame
    // could show.
    BodyOf(player)->velocity = Vec3();
    Frame();
    ExpectVec(BodyOf(player)->velocity, 0, 0, 0);
}

TEST_F(PlayersTest, TheComputerLaunchesFromTheGamesGenerator)
{
    CharacterController* third = MakePlayer(2, Vec3(-2.0f, -2.0f, 0.0f));
    CharacterController* fourth = MakePlayer(3, Vec3(2.0f, -2.0f, 0.0f));
    // The first update launches nobody, and the velocity stays zero.
    Frame();
    ExpectVec(BodyOf(third)->velocity, 0, 0, 0);
    // The second update launches: Player3 takes draws 1-3, Player4 draws 4-6.
    third->owner->GetComponent<Transform>();
    GetObjectManager().UpdateObjects(NominalTimeStep);
    // The exact numbers depend on the generator's state and on the order of the draws. Another
    // draw anywhere before these, or an update in a different order, changes both results.
    ExpectVec(BodyOf(third)->velocity, -7.96533f, 0.2519684f, 0.0f);
    ExpectVec(BodyOf(fourth)->velocity, -1.313068f, -1.311604f, 0.0f);
    // The launch sets the timer and the same update already counts one step off it.
    EXPECT_NEAR(third->aiTimer, 0.7995788f - NominalTimeStep, 1e-5f);
}

TEST_F(PlayersTest, OneComputerPlayerLaunchesAtUpdatesTwoAndNinetySeven)
{
    CharacterController* third = MakePlayer(2, Vec3(-2.0f, -2.0f, 0.0f));
    std::vector<int> launchUpdates;
    for (int update = 1; update <= 100; ++update) {
        // A timer below zero before an update is the sign that this update launches, so it has to
        // be read first; the launch itself sets it again.
        const float before = third->aiTimer;
        GetObjectManager().UpdateObjects(NominalTimeStep);
        if (before < 0.0f)
            launchUpdates.push_back(update);
    }
    EXPECT_EQ(launchUpdates, (std::vector<int>{2, 97}));
    // The same velocity that the fourth player gets when two computer players share the generator.
    // Here one player takes draws 1-3 at update 2 and draws 4-6 at update 97.
    ExpectVec(BodyOf(third)->velocity, -1.313068f, -1.311604f, 0.0f);
}

TEST_F(PlayersTest, AControllerOutsideTheFourPlayersIsInert)
{
    GameObject* object = MakeObject("Player5");
    AttachPhysics(object, PhysicsDef{});
    // Index 4 is just past the last valid player. The object named as its meter gets a probe, so
    // that a message sent to it would be recorded.
    auto* controller = new CharacterController("P5Force", "ScoreText", 4, false);
    object->AddComponent(new ScriptBox())->AddScript(controller);
    GameObject* meter = MakeObject("P5Force");
    auto* probe = new ProbeScript("probe");
    meter->AddComponent(new ScriptBox())->AddScript(probe);
    for (int i = 0; i < 5; ++i)
        Frame();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(PlayerObject(i), nullptr);
    EXPECT_TRUE(probe->messages.empty());
    ExpectVec(object->GetComponent<VornPhysics::RigidBody>()->velocity, 0, 0, 0);
    const Quaternion q = object->GetComponent<Transform>()->orientation;
    // A valid player is turned on its first setup. Here the orientation stays at no rotation.
    EXPECT_EQ(q.r, 1.0f);
    // A push from elsewhere still moves it, but books nothing with a meter.
    controller->Charge = false;
    controller->Launch(Vec3(1.0f, 0.0f, 0.0f));
    ExpectVec(object->GetComponent<VornPhysics::RigidBody>()->velocity, 1, 0, 0);
    EXPECT_TRUE(probe->messages.empty());
}

TEST_F(PlayersTest, MessagesWithoutPayloadAreIgnored)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f));
    // These three normally carry a force value. Arriving with the name alone, they must leave both
    // force and velocity as they were.
    for (const char* name : {"ReturnForceEvent", "FireEvent", "CurrForceEvent"}) {
        Message message(name);
        SendMessageToObject(player->owner, message);
    }
    EXPECT_EQ(player->force, 10.0f);
    ExpectVec(BodyOf(player)->velocity, 0, 0, 0);
}

TEST_F(PlayersTest, ARefillAskedWithRFreezesTheKeyboardUntilTheMeterIsFull)
{
    CharacterController* player = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
    Frame();
    player->force = 0.0f;
    // Player and meter each keep their own force. Emptying both makes the refill run its whole
    // length from zero.
    MeterOf(0)->force = 0.0f;
    Press(SDLK_r);
    int frames = 0;
    do {
        Frame();
        ++frames;
        // One frame with the key down is enough to ask. Lifting it keeps the later frames from
        // asking again.
        if (frames == 1)
            Lift(SDLK_r);
        // Frozen meanwhile: a hop does nothing.
        if (frames == 10)
            Press(SDLK_d);
        if (frames == 11)
            Lift(SDLK_d);
    } while (player->resetting && frames < 100);
    // 45 refill steps, then the update that reports the end.
    EXPECT_EQ(frames, 46);
    EXPECT_EQ(player->force, 10.0f);
    EXPECT_EQ(MeterOf(0)->force, 10.0f);
    ExpectVec(BodyOf(player)->velocity, 0, 0, 0);
}

TEST_F(PlayersTest, SavedFormRoundTrips)
{
    TestTempDir dir;
    GameObject* object = MakeObject("Player2");
    auto* controller = new CharacterController("P2Force", "ScoreText2", 1, false);
    controller->Charge = false;
    object->AddComponent(new ScriptBox())->AddScript(controller);
    const std::string path = dir.File("players.txt");
    SaveLevel(path.c_str());
    const std::string text = ReadTestFile(path);
    EXPECT_NE(text.find("Component: \"CharacterController\" {\n"
                        "\t\t\t\tScoreID: ScoreText2\n"
                        "\t\t\t\tCurrencyID: P2Force\n"
                        "\t\t\t\tAutoPlay: false\n"
                        "\t\t\t\tController: 1\n"
                        "\t\t\t\tCharge: false\n"),
              std::string::npos)
        << text;
    // The saved objects must be gone before loading, or the table and the list would hold both the
    // old player and the new one.
    ClearObjectList();
    const std::vector<GameObject*> loaded = LoadLevel(path.c_str());
    // The force generators' holder may come along; the player is the other object.
    const CharacterController* back = nullptr;
    for (const GameObject* object : loaded)
        if (object->name == "Player2")
            back = object->GetScript<CharacterController>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ScoreID, "ScoreText2");
    EXPECT_EQ(back->CurrencyID, "P2Force");
    EXPECT_FALSE(back->AutoPlay);
    EXPECT_EQ(back->Controller, 1);
    EXPECT_FALSE(back->Charge);
}

TEST_F(PlayersTest, DemoModeTurnsTheFirstPlayerOverToTheComputerMidGame)
{
    CharacterController* first = MakePlayer(0, Vec3(-2.0f, 2.0f, 0.0f));
    Frame();
    EXPECT_FALSE(first->AutoPlay);
    SetDemoMode(true);
    Frame();
    EXPECT_TRUE(first->AutoPlay);
    Connect(0);
    Frame();
    EXPECT_FALSE(first->AutoPlay) << "a connected pad always drives";
    // Both changes are made before the next frame, which then finds neither a pad nor demo mode
    // and gives the first player back to the keyboard.
    Unplug(0);
    SetDemoMode(false);
    Frame();
    EXPECT_FALSE(first->AutoPlay);
}

TEST_F(PlayersTest, ForceModeSpendsThePullsAndRefillsOnA)
{
    // The last argument turns charging off, so force is spent launch by launch from a shared
    // store.
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f), false);
    Connect(1);
    Gamepad& pad = Gamepads()[1];
    Frame();
    // The trigger comes up first: armed.
    EXPECT_TRUE(player->triggerLatch);
    pad.simulatedInput.axes[Gamepad::LeftX] = 32767;
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    Frame();
    // A pull launches with the stick's aim and books its length.
    ExpectVec(BodyOf(player)->velocity, 1.0f, 0.0f, 0.0f);
    // The full stick is (32767 - 2000) / 30767 = 1 long, so 10 - 1 = 9 remain, in the player's
    // copy as well as in the meter's.
    EXPECT_NEAR(player->force, 9.0f, 1e-5f);
    EXPECT_NEAR(MeterOf(1)->force, 9.0f, 1e-5f);
    EXPECT_FALSE(player->triggerLatch);
    // Held: no second launch; A asks for a refill.
    BodyOf(player)->velocity = Vec3();
    pad.simulatedInput.buttons[Gamepad::A] = true;
    Frame();
    ExpectVec(BodyOf(player)->velocity, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(MeterOf(1)->resetting || player->resetting);
    pad.simulatedInput.buttons[Gamepad::A] = false;
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 0;
    // The refill from 9 to 10 needs five steps of 10/45 and one update to report the end, so ten
    // frames leave room.
    for (int i = 0; i < 10 && player->resetting; ++i)
        Frame();
    EXPECT_FALSE(player->resetting);
    EXPECT_EQ(player->force, 10.0f);
}

TEST_F(PlayersTest, ForceModeWithNoForceLeftDoesNotLaunchBackwards)
{
    CharacterController* player = MakePlayer(1, Vec3(2.0f, 2.0f, 0.0f), false);
    Connect(1);
    Frame();
    // Scaling the pull by a negative force would turn it round. With the stick to the right, any
    // velocity to the left would reveal that.
    player->force = -3.0f;
    Gamepad& pad = Gamepads()[1];
    pad.simulatedInput.axes[Gamepad::LeftX] = 32767;
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 32767;
    Frame();
    ExpectVec(BodyOf(player)->velocity, 0.0f, 0.0f, 0.0f);
}
