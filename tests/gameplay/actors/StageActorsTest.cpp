// The stage actors: spawners and their timing, the crate rain, sand puffs,
// the vortex in both modes, and the small scripts.
#include "tests/objects/ObjectTestHelpers.h"

#include "core/GameTime.h"
#include "core/Random.h"
#include "core/Serializer.h"
#include "gameplay/actors/SmallScripts.h"
#include "gameplay/actors/Spawners.h"
#include "gameplay/actors/Vortex.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/CameraScripts.h"
#include "graphics/Sprite.h"
#include "objects/LevelFile.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/ForceGenerator.h"
#include "physics/RigidBody.h"
#include "physics/Spring.h"
#include "support/TempDirHelper.h"

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using VornPhysics::RigidBody;
using VornPhysics::SphereCollider;

namespace {

// An archetype with a body, a picture and a damping of 0.81.
const char* const ProbeArchetype =
    "{\n"
    "\t1: {\n"
    "\t\tName: spawned\n"
    "\t\tCore: false\n"
    "\t\tComponent: \"Transform\" {\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 0\n\t\t\t\ty_: 0\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tr_: 1\n\t\t\t\ti_: 0\n\t\t\t\tj_: 0\n\t\t\t\tk_: 0\n\t\t\t}\n"
    "\t\t\tComponent: \"Matrix34\" {\n\t\t\t\t: 1\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n\t\t\t\t: 0\n"
    "\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n"
    "\t\t\t\tComponent: \"Vec3\" {\n\t\t\t\t\tx_: 0\n\t\t\t\t\ty_: 0\n\t\t\t\t\tz_: 0\n\t\t\t\t}\n\t\t\t}\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 2\n\t\t\t\ty_: 1\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t}\n"
    "\t\tComponent: \"RigidBody\" {\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 0\n\t\t\t\ty_: 0\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 0\n\t\t\t\ty_: 0\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 0\n\t\t\t\ty_: 0\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t\tinverseMass: 1\n"
    "\t\t\tdamping: DAMPING\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 0\n\t\t\t\ty_: 0\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 0\n\t\t\t\ty_: 0\n\t\t\t\tz_: 0\n\t\t\t}\n"
    "\t\t\tComponent: \"Matrix33\" {\n\t\t\t\t: 1\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n\t\t\t\t: 0\n"
    "\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n\t\t\t}\n"
    "\t\t\tComponent: \"Matrix33\" {\n\t\t\t\t: 1\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n\t\t\t\t: 0\n"
    "\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n\t\t\t}\n"
    "\t\t\trotationLocked_: true\n"
    "\t\t\tnum force generators: 0\n"
    "\t\t\tnum force generators I'm a base of: 0\n"
    "\t\t}\n"
    "\t\tComponent: \"ScriptBox\" {\n\t\t}\n"
    "\t}\n"
    "}\n";

// Fills in the one DAMPING mark of the archetype; the search is case-sensitive, so the damping
// label before it stays. The value goes in as text, which lets a test write -4 unchanged. Should
// the mark disappear from the archetype, find returns npos and replace throws std::out_of_range.
std::string ProbeWithDamping(const char* damping)
{
    std::string text = ProbeArchetype;
    text.replace(text.find("DAMPING"), 7, damping);
    return text;
}

// Gives each test an empty object list, a directory of its own as the current path, three
// archetype files and a fixed random seed. The scripts load archetypes by bare name, so the
// current path decides which files they find. Whatever is loaded from these files is named
// "spawned", and that is the name the tests look for.
class StageActorsTest : public ObjectsTest {
protected:
    void SetUp() override
    {
        ObjectsTest::SetUp();
        previous = fs::current_path();
        fs::current_path(scratch.Path());
        // The archetypes are written again under the same names for each test, so text cached by
        // an earlier one must not be used.
        TextFileCache::Clear();
        WriteTestFile("probe", ProbeWithDamping("0.81"));
        WriteTestFile("negative", ProbeWithDamping("-4"));
        // The sand script brings in this archetype by itself; no test passes it the name.
        WriteTestFile("sandpoof", ProbeWithDamping("1"));
        SeedRandom(10);
    }
    // The current path goes back before scratch is destroyed along with the fixture, so the
    // process is not left standing in that directory.
    void TearDown() override
    {
        ObjectsTest::TearDown();
        TextFileCache::Clear();
        fs::current_path(previous);
    }

