// The sound each gameplay script starts on its trigger, by sound id, on a
// real arena: one row per script and trigger, the sounds recorded by the
// audio module while only the trigger runs.
#include "tests/gameplay/WhaleTestHelpers.h"

#include "gameplay/actors/Spawners.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/match/GameTimer.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/minigames/CollectTheRings.h"
#include "gameplay/minigames/GetTheCrown.h"
#include "gameplay/minigames/LordOfTheBeachBall.h"
#include "gameplay/minigames/OctoMiners.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "gameplay/scoring/GivePoints.h"
#include "gameplay/scoring/PointMovment.h"
#include "objects/TriggerPair.h"

#include <functional>
#include <memory>

namespace {

// Runs a table of rows against one real arena: each row brings scripts into a state, fires one
// trigger while the audio module records, and has its recorded sound ids compared with the
// expected list. The fixture carries what the two halves of a row share, namely the player
// objects, the objective scripts it owns, and two plain pointers from preparation to trigger.
// Because the rows share one arena, players are parked before each row and objectives are ended
// after it, but the object list is not cleared in between.
class ScriptSounds : public WhaleTest {
protected:
    void SetUp() override
    {
        WhaleTest::SetUp();
        RestartGame();
        // Sweeps whatever the restart left dead before the player pointers are taken, since they
        // are kept for the whole test.
        GetObjectManager().DestroyDeadObjects();
        for (int i = 0; i < 4; ++i) {
            player[i] = PlayerObject(i);
            // A fatal failure in SetUp makes googletest skip the test body, so the rows can use
            // player[i] without checking it.
            ASSERT_NE(player[i], nullptr);
        }
    }
    void TearDown() override
    {
        // If a row throws, for instance from at(0) on an empty ring list, the loop is left with
        // recording on and an objective running. Both are ended here, before the base fixture
        // takes the arena down.
        RecordStartedSounds(false);
        EndObjectives();
        StopSlowMotion();
        WhaleTest::TearDown();
    }

    // Each row starts from players parked apart and at rest, no objective running.
    void ParkPlayers()
    {
        // Gives x = -12, -4, 4 and 12, so neighbours stand 8 units apart.
        for (int i = 0; i < 4; ++i)
            Place(i, Vec3(-12.0f + 8.0f * static_cast<float>(i), 6.0f, 0.0f), Vec3());
    }
    // The position is written on the transform and the velocity on the body; the player must have
    // both components, as neither is checked.
    void Place(int i, Vec3 position, Vec3 velocity)
    {
        player[i]->GetComponent<Transform>()->position = position;
        player[i]->GetComponent<VornPhysics::RigidBody>()->velocity = velocity;
    }
    // End is called only on an objective that exists and has started. Dropping the pointers
    // afterwards makes a second call harmless, which matters because TearDown calls this again
    // after the last row.
    void EndObjectives()
    {
        if (rings && rings->started)
            rings->End();
        if (crown && crown->started)
            crown->End();
        if (ball && ball->started)
            ball->End();
        if (miners && miners->started)
            miners->End();
        rings.reset();
        crown.reset();
        ball.reset();
        miners.reset();
    }

    // A contact as the first object receives it, the second moving at the given speed along x.
    static VornPhysics::Contact ContactOf(GameObject* hit, GameObject* hitter, float speed)
    {
        // A hitter without a body is accepted: its speed is skipped and bodyB stays null. The
        // velocity of the object hit is left alone, so a row that needs one writes it itself.
        if (auto* body = hitter->GetComponent<VornPhysics::RigidBody>())
            body->velocity = Vec3(speed, 0.0f, 0.0f);
        VornPhysics::Contact contact;
        contact.bodyA = hit->GetComponent<VornPhysics::RigidBody>();
        contact.bodyB = hitter->GetComponent<VornPhysics::RigidBody>();
        // The normal is fixed along +x, the same axis on which the rows give their bodies speed.
        contact.normal = Vec3(1.0f, 0.0f, 0.0f);
        return contact;
    }
    static GameObject* BodyNamed(const std::string& name, Vec3 position = Vec3(), float inverseMass = 1.0f)
    {
        GameObject* object = MakeObject(name);
        PhysicsDef def;
        def.position = position;
        AttachPhysics(object, def);
        // Written after AttachPhysics so that it replaces the value set there. Zero is the usual
        // way to give a body infinite mass, which the rows use for sand, chests and crates.
        object->GetComponent<VornPhysics::RigidBody>()->inverseMass = inverseMass;
        return object;
    }
    static CharacterController* ControllerOf(GameObject* object) { return object->GetScript<CharacterController>(); }
    // The player's own sound script meeting an object of that name.
    void PlayerTouches(const char* name)
    {
        // Only this one script receives the contact, not the player's controller, so an impact
        // sound from the controller cannot mix into the result.
        VornPhysics::Contact contact = ContactOf(player[0], BodyNamed(name), 1.0f);
        player[0]->GetScript<PlayPlayerAudioScript>()->OnCollision(contact);
    }
    void PullTrigger(int index, int32_t value)
    {
        // The order matters: the simulated axis is written, sampling carries it into the pad
        // state, and only then does the controller update and see it. The pad must already be
        // marked as simulated. No other object is updated.
        Gamepads()[index].simulatedInput.axes[Gamepad::RightTrigger] = value;
        SampleGamepads();
        ControllerOf(player[index])->Update(NominalTimeStep);
    }

