// The golden fish minigame on a real arena (the opening's push and stuns,
// the clearing, the "miner" load, the wave, its saved line) and the
// stage-entry script's group and mass changes at the stage edges.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "core/Serializer.h"
#include "gameplay/actors/OneWayIntoStage.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/minigames/OctoMiners.h"
#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/GivePoints.h"
#include "graphics/Graphics.h"
#include "objects/LevelFile.h"
#include "physics/Collider.h"

#include <fstream>
#include <sstream>

namespace {

// Steps OctoMiners through its opening by setting the game clock, then follows a single piece with
// the OneWayIntoStage script across the stage edge. For the first two seconds each update pushes
// the players outwards and keeps them stunned; the first update past that clears the pieces worth
// points, loads the fish, starts the wave and frees the controls, once. The second fixture needs
// no objective: it moves a piece by hand and updates it to see its collision group and mass
// change. Both parts also write themselves to a file and read it back.
bool PulsePlaying()
{
    sound::PlaybackState state = sound::PlaybackState::Stopped;
    GetAudioState().pulseWave.GetState(&state);
    return state == sound::PlaybackState::Playing;
}

std::string ReadFile(const std::string& name)
{
    // A file that cannot be opened gives an empty string, so the text searches of the callers fail
    // instead of the read.
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenFishTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        RestartGame();
        for (int i = 0; i < 4; ++i) {
            player[i] = PlayerObject(i);
            ASSERT_NE(player[i], nullptr);
        }
        // The sound, the screen program and the wave clock are put into states other than those
        // expected later, so that the checks after the opening see the objective's own changes.
        GetAudioState().pulseWave.Stop(sound::StopMode::Immediate);
        Graphics::SetScreenProgram("screen");
        Graphics::SetWaveClock(2.0f);
        miners.Start();
        StopSlowMotion();
        // The opening is timed from the start of the objective, so every clock value in the tests
        // is given relative to this one.
        start = GameClock();
    }
    void TearDown() override
    {
        // End runs while the arena still exists, and is left out when a test has already called
        // it.
        if (miners.started)
            miners.End();
        ArenaTest::TearDown();
    }

    void Place(int i, Vec3 position)
    {
        player[i]->GetComponent<Transform>()->position = position;
        auto* body = player[i]->GetComponent<VornPhysics::RigidBody>();
        body->velocity = Vec3();
        // Forces add up in the body, so the old total is cleared and the next update's push can be
        // read alone.
        body->forceTotal = Vec3();
    }
    static CharacterController* ControllerOf(GameObject* object) { return object->GetScript<CharacterController>(); }
    static Dizzy* DizzyOf(GameObject* object) { return object->GetScript<Dizzy>(); }

    // Runs the objective at the given clock.
    void UpdateAt(float clock)
    {
        // The clock jumps straight to the wanted time, which lets a test hit a limit such as
        // exactly two seconds. No GameFrame follows, so the forces stay in the bodies to be read.
        SetGameClock(clock);
        miners.Update(TimeStep());
    }

    GameObject* player[4] = {};
    OctoMiners miners;
    float start = 0.0f;
};

}  // namespace

TEST_F(GoldenFishTest, TheOpeningPushesPlayersAwayFromTheCentreHarderNearIt)
{
    struct Case {
        Vec3 position;
        Vec3 force;
    };
    // The push is 0.5 divided by the distance, directed away from the centre. At (3, 4) the
    // distance is 5, so its size is 0.1 and its parts are 0.06 and 0.08. At the centre itself the
    // distance is zero and the push has to stay zero too, not become a division by zero.
    const Case cases[] = {
        {Vec3(2.0f, 0.0f, 0.0f), Vec3(0.25f, 0.0f, 0.0f)},
        {Vec3(3.0f, 4.0f, 0.0f), Vec3(0.06f, 0.08f, 0.0f)},
        {Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.0f)},  // no direction to push in
        {Vec3(-10.0f, 0.0f, 0.0f), Vec3(-0.05f, 0.0f, 0.0f)},
    };
    for (int i = 0; i < 4; ++i)
        Place(i, cases[i].position);
    UpdateAt(start);
    for (int i = 0; i < 4; ++i) {
        const Vec3 force = player[i]->GetComponent<VornPhysics::RigidBody>()->forceTotal;
        EXPECT_NEAR(force.x, cases[i].force.x, 1e-6f) << i;
        EXPECT_NEAR(force.y, cases[i].force.y, 1e-6f) << i;
        EXPECT_EQ(force.z, 0.0f) << i;
    }

    // A player without a body is only stunned.
    player[3]->RemoveComponent(ComponentType::RigidBody);
    UpdateAt(start + 0.5f);
    EXPECT_TRUE(DizzyOf(player[3])->active);
}