    // Dead objects stay in the manager's list until the sweep, so alive has to be checked as well
    // as the name. The result keeps the order of the list.
    static std::vector<GameObject*> Living(const std::string& name)
    {
        std::vector<GameObject*> found;
        for (GameObject* object : GetObjectManager().GetObjects())
            if (object->alive && object->name == name)
                found.push_back(object);
        return found;
    }
    // Everything not set here keeps the PhysicsDef defaults, which also give the object the
    // SphereCollider that the vortex tests read.
    static GameObject* Body(const std::string& name, Vec3 position, float radius, Vec3 velocity = Vec3())
    {
        GameObject* object = MakeObject(name);
        PhysicsDef def;
        def.position = position;
        def.scale = Vec3(radius, radius, 0.0f);
        def.velocity = velocity;
        AttachPhysics(object, def);
        return object;
    }
    // Makes the box on first use and hands the script back for direct calls. The tests do not
    // delete a script once it is in a box. Tests set fields after this call, so they count on the
    // scripts reading them no earlier than the first update.
    template <class T>
    static T* Put(GameObject* object, T* script)
    {
        ScriptBox* box = object->GetComponent<ScriptBox>();
        if (box == nullptr)
            box = object->AddComponent(new ScriptBox());
        box->AddScript(script);
        return script;
    }

    TestTempDir scratch;
    fs::path previous;
};

// ---- spawner ------------------------------------------------------------------

TEST_F(StageActorsTest, SpawnerCountsInHalfSeconds)
{
    GameObject* host = MakeObject("host");
    host->GetComponent<Transform>()->position = Vec3(3.0f, 4.0f, 0.5f);
    host->AddComponent(new Sprite());
    auto* spawner = Put(host, new SpawnsObjects());
    spawner->archetypeName = "probe";
    // Times are in half seconds: 2.0 here means 1 game second, and the rate of 4.0 means one spawn
    // every 2.
    spawner->timeBeforeFirstSpawn = 2.0f;
    spawner->spawnRate = 4.0f;
    spawner->spawnVelocity = Vec3(1.5f, 0.0f, 0.0f);

    std::vector<int> spawnedAt;
    for (int update = 1; update <= 600; ++update) {
        // Only the spawner is updated and nothing is swept, so the count cannot fall and each rise
        // marks a spawn.
        const size_t before = Living("spawned").size();
        spawner->Update(NominalTimeStep);
        if (Living("spawned").size() > before)
            spawnedAt.push_back(update);
    }
    EXPECT_FALSE(host->GetComponent<Sprite>()->visibility);
    // 1 game second, then every 2: updates 118, 353, 588 at the nominal step.
    ASSERT_EQ(spawnedAt.size(), 3u);
    // A spawn can fall only on a whole update, so the times may be off by up to one step.
    EXPECT_NEAR(spawnedAt[0] * NominalTimeStep, 1.0f, NominalTimeStep);
    EXPECT_NEAR((spawnedAt[1] - spawnedAt[0]) * NominalTimeStep, 2.0f, NominalTimeStep);

    GameObject* first = Living("spawned").front();
    EXPECT_EQ(first->GetComponent<Transform>()->position, Vec3(3.0f, 4.0f, 0.5f)) << "a y range of 0";
    EXPECT_EQ(first->GetComponent<RigidBody>()->velocity, Vec3(1.5f, 0.0f, 0.0f));
    // The archetype says 0.81 and the body ends up with its square root.
    EXPECT_FLOAT_EQ(first->GetComponent<RigidBody>()->damping, 0.9f);
    EXPECT_FLOAT_EQ(first->GetComponent<Transform>()->graphicsScale.x, 2.0f);
}

TEST_F(StageActorsTest, SpawnerMirrorsLeftwardSpawnsAndSpreadsThemInY)
{
    GameObject* host = MakeObject("host");
    auto* spawner = Put(host, new SpawnsObjects());
    spawner->archetypeName = "negative";
    spawner->spawnVelocity = Vec3(-2.0f, 0.0f, 0.0f);
    spawner->yRange = 3.0f;
    // The offset is drawn in advance from the same seed, and seeding again lets the spawner draw
    // the same number. This holds as long as the y offset is the spawner's first draw.
    SeedRandom(10);
    const float expectedOffset = RandomRange(-3.0f, 3.0f);
    SeedRandom(10);
    spawner->Update(NominalTimeStep);
    GameObject* fish = Living("spawned").front();
    // The archetype is 2 wide; a negative x velocity turns that into -2, which flips the picture
    // to face left.
    EXPECT_FLOAT_EQ(fish->GetComponent<Transform>()->graphicsScale.x, -2.0f);
    EXPECT_FLOAT_EQ(fish->GetComponent<Transform>()->position.y, expectedOffset);
    // The square root of -4 would be NaN, and from the damping it would spread into the velocity.
    EXPECT_FALSE(std::isnan(fish->GetComponent<RigidBody>()->damping)) << "a negative damping gives no NaN";
}

TEST_F(StageActorsTest, SpawnerOfAMissingArchetypeSpawnsNothingAndKeepsCounting)
{
    GameObject* host = MakeObject("host");
    auto* spawner = Put(host, new SpawnsObjects());
    spawner->archetypeName = "nothing-by-that-name";
    spawner->spawnRate = 1.0f;
    testing::internal::CaptureStdout();
    spawner->Update(NominalTimeStep);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("CAN'T FIND YO LEVEL"), std::string::npos);
    // The countdown starts again at the full rate even though nothing was made, so the file is
    // next asked for when another spawn is due and not on every update.
    EXPECT_FLOAT_EQ(spawner->countdown, 1.0f);
}

