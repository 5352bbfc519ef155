// Gravity, springs and pullers; the hidden holder and the save ids.
#include "physics/ForceGenerator.h"
#include "PhysicsTestHelpers.h"
#include "objects/LevelFile.h"
#include "objects/ScriptRegistry.h"
#include "physics/GravityGenerator.h"
#include "physics/Spring.h"
#include "physics/WobblyPuller.h"
#include "support/TempDirHelper.h"

using namespace VornPhysics;

namespace {

// Counts matches by searching again one character after each hit, so overlapping matches count
// too: "aa" occurs twice in "aaa". Text without the needle gives 0.
int CountOf(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Looks for this very script in the hidden holder. Only addresses are compared and the script
// itself is not read, so an equal generator at another address does not count.
bool HolderHolds(const Script* script)
{
    const ScriptBox* box = GetForceBox();
    for (size_t n = 0; n < box->ScriptCount(); ++n) {
        if (box->ScriptAt(n) == script) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(PhysicsTest, HolderIsHiddenCoreAndOwnsGenerators)
{
    // Creating the generator is enough to have it held: nothing here attaches it, yet its owner is
    // the holder object afterwards.
    auto* gravity = static_cast<GravityGenerator*>(CreateScript("gravity"));
    ASSERT_NE(gravity, nullptr);
    GameObject* holder = ExistingForceBoxObject();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name, "AForceBox");
    EXPECT_EQ(holder->id, 1337u);
    EXPECT_TRUE(holder->Core);
    EXPECT_EQ(gravity->owner, holder);
    EXPECT_TRUE(HolderHolds(gravity));
    EXPECT_TRUE(gravity->IsOwnedBy(*GetForceBox()));
    // The holder exists but the object manager finds it neither by id nor by name. Code that needs
    // it must go through ExistingForceBoxObject or GetForceBox.
    EXPECT_EQ(GetObjectManager().GetObject(1337), nullptr);
    EXPECT_EQ(GetObjectManager().FindObjectByName("AForceBox"), nullptr);
    EXPECT_EQ(gravity->gravity, (Vec3{0.0f, -1.0f, 0.0f}));
}

TEST_F(PhysicsTest, GravityChangesVelocityByGravityTimesStep)
{
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 2.0f);
    auto* gravity = static_cast<GravityGenerator*>(CreateScript("gravity"));
    RigidBody* body = Body(object);
    gravity->UpdateForce(body);
    const float h = PhysicsSubStepTime();
    // The force total already includes the sub-step time: gravity × mass 2 × h. Integrate must
    // therefore not multiply it by the step again.
    EXPECT_EQ(body->forceTotal, (Vec3{0.0f, -1.0f, 0.0f} * 2.0f * h));
    // Clears the direct call's result, so that Integrate sees only what it gets from the generator
    // list. The mass then cancels: 2h × inverse mass 0.5 gives h, which damping reduces.
    body->forceTotal = Vec3{};
    body->generators.push_back(gravity);
    body->Integrate();
    EXPECT_FLOAT_EQ(body->velocity.y, -h * DefaultDamping());

    // An immovable body: no change.
    GameObject* wall = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 0.0f);
    // The same generator may serve several bodies. With mass 0 the velocity stays exactly zero.
    Body(wall)->generators.push_back(gravity);
    Body(wall)->Integrate();
    EXPECT_EQ(Body(wall)->velocity, Vec3{});
}

// The force along the line to the base is constant × (distance - rest length). At 1.1 this is 8 ×
// 1.0 = 8 toward the base, at 0.1 it is 0, and at 0.05 it is 8 × -0.05 = -0.4, a push away.
TEST_F(PhysicsTest, SpringForces)
{
    struct Case {
        float distance;
        float expectedX;  // forceTotal.x ÷ h
    };
    // Base to the right; constant 8, rest length 0.1.
    const Case cases[] = {{1.1f, 8.0f}, {0.1f, 0.0f}, {0.05f, -0.4f}};
    for (const Case& c : cases) {
        ClearPhysicsObjects();
        GameObject* base = MakeObject();
        Pose(base)->position = Vec3{c.distance, 0.0f, 0.0f};
        GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f});
        // Not deleted here, because a generator made with new is held by the hidden holder.
        auto* spring = new Spring(base, 8.0f, 0.1f);
        spring->UpdateForce(Body(object));
        // Dividing by the sub-step time undoes the factor the generator put into forceTotal,
        // leaving the plain spring force.
        EXPECT_NEAR(Body(object)->forceTotal.x / PhysicsSubStepTime(), c.expectedX, 1e-4f) << c.distance;
        EXPECT_EQ(Body(object)->forceTotal.y, 0.0f);
        EXPECT_TRUE(spring->IsValid());
    }
    // No base, or the base gone: no force.
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f});
    auto* loose = static_cast<Spring*>(CreateScript("spring"));
    EXPECT_FALSE(loose->base.IsSet());
    loose->UpdateForce(Body(object));
    GameObject* base = MakeObject();
    Pose(base)->position = Vec3{5.0f, 0.0f, 0.0f};
    loose->SetBase(base);
    // A nonzero constant matters here: with zero the spring would give no force even if it still
    // used the base, and the check below would prove nothing.
    loose->springConstant_ = 1.0f;
    base->alive = false;
    // Clearing alive only marks the object; this call removes it. The local base pointer must not
    // be used from here on, and the spring has to notice the loss by itself.
    GetObjectManager().DestroyDeadObjects();
    loose->UpdateForce(Body(object));
    EXPECT_EQ(Body(object)->forceTotal, Vec3{});
    EXPECT_FALSE(loose->IsValid());
}