TEST_F(GoldenFishTest, EveryPlayerStaysDizzyToTheEndOfTheOpeningInclusive)
{
    for (int i = 0; i < 4; ++i)
        Place(i, Vec3(-12.0f + 8.0f * i, 6.0f, 0.0f));
    UpdateAt(start);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(DizzyOf(player[i])->active) << i;
        EXPECT_TRUE(ControllerOf(player[i])->inputLocked) << i;
    }
    // A stun that has run out is renewed while the opening lasts.
    DizzyOf(player[1])->active = false;
    // Two seconds exactly still belong to the opening, so this update stuns again and must not
    // load any fish.
    UpdateAt(start + 2.0f);
    EXPECT_TRUE(DizzyOf(player[1])->active);
    EXPECT_FALSE(miners.opened) << "the last update of the opening is at exactly two seconds";
    EXPECT_TRUE(Living("goldfish").empty());
}

TEST_F(GoldenFishTest, AfterTheOpeningTheStageIsClearedAndTheGoldenFishComeOnce)
{
    UpdateAt(start);
    const size_t piecesBefore = Living("crate").size() + Living("bigcrate").size();
    ASSERT_GT(piecesBefore, 0u) << "the first segment brings pieces worth points";
    GameObject* keeper = MakeObject("keeper");
    // The clearing takes pieces that have GivePoints and are not Core. The keeper has both marks
    // and the plain piece neither, so each is spared for a different reason.
    keeper->Core = true;
    keeper->AddComponent(new GivePoints());
    GameObject* plain = MakeObject("plain");

    // A hundredth of a second past the limit is enough, and a single update does the whole change
    // from opening to hunt.
    UpdateAt(start + 2.01f);
    EXPECT_TRUE(miners.opened);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(ControllerOf(player[i])->inputLocked) << i;
    EXPECT_TRUE(Living("crate").empty());
    EXPECT_TRUE(Living("bigcrate").empty());
    EXPECT_TRUE(keeper->alive) << "a Core piece stays";
    EXPECT_TRUE(plain->alive) << "a piece worth nothing stays";

    const std::vector<GameObject*> fish = Living("goldfish");
    ASSERT_EQ(fish.size(), 4u);
    for (GameObject* one : fish) {
        auto* timer = one->GetScript<DeathTimer>();
        ASSERT_NE(timer, nullptr);
        // The fish last 8 seconds after an opening of 2, which together make up the objective's
        // Runtime of 10.
        EXPECT_EQ(timer->endTime, 8.0f);
        EXPECT_NE(one->GetComponent<GivePoints>(), nullptr);
        // The script is on each fish as loaded, so a fish that starts outside the stage cannot be
        // hit until it has come in.
        EXPECT_NE(one->GetScript(OneWayIntoStage::Key), nullptr);
    }
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
    EXPECT_EQ(Graphics::WaveClock(), 0.0f);
    EXPECT_NEAR(Graphics::WaveCentre().x, 0.5f, 1e-6f);
    EXPECT_NEAR(Graphics::WaveCentre().y, 0.5f, 1e-6f);
    EXPECT_NEAR(Graphics::WaveCentre().z, 0.92685f, 1e-5f);
    EXPECT_TRUE(PulsePlaying());

    // Once only, and the objective's end hands the controls back.
    UpdateAt(start + 3.0f);
    EXPECT_EQ(Living("goldfish").size(), 4u);
    // The controls were already freed after the opening. One is locked again by hand, to see that
    // End frees it whatever locked it.
    ControllerOf(player[2])->inputLocked = true;
    miners.End();
    EXPECT_FALSE(ControllerOf(player[2])->inputLocked);
    EXPECT_FALSE(miners.started);
    EXPECT_FALSE(miners.banner.GetLive());
}