TEST_F(StageActorsTest, SpawnerSavesAndReadsBack)
{
    // Both spawners live on the stack without an owner or a box, so saving and reading must not
    // reach for either.
    SpawnsObjects saved;
    saved.archetypeName = "swimfish";
    saved.timeBeforeFirstSpawn = 2.5f;
    saved.spawnRate = 6.0f;
    saved.yRange = 1.25f;
    saved.spawnVelocity = Vec3(-5.0f, 0.5f, 0.0f);
    {
        // The inner block ends the writer's life before the reader opens the same file.
        Writer writer;
        ASSERT_TRUE(writer.Open("spawner.txt"));
        saved.Serialize(writer);
        writer.Close();
    }
    SpawnsObjects read;
    Reader reader;
    ASSERT_TRUE(reader.Open("spawner.txt"));
    read.Deserialize(reader);
    EXPECT_EQ(read.archetypeName, "swimfish");
    EXPECT_FLOAT_EQ(read.timeBeforeFirstSpawn, 2.5f);
    EXPECT_FLOAT_EQ(read.spawnRate, 6.0f);
    EXPECT_FLOAT_EQ(read.yRange, 1.25f);
    EXPECT_EQ(read.spawnVelocity, Vec3(-5.0f, 0.5f, 0.0f));
}

// ---- crate rain -------------------------------------------------------------

TEST_F(StageActorsTest, CrateRainBuildsOneBreakableCrateEvery24Frames)
{
    GameObject* host = MakeObject("storm");
    auto* rain = Put(host, new Spawner());
    SeedRandom(10);
    // Repeats the script's draws in their order, first the place and then the drift, before
    // seeding again. Swapping the two, or adding a draw before them, would break the forecast.
    const int k = Random() % 8;
    // Maps a draw to -1 to 1: 0 gives -1, and 32767 / 16383.5 - 1 gives 1.
    const float a = static_cast<float>(Random()) / 16383.5f - 1.0f;
    SeedRandom(10);

    const size_t before = GetObjectManager().ObjectCount();
    for (int update = 0; update < 23; ++update)
        rain->Update(NominalTimeStep);
    // The first 23 updates must leave the list alone; the next one makes the crate.
    EXPECT_EQ(GetObjectManager().ObjectCount(), before);
    rain->Update(NominalTimeStep);
    ASSERT_EQ(GetObjectManager().ObjectCount(), before + 1);

    // A new object goes to the end of the list.
    GameObject* crate = GetObjectManager().GetObjects().back();
    const Vec3 positions[8] = {{-8, 4, 0}, {-8, -4, 0}, {-4, -8, 0}, {4, -8, 0},
                               {8, -4, 0}, {8, 4, 0},   {4, 8, 0},   {-4, 8, 0}};
    // Matched to the positions by index, so that each crate heads inward. Index 2, for example,
    // starts below the stage at (-4, -8) and moves by (a, 1), upward with a sideways drift.
    const Vec3 directions[8] = {{1, a, 0},  {1, a, 0},  {a, 1, 0},  {a, 1, 0},
                                {-1, a, 0}, {-1, a, 0}, {a, -1, 0}, {a, -1, 0}};
    EXPECT_EQ(crate->GetComponent<Transform>()->position, positions[k]);
    const RigidBody* body = crate->GetComponent<RigidBody>();
    EXPECT_EQ(body->velocity, directions[k]);
    // The acceleration equals the velocity, so the crate speeds up along its own path.
    EXPECT_EQ(body->acceleration, directions[k]);
    // An inverse mass of 0 means infinite mass: forces and hits do not push the crate off course.
    EXPECT_EQ(body->inverseMass, 0.0f);
    EXPECT_NE(crate->GetComponent(ComponentType::GivePoints), nullptr);
    EXPECT_EQ(crate->GetComponent<SphereCollider>()->collisionGroup, 0);
    EXPECT_EQ(crate->GetComponent<Sprite>()->texturePath, "ShittyCrate.png");
    const auto* timer = crate->GetScript<DeathTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->endTime, 3.0f);
}