    // Plain pointers into the arena's objects, filled in SetUp and not owned here.
    GameObject* player[4] = {};
    // The rows call Start, Update and the contact handlers of these four scripts directly, without
    // a ScriptBox, so the fixture owns them.
    std::unique_ptr<CollectTheRings> rings;
    std::unique_ptr<GetTheCrown> crown;
    std::unique_ptr<LordOfTheBeachBall> ball;
    std::unique_ptr<OctoMiners> miners;
    GameObject* stash = nullptr;  // what a row's preparation leaves for its trigger
    // GivePoints is added to its object as a component of its own, not through a ScriptBox, so the
    // pointer is kept from AddComponent.
    GivePoints* piece = nullptr;
};

TEST_F(ScriptSounds, EachScriptStartsItsSoundOnItsTrigger)
{
    // prepare runs before recording and trigger runs during it. sounds lists the ids in the order
    // they start; an empty list means the trigger must be silent.
    struct Row {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> trigger;
        std::vector<int> sounds;
    };
    const auto nothing = [] {};
    // The lambdas capture by reference and run only in the loop below, one row after another,
    // which is why rows can reuse stash and piece.
    const Row rows[] = {
        {"a stun", nothing, [&] { player[1]->GetScript<Dizzy>()->Stun(); }, {10}},
        {"an actor that stuns on touch",
         [&] {
             stash = MakeObject("stunner");
             stash->AddComponent(new ScriptBox())->AddScript(new StunsOnHit());
         },
         [&] {
             // The script's own object comes first in the pair and the player second.
             TriggerPair pair{stash, player[2]};
             stash->GetScript<StunsOnHit>()->OnTrigger(pair);
         },
         {10}},
        {"a ring picked up",
         [&] {
             rings = std::make_unique<CollectTheRings>();
             rings->Start();
             // Ends any slow motion still running after Start, before the trigger is recorded.
             StopSlowMotion();
         },
         [&] {
             // The objective is itself no party to the touch, so the pair names the player first
             // and the ring second.
             TriggerPair pair{player[0], rings->spawnedRings.at(0).Get()};
             rings->OnTrigger(pair);
         },
         {3}},
        {"rings lost in a hard contact",
         [&] {
             rings = std::make_unique<CollectTheRings>();
             rings->Start();
             StopSlowMotion();
             // Player 1 picks up a ring during preparation, so it has one to lose and the pick-up
             // sound falls outside the recording.
             TriggerPair pair{player[1], rings->spawnedRings.at(0).Get()};
             rings->OnTrigger(pair);
         },
         [&] {
             // ContactOf sets only the second body's speed, so the first is written here: 5
             // against 1 is a difference of 4 along the normal.
             player[0]->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(5.0f, 0.0f, 0.0f);
             VornPhysics::Contact contact = ContactOf(player[0], player[1], 1.0f);
             rings->OnCollision(contact);
         },
         {4}},
        {"the crown stolen",
         [&] {
             crown = std::make_unique<GetTheCrown>();
             crown->Start();
             crown->Update(NominalTimeStep);
         },
         [&] {
             VornPhysics::Contact contact = ContactOf(player[0], player[3], 0.0f);
             // The first player moves at 2.5 while player 3, the second body, stands still.
             player[0]->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(2.5f, 0.0f, 0.0f);
             crown->OnCollision(contact);
         },
         {25}},
        {"the beach ball touched",
         [&] {
             SetGameClock(5.0f);
             ball = std::make_unique<LordOfTheBeachBall>();
             ball->Start();
             // The clock moves one step between Start and Update, so the update runs at a later
             // time than the start, as in a real frame.
             SetGameClock(GameClock() + NominalTimeStep);
             ball->Update(NominalTimeStep);
         },
         [&] {
             // The outer ball is the objective script; its member of the same name refers to the
             // object in play.
             VornPhysics::Contact contact = ContactOf(player[0], ball->ball.Get(), 0.0f);
             player[0]->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(2.5f, 0.0f, 0.0f);
             ball->OnCollision(contact);
         },
         {20}},
        {"the golden fish let in",
         [&] {
             SetGameClock(0.0f);
             miners = std::make_unique<OctoMiners>();
             miners->Start();
         },
         [&] {
             // The clock was zero at Start, so this is 0.1 past the opening period and a single
             // update is enough.
             SetGameClock(OctoMiners::OpeningSeconds + 0.1f);
             miners->Update(NominalTimeStep);
         },
         {15}},
        {"a barnacle hit",
         [&] {
             MakeWhaleAssemblage(nullptr);
             // front needs a non-empty list, so the assemblage has to be made first.
             stash = Living("barnacle").front();
         },
         [&] {
             VornPhysics::Contact contact = ContactOf(stash, player[1], 3.0f);
             stash->GetScript<BarnacleLogic>()->OnCollision(contact);
         },
         // The whale it rides takes the hit too.
         {16, WhaleLaughSoundId}},
        {"the whale hit by a player",
         [&] { MakeWhaleAssemblage(nullptr); },
         [&] {
             VornPhysics::Contact contact = ContactOf(Whale(), player[1], 3.0f);
             HealthOf(Whale())->TakeHit(contact);
         },
         {21}},
        {"a spout's first ball",
         [&] {
             stash = MakeObject("spout");
             stash->AddComponent(new ScriptBox())->AddScript(new Fountain());
             // The whale fixture resets fountains to off, so the spout has to be enabled before
             // its first update. The setting stays on for later rows until TearDown resets it.
             SetFountainsEnabled(true);
             SetGameClock(5.0f);
             FountainOf(stash)->Update(NominalTimeStep);  // the spray begins
         },
         [&] {
             // The first ball belongs to this second update, with the clock moved on; the first
             // update was spent in preparation.
             SetGameClock(GameClock() + NominalTimeStep);
             FountainOf(stash)->Update(NominalTimeStep);
         },
         {18}},
        {"sand hit fast",
         [&] {
             stash = BodyNamed("sandpatch", Vec3(), 0.0f);
             stash->AddComponent(new ScriptBox())->AddScript(new SandLogic());
         },
         [&] {
             VornPhysics::Contact contact = ContactOf(stash, player[1], -2.5f);
             stash->GetScript<SandLogic>()->OnCollision(contact);
         },
         {38}},
        {"a chest's first fast hit",
         [&] { piece = BodyNamed("chest", Vec3(2.0f, 0.0f, 0.0f), 0.0f)->AddComponent(new GivePoints(5, true, 3)); },
         [&] {
             VornPhysics::Contact contact = ContactOf(piece->owner, player[1], -3.0f);
             piece->OnCollision(contact);
         },
         {35}},
        {"a chest's second fast hit",
         [&] { piece = BodyNamed("chest", Vec3(2.0f, 0.0f, 0.0f), 0.0f)->AddComponent(new GivePoints(5, true, 2)); },
         [&] {
             // This row also makes just one hit. The piece is built with 2 as its last argument
             // where the row above used 3, which stands for a chest already hit once.
             VornPhysics::Contact contact = ContactOf(piece->owner, player[1], -3.0f);
             piece->OnCollision(contact);
         },
         {36}},
        {"a piece's breaking hit",
         [&] { piece = BodyNamed("crate", Vec3(2.0f, 0.0f, 0.0f), 0.0f)->AddComponent(new GivePoints(1, false, 1)); },
         [&] {
             // With 1 as the last argument, this single hit is the breaking one.
             VornPhysics::Contact contact = ContactOf(piece->owner, player[1], -3.0f);
             piece->OnCollision(contact);
         },
         {34}},
        {"a point bubble that arrives",
         [&] {
             stash = MakeObject("APoint");
             stash->AddComponent(new ScriptBox())->AddScript(new PointMovment());
         },
         [&] {
             // The sound comes from the bubble's removal, so marking it dead and sweeping the list
             // is the whole trigger; no flight is simulated.
             stash->alive = false;
             GetObjectManager().DestroyDeadObjects();
         },
         {PointBubbleSoundId}},
        {"a hard player impact",
         nothing,
         [&] {
             VornPhysics::Contact contact = ContactOf(player[1], BodyNamed("rock"), 0.0f);
             player[1]->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(6.0f, 0.0f, 0.0f);
             // Puts the wave clock at a fixed value, so the result does not depend on where
             // earlier rows left it.
             Graphics::SetWaveClock(2.0f);
             ControllerOf(player[1])->OnCollision(contact);
         },
         {PulseWaveSoundId}},
        {"a charge begun",
         [&] {
             Gamepads()[1].simulated = true;
             ControllerOf(player[1])->Charge = true;
             // Samples the trigger as released first, so that the recorded pull is a change from 0
             // to the full axis value of 32767.
             PullTrigger(1, 0);
         },
         [&] { PullTrigger(1, 32767); },
         {ChargeSoundId}},
        {"a charge let go",
         [&] {
             Gamepads()[1].simulated = true;
             ControllerOf(player[1])->Charge = true;
             PullTrigger(1, 0);
             // The pull happens before recording, which keeps the charge sound out and leaves only
             // the release to be heard.
             PullTrigger(1, 32767);
         },
         [&] { PullTrigger(1, 0); },
         {14}},
        {"the match clock at fifteen seconds left",
         [&] {
             stash = MakeObject("clock");
             auto* clock = new GameTimer();
             stash->AddComponent(new ScriptBox())->AddScript(clock);
             clock->pieBuilt = true;
             clock->chunkDuration = 100.0f;
             // An update of 1.0 takes this from 15.5 to 14.5, so the one recorded call crosses
             // fifteen.
             clock->remaining = 15.5f;
         },
         [&] { stash->GetScript<GameTimer>()->Update(1.0f); },
         {2}},
        {"a player touching a player", nothing, [&] { PlayerTouches("Player3"); }, {PlayerCollisionSoundId}},
        {"a player touching a barnacle", nothing, [&] { PlayerTouches("barnicle"); }, {BarnacleSoundId}},
        {"a player touching the whale", nothing, [&] { PlayerTouches("whale"); }, {WhaleLaughSoundId}},
        {"a player touching a big fish", nothing, [&] { PlayerTouches("fish1"); }, {FishLargeSoundId}},
        {"a player touching a small fish", nothing, [&] { PlayerTouches("fish2"); }, {FishSmallSoundId}},
        {"a player touching a chain", nothing, [&] { PlayerTouches("chain3"); }, {ChainHitSoundId}},
        {"a player touching a golden fish", nothing, [&] { PlayerTouches("goldfish"); }, {GoldenFishSoundId}},
        {"a player touching a crate", nothing, [&] { PlayerTouches("crate"); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ParkPlayers();
        // Googletest allows one stdout capture at a time, so it is opened and closed within each
        // pass; the captured text is discarded.
        testing::internal::CaptureStdout();
        row.prepare();
        // Recording begins only now, so sounds started by the preparation do not count.
        RecordStartedSounds(true);
        row.trigger();
        // Copied before recording is switched off, so the comparison does not depend on what
        // switching off does to the list.
        const std::vector<int> started = StartedSounds();
        RecordStartedSounds(false);
        testing::internal::GetCapturedStdout();
        // Compares whole lists, so an extra, repeated or reordered sound fails the row as surely
        // as a missing one.
        EXPECT_EQ(started, row.sounds);
        EndObjectives();
        // Pad 1 is the one pad the rows connect. Clearing its input matters because the row that
        // begins a charge ends with the trigger still held.
        Gamepads()[1].simulated = false;
        Gamepads()[1].simulatedInput = SimulatedInput{};
    }
}

}  // namespace