TEST_F(GoldenFishTest, WithoutItsLevelTheOpeningStillEnds)
{
    std::filesystem::remove("miner");
    // The level was perhaps read before, so its cached text has to go along with the file.
    TextFileCache::Drop("miner");
    UpdateAt(start);
    testing::internal::CaptureStdout();
    UpdateAt(start + 2.5f);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("CAN'T FIND YO LEVEL, YA DON GOOFED!"), std::string::npos) << printed;
    // The opening counts as over even though nothing was loaded. If it waited for the level, the
    // players would stay locked and stunned for the whole minigame.
    EXPECT_TRUE(miners.opened);
    EXPECT_FALSE(ControllerOf(player[0])->inputLocked);
}

TEST_F(GoldenFishTest, ASavedSectionListNamesTheMinigameAndReadsBack)
{
    ObjectiveManager saved;
    saved.AddSection(new OctoMiners());
    saved.AddSection(CreateObjective("NULL"));
    {
        // The writer lives in a block of its own, so it is closed and gone before the same file is
        // read.
        Writer writer;
        ASSERT_TRUE(writer.Open("sections"));
        // The sections are written inside an object block, as the manager's lines are not a file
        // by themselves; the reader below has to take the header line first.
        writer.BeginObject(1);
        saved.Serialize(writer);
        writer.EndBlock();
        ASSERT_TRUE(writer.Close());
    }
    const std::string text = ReadFile("sections");
    // The second key follows directly on the first, so the minigame saves nothing but its name.
    EXPECT_NE(text.find("\tObjective: OctoMiners\n\t\tObjective: NULL\n"), std::string::npos) << text;

    Reader reader;
    ASSERT_TRUE(reader.Open("sections"));
    std::string first, second;
    ASSERT_EQ(reader.ReadLine(first, second), ObjectHeaderLine);
    ObjectiveManager read;
    read.Deserialize(reader);
    ASSERT_EQ(read.sections.size(), 2u);
    EXPECT_NE(dynamic_cast<OctoMiners*>(read.sections[0].get()), nullptr);
    // The banner and the run time are not in the saved text, so they must come from the objective
    // that the name creates.
    EXPECT_EQ(read.sections[0]->bannerText, "Get The Golden Fish!");
    EXPECT_EQ(read.sections[0]->Runtime, 10);
}

namespace {

// Sets up pieces with the entry script and reads the two things it changes, the collision group
// and the inverse mass.
class StageEntryTest : public PlayersTest {
protected:
    // A piece with a sphere of radius 0.6 and the entry script.
    GameObject* MakePiece(Vec3 position, float inverseMass = 1.0f)
    {
        GameObject* piece = MakeObject("goldfish");
        PhysicsDef def;
        def.position = position;
        AttachPhysics(piece, def);
        auto* sphere = piece->GetComponent<VornPhysics::SphereCollider>();
        sphere->radius = 0.6f;
        sphere->broadPhaseSize = 0.6f;
        // The mass has to be set before the script's first update, which puts a piece outside to
        // zero and must know what to give back.
        piece->GetComponent<VornPhysics::RigidBody>()->inverseMass = inverseMass;
        piece->AddComponent(new ScriptBox())->AddScript(new OneWayIntoStage());
        return piece;
    }
    static int32_t Group(GameObject* piece) { return GetCollider(piece)->collisionGroup; }
    static float InverseMass(GameObject* piece) { return piece->GetComponent<VornPhysics::RigidBody>()->inverseMass; }
    static void MoveTo(GameObject* piece, Vec3 position)
    {
        piece->GetComponent<Transform>()->position = position;
        // Just the piece itself is updated, without a physics step, so it is judged at exactly the
        // position given.
        piece->Update(NominalTimeStep);
    }
};

}  // namespace