TEST_F(PhysicsTest, WobblyPullerSetsAccelerationAndFlips)
{
    GameObject* target = MakeObject();
    Pose(target)->position = Vec3{3.0f, 0.0f, 0.0f};
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f}, 0.0f);
    // The clock is set before the puller is made, because the constructor takes the current time
    // as the start of its first sideways period.
    SetGameClock(10.0f);
    WobblyPuller* puller = new WobblyPuller(Pose(target), 2.0f, 1.25f, 0.5f);
    EXPECT_EQ(puller->_lastWobbleTime, 10.0f);
    struct Step {
        float clock;
        float expectedY;
    };
    // The side flips only once more than 0.5 has passed: 10.5 is exactly one period and keeps
    // +1.25, 10.6 flips it. 10.9 is 0.3 after that flip and keeps -1.25; 11.2 is 0.6 after it and
    // flips back. The x part stays 2 × distance 3 = 6.
    const Step steps[] = {{10.0f, 1.25f}, {10.5f, 1.25f}, {10.6f, -1.25f}, {10.9f, -1.25f}, {11.2f, 1.25f}};
    for (const Step& s : steps) {
        SetGameClock(s.clock);
        puller->UpdateForce(Body(object));
        EXPECT_FLOAT_EQ(Body(object)->acceleration.x, 6.0f) << s.clock;
        EXPECT_FLOAT_EQ(Body(object)->acceleration.y, s.expectedY) << s.clock;
    }
    // Acceleration moves even an immovable body.
    Body(object)->Integrate();
    // Two steps let the acceleration reach the position whichever of velocity and position is
    // updated first. The body lists no generators, so it moves by the acceleration the last
    // UpdateForce left in it.
    Body(object)->Integrate();
    EXPECT_GT(Pose(object)->position.x, 0.0f);
}

// A puller assigns the acceleration instead of adding to it, so list order decides. The first sets
// 1 × 4 = 4, the second replaces it with 3 × 4 = 12; a sum would give 16.
TEST_F(PhysicsTest, LaterGeneratorSettingAccelerationWins)
{
    GameObject* target = MakeObject();
    Pose(target)->position = Vec3{0.0f, 4.0f, 0.0f};
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f});
    Body(object)->generators.push_back(new WobblyPuller(Pose(target), 1.0f, 0.0f, 100.0f));
    Body(object)->generators.push_back(new WobblyPuller(Pose(target), 3.0f, 0.0f, 100.0f));
    Body(object)->Integrate();
    EXPECT_FLOAT_EQ(Body(object)->acceleration.y, 12.0f);
}

TEST_F(PhysicsTest, PullerNeverUsesAGoneTarget)
{
    GameObject* target = MakeObject();
    Pose(target)->position = Vec3{3.0f, 0.0f, 0.0f};
    GameObject* object = MakeBody(42, Vec3{}, Vec3{1.0f, 1.0f, 1.0f});
    WobblyPuller* puller = new WobblyPuller(Pose(target), 2.0f, 0.0f, 100.0f);
    target->alive = false;
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(puller->GetTarget(), nullptr);
    // A marker value the puller would not produce: with its target alive it would write (6, 0, 0).
    // Finding the marker unchanged shows that nothing was written at all.
    Body(object)->acceleration = Vec3{0.0f, 0.0f, 7.0f};
    puller->UpdateForce(Body(object));
    EXPECT_EQ(Body(object)->acceleration, (Vec3{0.0f, 0.0f, 7.0f}));

    // The creation function pulls toward the mouse object, which never goes.
    auto* toMouse = static_cast<WobblyPuller*>(CreateScript("wobblypuller"));
    EXPECT_EQ(toMouse->GetTarget(), GetObjectManager().GetMouseObject()->GetComponent<Transform>());
}