// ---- sand ---------------------------------------------------------------------

TEST_F(StageActorsTest, OnlyAFastPlayerHitPuffsSand)
{
    GameObject* patch = Body("sandpatch", Vec3(), 1.0f);
    auto* sand = Put(patch, new SandLogic());
    struct Case {
        float speed;
        size_t puffs;
    };
    // The slow hit has to come first. Puffs are not cleared between cases, so in the other order
    // its count would include the three from the fast hit.
    for (const Case& c : {Case{2.0f, 0u}, Case{2.5f, 3u}}) {
        // The name marks this body as a player. It stands to the right of the patch and moves
        // left, toward it.
        GameObject* player = Body("Player2", Vec3(1.5f, 0.0f, 0.0f), 0.5f, Vec3(-c.speed, 0.0f, 0.0f));
        VornPhysics::Contact contact;
        contact.bodyA = patch->GetComponent<RigidBody>();
        contact.bodyB = player->GetComponent<RigidBody>();
        contact.point = Vec3(1.0f, 0.25f, 0.0f);
        sand->OnCollision(contact);
        const std::vector<GameObject*> puffs = Living("spawned");
        ASSERT_EQ(puffs.size(), c.puffs) << c.speed;
        for (GameObject* puff : puffs) {
            // Puffs appear at the contact point, not at the centre of the patch, which lies at the
            // origin.
            EXPECT_EQ(puff->GetComponent<Transform>()->position, Vec3(1.0f, 0.25f, 0.0f));
            const auto* timer = puff->GetScript<DeathTimer>();
            ASSERT_NE(timer, nullptr);
            EXPECT_FLOAT_EQ(timer->endTime, 0.35f);
        }
        player->alive = false;
    }
}

// ---- vortex -------------------------------------------------------------------

class VortexTest : public StageActorsTest {
protected:
    // The pool is a ghost of radius 1 at the origin. Touching bodies therefore reach the script
    // through OnTrigger, and directions and distances can be read straight from their positions.
    void SetUp() override
    {
        StageActorsTest::SetUp();
        pool = Body("vortex", Vec3(), 1.0f);
        pool->GetComponent<SphereCollider>()->ghost = true;
        vortex = Put(pool, new Vortex());
    }
    // Each call is one step of pulling and resizing. Update is not called, so the vortex keeps its
    // size however many touches a test makes.
    void Touch(GameObject* other, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            TriggerPair pair{pool, other};
            vortex->OnTrigger(pair);
        }
    }
    GameObject* pool = nullptr;
    Vortex* vortex = nullptr;
};