TEST_F(StageEntryTest, APieceOutsideIsUntouchableUntilWellInside)
{
    struct Case {
        Vec3 position;
        bool inside;
    };
    // Inside means |x| < 15 - 0.6 and |y| < 10 - 0.6.
    const Case cases[] = {
        {Vec3(20.0f, 0.0f, 0.0f), false},   {Vec3(14.41f, 0.0f, 0.0f), false}, {Vec3(0.0f, -9.41f, 0.0f), false},
        {Vec3(-14.39f, 9.39f, 0.0f), true}, {Vec3(0.0f, 9.39f, 0.0f), true},
    };
    for (const Case& c : cases) {
        GameObject* piece = MakePiece(Vec3(20.0f, 0.0f, 0.0f), 0.5f);
        // The first update sees the piece outside and takes its group and mass away, so an inside
        // row below has to get its own 0.5 back, not a fixed mass.
        piece->Update(NominalTimeStep);
        EXPECT_EQ(Group(piece), 0);
        EXPECT_EQ(InverseMass(piece), 0.0f);
        MoveTo(piece, c.position);
        EXPECT_EQ(Group(piece), c.inside ? 1 : 0) << c.position.x << ", " << c.position.y;
        EXPECT_EQ(InverseMass(piece), c.inside ? 0.5f : 0.0f) << c.position.x << ", " << c.position.y;
        // Leaving again changes nothing back.
        MoveTo(piece, Vec3(20.0f, 0.0f, 0.0f));
        EXPECT_EQ(Group(piece), c.inside ? 1 : 0);
        piece->alive = false;
    }
}

TEST_F(StageEntryTest, APieceThatStartsInsideIsOrdinaryAfterItsFirstUpdate)
{
    GameObject* piece = MakePiece(Vec3(0.0f, 0.0f, 0.0f));
    piece->Update(NominalTimeStep);
    EXPECT_EQ(Group(piece), 1);
    EXPECT_EQ(InverseMass(piece), 1.0f);

    // An immovable body stays immovable after entering.
    GameObject* post = MakePiece(Vec3(20.0f, 0.0f, 0.0f), 0.0f);
    post->Update(NominalTimeStep);
    MoveTo(post, Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Group(post), 1);
    EXPECT_EQ(InverseMass(post), 0.0f);

    // A piece with neither body nor collider is left alone.
    GameObject* bare = MakeObject("bare");
    bare->AddComponent(new ScriptBox())->AddScript(new OneWayIntoStage());
    bare->Update(NominalTimeStep);
    EXPECT_EQ(bare->GetComponent<VornPhysics::RigidBody>(), nullptr);
}

TEST_F(StageEntryTest, ItSavesOneLineAndReadsItBackWithoutEffect)
{
    GameObject* piece = MakePiece(Vec3(20.0f, 0.0f, 0.0f));
    // A second script is saved after the entry script. Its 7 seconds come back right only if
    // reading the entry's line stops where it should.
    piece->GetComponent<ScriptBox>()->AddScript(new DeathTimer(7.0f));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "stage-entry-test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "piece").string();
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        writer.BeginObject(1);
        piece->Serialize(writer);
        writer.EndBlock();
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_NE(ReadFile(file).find("Component: \"onewayintostage\" {\n\t\t\t\tButts: true\n"), std::string::npos);
    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    ASSERT_EQ(loaded.size(), 1u);
    auto* entry = loaded[0]->GetScript<OneWayIntoStage>();
    ASSERT_NE(entry, nullptr);
    // The saved line changes neither field, and firstUpdate is still set, so a loaded piece goes
    // through its first update like a new one.
    EXPECT_EQ(entry->editorValue, 5.0f);
    EXPECT_TRUE(entry->firstUpdate);
    EXPECT_EQ(loaded[0]->GetScript<DeathTimer>()->endTime, 7.0f);
    std::filesystem::remove_all(dir);
}