// Every save restarts the ids at 42; a spring is listed in its base body's
// anchored list once more per save; loading the file gives the generators
// back to the bodies and never deletes them when the loaded holder goes.
TEST_F(PhysicsTest, SaveIdsRestartAndLoadedHolderNeverDeletesGenerators)
{
    TestTempDir dir;
    GameObject* base = MakeBody(AttachSphere, Vec3{2.0f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 0.0f});
    base->name = "base";
    GameObject* mover = MakeBody(AttachSphere, Vec3{-2.0f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 0.0f});
    mover->name = "mover";
    auto* gravity = new GravityGenerator(Vec3{0.0f, -3.0f, 0.0f});
    auto* spring = new Spring(base, 5.0f, 1.0f);
    Body(mover)->generators.push_back(gravity);
    Body(mover)->generators.push_back(spring);

    const std::string first = dir.File("first.txt");
    const std::string second = dir.File("second.txt");
    SaveLevel(first.c_str());
    // The second save is needed for both rules: its ids must begin at 42 again, and it lists the
    // spring with its base body a second time, which gives the count of 2 below.
    SaveLevel(second.c_str());
    const std::string textA = ReadTestFile(first);
    const std::string textB = ReadTestFile(second);
    for (const std::string* text : {&textA, &textB}) {
        // The line break in the needle keeps ids such as 420 from matching.
        EXPECT_EQ(CountOf(*text, "My ID: 42\n"), 1);
        EXPECT_EQ(CountOf(*text, "1337: {"), 1);
    }
    // Ids follow the holder's order: the spring was made right after the gravity.
    EXPECT_GE(GetForceGeneratorSaveId(gravity), 42u);
    EXPECT_EQ(GetForceGeneratorSaveId(spring), GetForceGeneratorSaveId(gravity) + 1u);
    EXPECT_EQ(Body(base)->anchoredGenerators.size(), 2u);
    EXPECT_NE(GetForceGeneratorSaveId(spring), 0u);

    // Load the second file into a cleared world.
    ClearPhysicsObjects();
    std::vector<GameObject*> loaded = LoadLevel(second.c_str());
    // The file holds at least the holder's copy, the base and the mover. The copy comes first,
    // which the uses of loaded[0] rely on.
    ASSERT_GE(loaded.size(), 3u);
    EXPECT_EQ(loaded[0]->name, "AForceBox");
    GameObject* loadedMover = GetObjectManager().FindObjectByName("mover");
    GameObject* loadedBase = GetObjectManager().FindObjectByName("base");
    ASSERT_NE(loadedMover, nullptr);
    ASSERT_NE(loadedBase, nullptr);
    RigidBody* moverBody = Body(loadedMover);
    ASSERT_EQ(moverBody->generators.size(), 2u);
    // The list order survives the file, gravity first and spring second, as they were pushed. The
    // checked cast gives null if another kind came back in this place.
    auto* loadedSpring = dynamic_cast<Spring*>(moverBody->generators[1]);
    ASSERT_NE(loadedSpring, nullptr);
    // The spring must point at the base object that was just loaded, so its reference is compared
    // with the id that object has now.
    EXPECT_EQ(loadedSpring->base.Id(), loadedBase->id);
    EXPECT_EQ(loadedSpring->springConstant_, 5.0f);
    auto* loadedGravity = dynamic_cast<GravityGenerator*>(moverBody->generators[0]);
    ASSERT_NE(loadedGravity, nullptr);
    EXPECT_EQ(loadedGravity->gravity, (Vec3{0.0f, -3.0f, 0.0f}));

    // The loaded copy of the holder goes; the generators stay with the hidden one.
    EXPECT_FALSE(loadedGravity->IsOwnedBy(*loaded[0]->GetComponent<ScriptBox>()));
    EXPECT_EQ(loadedGravity->owner, ExistingForceBoxObject());
    loaded[0]->alive = false;
    GetObjectManager().DestroyDeadObjects();
    EXPECT_TRUE(HolderHolds(loadedGravity));
    EXPECT_TRUE(HolderHolds(loadedSpring));
    moverBody->Integrate();  // uses both generators
    EXPECT_LT(moverBody->velocity.y, 0.0f);
    // The base lies to the right at distance 4, so the spring pulls with 5 × (4 - 1) = 15 toward
    // +x, while gravity of -3 accounts for the negative y velocity.
    EXPECT_GT(moverBody->velocity.x, 0.0f);
}