TEST_F(VortexTest, GrowsHalfAUnitPerGameSecond)
{
    for (int i = 0; i < 100; ++i)
        vortex->Update(0.01f);
    // 100 updates of 0.01 make one second: 1 + 0.5 = 1.5, for the picture and the collider alike.
    EXPECT_NEAR(pool->GetComponent<Transform>()->graphicsScale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(pool->GetComponent<SphereCollider>()->radius, 1.5f, 1e-4f);
    // The broad phase picks candidate pairs by this size. Left behind at 1, it could miss bodies
    // that the grown circle already overlaps.
    EXPECT_FLOAT_EQ(pool->GetComponent<SphereCollider>()->broadPhaseSize, pool->GetComponent<SphereCollider>()->radius);

    // Without a collider the picture must still grow.
    GameObject* bare = MakeObject("picture only");
    auto* lone = Put(bare, new Vortex());
    lone->Update(1.0f);
    EXPECT_FLOAT_EQ(bare->GetComponent<Transform>()->graphicsScale.x, 1.5f);
}

TEST_F(VortexTest, PullsTowardItsCentreAndOnlyActsNearIt)
{
    GameObject* far = Body("Player1", Vec3(3.0f, 4.0f, 0.0f), 0.5f);
    far->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);
    Touch(far);
    const Vec3 force = far->GetComponent<RigidBody>()->forceTotal;
    // From (3, 4) the distance is 5, so the direction to the centre is (-0.6, -0.8), and the pull
    // is 0.001 along it. forceTotal adds up, which is why it is read after a single touch.
    EXPECT_NEAR(force.x, -0.6f * 0.001f, 1e-7f);
    EXPECT_NEAR(force.y, -0.8f * 0.001f, 1e-7f);
    EXPECT_EQ(far->GetComponent<Transform>()->graphicsScale, Vec3(1.0f, 1.0f, 0.0f)) << "too far to shrink";

    GameObject* scoring = Body("chest", Vec3(0.5f, 0.0f, 0.0f), 0.5f);
    // At the same distance, having GivePoints is what separates the swallowed chest from the rock
    // that stays.
    scoring->AddComponent("GivePoints");
    GameObject* plain = Body("rock", Vec3(0.5f, 0.0f, 0.0f), 0.5f);
    Touch(scoring);
    Touch(plain);
    EXPECT_FALSE(scoring->alive);
    EXPECT_TRUE(plain->alive);

    // At distance 0 there is no direction, and dividing by the length would give NaN.
    GameObject* centred = Body("rock", Vec3(), 0.5f);
    Touch(centred);
    const Vec3 still = centred->GetComponent<RigidBody>()->forceTotal;
    EXPECT_FALSE(std::isnan(still.x) || std::isnan(still.y)) << "a body at the very centre";
}

TEST_F(VortexTest, PlayersShrinkOutOfTheStageAndTheFourthEndsIt)
{
    std::vector<GameObject*> players;
    for (int i = 0; i < 4; ++i) {
        // The digit in the name selects the entry in exited: Player1 uses index 0, Player4 index
        // 3.
        GameObject* player = Body(std::string("Player") + static_cast<char>('1' + i), Vec3(0.2f, 0.0f, 0.0f), 0.5f);
        player->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);
        players.push_back(player);
    }
    GameObject* fifth = Body("P5", Vec3(0.2f, 0.0f, 0.0f), 0.5f);
    // 3000 touches are more than twice what shrinks a player away, but P5 is not one of the four
    // names.
    Touch(fifth, 3000);
    EXPECT_TRUE(fifth->alive);

    // (1, 1, 0) × 0.995^n has a squared length below 1e-5 after 1218 touches.
    Touch(players[0], 1217);
    // After 1217 touches the squared length is 2 × 0.995^2434, about 1.0055e-5, still just above
    // the limit. One more brings it to about 0.9955e-5.
    EXPECT_FALSE(vortex->exited[0]);
    Touch(players[0]);
    EXPECT_TRUE(vortex->exited[0]);
    EXPECT_TRUE(players[0]->alive) << "only its picture goes";
    // The collider becomes a ghost, so the invisible player no longer blocks anyone.
    EXPECT_TRUE(GetCollider(players[0])->ghost);
    for (int i = 1; i < 3; ++i)
        Touch(players[i], 1218);
    EXPECT_TRUE(pool->alive) << "three of four are not enough";
    Touch(players[3], 1218);
    EXPECT_FALSE(pool->alive);
}

TEST_F(VortexTest, EntryModeBringsPlayersInAndGrowsThemBack)
{
    // Set before the first touch, because that touch already moves the player to the entry point.
    vortex->exitsStage = false;
    GameObject* tiny = Body("Player3", Vec3(9.0f, 9.0f, 0.0f), 0.5f);
    tiny->GetComponent<Transform>()->graphicsScale = Vec3(0.001f, 0.001f, 0.0f);
    Touch(tiny);
    // The first touch takes the player from (9, 9) to 1.5 left of the vortex. It stays a ghost
    // until it has grown back.
    EXPECT_EQ(tiny->GetComponent<Transform>()->position, Vec3(-1.5f, 0.0f, 0.0f));
    EXPECT_TRUE(GetCollider(tiny)->ghost);
    int touches = 1;
    // The limit ends the loop if the player is never marked, so that case fails instead of
    // hanging.
    while (!vortex->exited[2] && touches < 10000) {
        Touch(tiny);
        ++touches;
    }
    EXPECT_TRUE(vortex->exited[2]);
    // An exact comparison: growth must finish on 1 and not merely close to it, with the depth
    // still 0.
    EXPECT_EQ(tiny->GetComponent<Transform>()->graphicsScale, Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(GetCollider(tiny)->ghost);

    // A full-size player is marked on its first touch.
    GameObject* full = Body("Player1", Vec3(2.0f, 0.0f, 0.0f), 0.5f);
    full->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);
    Touch(full);
    EXPECT_TRUE(vortex->exited[0]);
}

// ---- small scripts ----------------------------------------------------------

TEST_F(StageActorsTest, PatricidalCopyGoesAfterOneFrameAndTheSpringStillPulls)
{
    GameObject* base = Body("base", Vec3(4.0f, 0.0f, 0.0f), 0.5f);
    GameObject* mover = Body("mover", Vec3(), 0.5f);
    // The spring hangs on the mover and pulls toward base, so saving has to record which object it
    // is tied to.
    mover->GetComponent<RigidBody>()->generators.push_back(new VornPhysics::Spring(base, 5.0f, 1.0f));
    SaveLevel("withspring");

    const std::vector<GameObject*> loaded = LoadLevel("withspring");
    ASSERT_FALSE(loaded.empty());
    // The first loaded object is a copy of the hidden holder of force generators, and it carries
    // the Patricidal script.
    GameObject* copy = loaded.front();
    ASSERT_NE(copy->GetScript(Patricidal::Key), nullptr);
    // Taken now because the sweep below frees the object, and copy may not be read after that.
    const uint32_t copyId = copy->id;
    GetObjectManager().UpdateObjects(NominalTimeStep);
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(GetObjectManager().GetObject(copyId), nullptr);

    // The hidden holder still has its generators, and the reloaded spring acts.
    ASSERT_NE(ExistingForceBoxObject(), nullptr);
    EXPECT_TRUE(ExistingForceBoxObject()->alive);
    GameObject* reloaded = nullptr;
    for (GameObject* object : Living("mover"))
        if (object != mover)
            reloaded = object;
    ASSERT_NE(reloaded, nullptr);
    RigidBody* body = reloaded->GetComponent<RigidBody>();
    ASSERT_FALSE(body->generators.empty());
    // Integrate is called directly here, so the length of the physics step has to be set first.
    SetPhysicsSubStepTime(NominalTimeStep * OneThird);
    body->Integrate();
    // Base stands at x = 4 and the mover at 0, so a working spring shows as velocity toward
    // positive x.
    EXPECT_GT(body->velocity.x, 0.0f);
}

TEST_F(StageActorsTest, APatricidalAddedInCodeDoesNothing)
{
    GameObject* object = MakeObject("kept");
    Put(object, new Patricidal());
    // The script ends objects that came from a level file. One added in code must survive the same
    // update that removed the loaded copy above.
    GetObjectManager().UpdateObjects(NominalTimeStep);
    EXPECT_TRUE(object->alive);
}

TEST_F(StageActorsTest, InsertNameMakesAScreenShake)
{
    // The class has a key of its own, but the registry answers it with a ScreenShake. CreateScript
    // returns the base type, so a dynamic_cast is needed to see that.
    Script* script = CreateScript(InsertClassNameHere::Key);
    ASSERT_NE(script, nullptr);
    EXPECT_NE(dynamic_cast<ScreenShake*>(script), nullptr);
    // A script made this way is in no box, so the test deletes it itself.
    delete script;
    Script* clacky = CreateScript(Clacky::Key);
    EXPECT_NE(clacky, nullptr);
    delete clacky;
}

}  // namespace