TEST_F(PhysicsTest, PullerSavesNoIdAndBodiesListItAsZero)
{
    TestTempDir dir;
    GameObject* target = MakeObject();
    GameObject* mover = MakeBody(AttachSphere, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    auto* puller = new WobblyPuller(Pose(target), 1.0f, 2.0f, 3.0f);
    // The body still writes an entry for the puller, with id 0, which means no id. The list count
    // in the file is therefore 1 although the entry names no generator.
    Body(mover)->generators.push_back(puller);
    const std::string path = dir.File("puller.txt");
    SaveLevel(path.c_str());
    EXPECT_EQ(GetForceGeneratorSaveId(puller), 0u);
    const std::string text = ReadTestFile(path);
    EXPECT_NE(text.find("_sidewaysPeriod: 3\n"), std::string::npos);
    EXPECT_NE(text.find("num force generators: 1\n"), std::string::npos);
    EXPECT_NE(text.find("generator ID: 0\n"), std::string::npos);
}

TEST_F(PhysicsTest, SaveAndReloadTenTimesKeepsTheGeneratorsAndTheText)
{
    TestTempDir dir;
    GameObject* base = MakeBody(AttachSphere, Vec3{2.0f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 0.0f});
    base->name = "base";
    GameObject* mover = MakeBody(AttachSphere, Vec3{-2.0f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 0.0f});
    mover->name = "mover";
    Body(mover)->generators.push_back(new GravityGenerator(Vec3{0.0f, -3.0f, 0.0f}));
    Body(mover)->generators.push_back(new Spring(base, 5.0f, 1.0f));
    // A puller waits in the holder for the bubble it will fly (it saves no id,
    // so a body listing it would lose it at the first load).
    new WobblyPuller(Pose(base), 1.0f, 2.0f, 3.0f);

    const std::string file = dir.File("cycle.level");
    ASSERT_TRUE(SaveLevel(file.c_str()));
    // Object ids are left out of the comparison, so a reload may number objects anew; all the
    // remaining text must match exactly.
    const std::string first = WithoutObjectIds(ReadTestFile(file));
    // The number to keep through every cycle. A higher count after a load would mean that old
    // generators pile up in the holder, a lower one that some were lost.
    const size_t held = GetForceBox()->ScriptCount();
    for (int cycle = 1; cycle <= 10; ++cycle) {
        SCOPED_TRACE(cycle);
        // A level change: everything listed goes, then the file comes back.
        ClearPhysicsObjects();
        ASSERT_FALSE(LoadLevel(file.c_str()).empty());
        GameObject* loadedMover = GetObjectManager().FindObjectByName("mover");
        ASSERT_NE(loadedMover, nullptr);
        ASSERT_EQ(Body(loadedMover)->generators.size(), 2u);
        for (ForceGenerator* generator : Body(loadedMover)->generators)
            EXPECT_TRUE(HolderHolds(generator));
        EXPECT_EQ(GetForceBox()->ScriptCount(), held);

        // Writes over the file that was just loaded, so each cycle starts from the previous
        // cycle's output and even a small drift would add up over ten rounds.
        ASSERT_TRUE(SaveLevel(file.c_str()));
        const std::string text = ReadTestFile(file);
        EXPECT_EQ(WithoutObjectIds(text), first);
        EXPECT_EQ(CountOf(text, "Component: \"gravity\""), CountOf(first, "Component: \"gravity\""));
        EXPECT_EQ(CountOf(text, "Component: \"wobblypuller\""), CountOf(first, "Component: \"wobblypuller\""));
    }
    // Without these the equal counts above could hold with zero on both sides, and the test would
    // pass without any such generator in the file.
    EXPECT_GE(CountOf(first, "Component: \"wobblypuller\""), 1);
    EXPECT_GE(CountOf(first, "Component: \"spring\""), 1);
}

// Generators that objects carry in their own boxes (one per kind, and one
// that a later body also uses) are written with their carriers only, and
// reloading gives them back without adding to the holder or the file.
TEST_F(PhysicsTest, GeneratorsAnObjectCarriesAreSavedWithItOnce)
{
    TestTempDir dir;
    const std::string file = dir.File("carried.level");
    // The holder writes whatever generators the process made before.
    ASSERT_TRUE(SaveLevel(file.c_str()));
    // The baseline for the counts below: generators held from earlier tests appear in the file
    // too, so absolute numbers would depend on what ran before.
    const std::string before = ReadTestFile(file);
    GameObject* carrier = MakeObject();
    carrier->name = "carrier";
    ScriptBox* box = carrier->AddComponent(new ScriptBox());
    for (const char* kind : {"gravity", "spring", "wobblypuller"})
        ASSERT_NE(box->AddScriptByName(kind), nullptr) << kind;
    GameObject* mover = MakeBody(AttachSphere, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    mover->name = "mover";
    // Index 0 is the gravity script, the first kind added above. The body only borrows it; the
    // carrier's box holds it.
    Body(mover)->generators.push_back(static_cast<ForceGenerator*>(box->ScriptAt(0)));

    ASSERT_TRUE(SaveLevel(file.c_str()));
    const std::string first = WithoutObjectIds(ReadTestFile(file));
    // Keeps the text from the carrier's name onward, which cuts off whatever comes before it. If
    // the name were missing, substr would throw on the npos position.
    const std::string carried = first.substr(first.find("Name: carrier"));
    for (const char* kind : {"gravity", "spring", "wobblypuller"}) {
        const std::string header = std::string("Component: \"") + kind + "\"";
        EXPECT_EQ(CountOf(carried, header), 1) << kind;
        // One more than the baseline: the carrier's own copy. If the holder wrote the generator as
        // well, the count would rise by two.
        EXPECT_EQ(CountOf(first, header), CountOf(before, header) + 1) << kind << ": also in the holder";
    }
    const size_t held = GetForceBox()->ScriptCount();
    for (int cycle = 1; cycle <= 5; ++cycle) {
        SCOPED_TRACE(cycle);
        ClearPhysicsObjects();
        ASSERT_FALSE(LoadLevel(file.c_str()).empty());
        GameObject* loadedCarrier = GetObjectManager().FindObjectByName("carrier");
        GameObject* loadedMover = GetObjectManager().FindObjectByName("mover");
        ASSERT_NE(loadedCarrier, nullptr);
        ASSERT_NE(loadedMover, nullptr);
        ASSERT_EQ(Body(loadedMover)->generators.size(), 1u);
        // The pointers must be equal: after a load the body uses the very script in the carrier's
        // box, not a second copy of it.
        EXPECT_EQ(Body(loadedMover)->generators[0], loadedCarrier->GetComponent<ScriptBox>()->ScriptAt(0));
        ASSERT_TRUE(SaveLevel(file.c_str()));
        EXPECT_EQ(WithoutObjectIds(ReadTestFile(file)), first);
        EXPECT_EQ(GetForceBox()->ScriptCount(), held);
    }
}

TEST_F(PhysicsTest, ReloadKeepsGeneratorsALivingBodyStillUses)
{
    // Loading the same file twice gives two sets; each keeps its own generators.
    TestTempDir dir;
    GameObject* mover = MakeBody(AttachSphere, Vec3{}, Vec3{1.0f, 1.0f, 0.0f});
    mover->name = "mover";
    Body(mover)->generators.push_back(new GravityGenerator(Vec3{0.0f, -3.0f, 0.0f}));
    const std::string file = dir.File("twice.level");
    ASSERT_TRUE(SaveLevel(file.c_str()));
    ClearPhysicsObjects();
    const std::vector<GameObject*> firstSet = LoadLevel(file.c_str());
    // Loaded without clearing the world first, so the first set's body is still alive and using
    // its gravity while the second load sorts out the holder.
    const std::vector<GameObject*> secondSet = LoadLevel(file.c_str());
    ASSERT_EQ(firstSet.size(), 2u);
    ASSERT_EQ(secondSet.size(), 2u);
    // Index 1 is the mover, after the holder's copy at 0. The size checks above make these
    // accesses valid, and at() throws if a body came back without its generator.
    ForceGenerator* firstGravity = Body(firstSet[1])->generators.at(0);
    ForceGenerator* secondGravity = Body(secondSet[1])->generators.at(0);
    EXPECT_NE(firstGravity, secondGravity);
    EXPECT_TRUE(HolderHolds(firstGravity));
    EXPECT_TRUE(HolderHolds(secondGravity));
    // Runs the first set's generator after the second load, which would reach a deleted object if
    // that load had dropped it. Gravity of -3 must make the y velocity negative.
    Body(firstSet[1])->Integrate();
    EXPECT_LT(Body(firstSet[1])->velocity.y, 0.0f);
}
