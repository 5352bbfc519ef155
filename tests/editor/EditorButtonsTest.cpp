// The fourteen buttons pressed through the bar hooks, in a scratch copy of
// the data folder: saving with autosave copies, loading with the duration
// record, archetypes, the default objects, components, scripts and kills.
#include "EditorTestHelpers.h"

#include "core/Serializer.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/minigames/KingOfTheHill.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Sprite.h"
#include "objects/ComponentFactory.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/ForceGenerator.h"
#include "physics/RigidBody.h"
#include "support/TempDirHelper.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using VornPhysics::BoxCollider;
using VornPhysics::RigidBody;
using VornPhysics::SphereCollider;

// Suite-wide state is the scratch folder and the working directory, so relative file names in the
// tests land in the copy. Files written by one test stay there for the next; names such as
// "edited" or "quick" differ per test to keep them apart.
class EditorButtons : public EditorTest {
protected:
    // The copy is taken before the working directory changes, so a relative data path still
    // resolves. The autosave folder has to come along with the copy, because the tests read
    // numbered copies from it by relative path.
    static void SetUpTestSuite()
    {
        scratch = std::make_unique<TestTempDir>();
        std::filesystem::copy(BRINEWHIRL_DATA_DIR, scratch->Path(), std::filesystem::copy_options::recursive);
        ASSERT_TRUE(std::filesystem::is_directory(scratch->File("autosaves")));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch->Path());
    }
    // The order matters: the process leaves the scratch folder first, and then its owner is
    // destroyed. The other way round, the working directory could vanish under the process.
    static void TearDownTestSuite()
    {
        std::filesystem::current_path(previous);
        scratch.reset();
    }
    // Base setup runs first. The text cache is then emptied because tests rewrite files under the
    // same relative names, and a text cached by an earlier test could otherwise be read in place
    // of the new file.
    void SetUp() override
    {
        EditorTest::SetUp();
        TextFileCache::Clear();
    }

    // Values are passed as text, numbers included, as if typed into the bar. A failed ASSERT here
    // returns from this helper alone: the test is marked failed but runs on.
    static void Set(const char* name, const std::string& value)
    {
        ASSERT_TRUE(TwTest::SetVar("options", name, value)) << name;
    }
    // Pass the counter as it stood before the press: the save uses that value in the name and then
    // raises it. Counter 3 and name "edited" give "autosaves/autosave-3-edited".
    static std::string Autosave(uint32_t counter, const std::string& name)
    {
        return ReadTestFile("autosaves/autosave-" + std::to_string(counter) + "-" + name);
    }
    // The name of the last object block of a saved level.
    static std::string LastObjectName(const std::string& text)
    {
        // Searching from the end finds the last name written, which is where a save puts the
        // duration record.
        const size_t at = text.rfind("\t\tName: ");
        if (at == std::string::npos)
            return "";
        // Skips the label itself: two tabs plus the six characters of "Name: " make 8. If no
        // newline follows, the length becomes huge and substr cuts it at the end of the text.
        const size_t start = at + 8;
        return text.substr(start, text.find('\n', start) - start);
    }

    // Held by pointer so the folder can be created and released at set moments of the suite, not
    // at program start and exit.
    static std::unique_ptr<TestTempDir> scratch;
    static std::filesystem::path previous;
};

std::unique_ptr<TestTempDir> EditorButtons::scratch;
std::filesystem::path EditorButtons::previous;

// Builds a living, non-Core object whose ScriptBox holds one DeathTimer with the given end time.
// AddComponent hands back the box it was given, which is why the script can be added in the same
// statement.
GameObject* TimedObject(const std::string& name, float end)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    object->name = name;
    object->AddComponent(new ScriptBox())->AddScript(new DeathTimer(end));
    return object;
}

TEST_F(EditorButtons, SaveLevelWritesTheFileAndNumberedCopies)
{
    TimedObject("rock", 3.0f);
    // A Core object beside an ordinary one shows that the save filters by the flag: "rock" must be
    // in the text and "floor" must not.
    GameObject* core = MakeObject("floor");
    core->Core = true;
    Set("FileName", "edited");
    // Read before the press, since saving raises the counter and the copy carries the old value.
    const uint32_t counter = GetEditor().saveCounter;
    ASSERT_TRUE(Press("Save Level"));

    const std::string saved = ReadTestFile("edited");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(Autosave(counter, "edited"), saved);
    // The duration was not set in this test, so this is the starting value of 5, written with six
    // decimals as the name of the last object.
    EXPECT_EQ(LastObjectName(saved), "5.000000");
    EXPECT_EQ(saved.find("floor"), std::string::npos) << "Core objects are not saved";
    EXPECT_NE(saved.find("rock"), std::string::npos);
    // The record is on its way out.
    const GameObject* record = GetObjectManager().ObjectAt(GetObjectManager().ObjectCount() - 1);
    // The record is a real object, made for the save and killed in the same press. It still counts
    // in the manager until dead objects are swept, so it can be found at the last index.
    EXPECT_EQ(record->name, "5.000000");
    EXPECT_FALSE(record->alive);

    Set("Level Duration", "7.25");
    ASSERT_TRUE(Press("Save Level"));
    // One step per press, however many files a press writes: two presses, so counter + 2.
    EXPECT_EQ(GetEditor().saveCounter, counter + 2);
    EXPECT_EQ(LastObjectName(Autosave(counter + 1, "edited")), "7.250000");
    EXPECT_EQ(LastObjectName(ReadTestFile("edited")), "7.250000");
    // The first numbered copy still holds the old duration, so the second save replaced "edited"
    // but left the earlier copy alone.
    EXPECT_EQ(LastObjectName(Autosave(counter, "edited")), "5.000000");
}

// The name field is used exactly as it stands, spaces included, so the untouched prompt text
// becomes a file name. An empty name stops the save before anything happens: no counter step and
// no record object.
TEST_F(EditorButtons, SaveLevelNamesAsTypedAndSkipsAnEmptyName)
{
    ASSERT_TRUE(Press("Save Level"));
    EXPECT_FALSE(ReadTestFile("Enter File Name Here").empty());

    const uint32_t counter = GetEditor().saveCounter;
    const size_t objects = GetObjectManager().ObjectCount();
    Set("FileName", "");
    ASSERT_TRUE(Press("Save Level"));
    EXPECT_EQ(GetEditor().saveCounter, counter);
    EXPECT_EQ(GetObjectManager().ObjectCount(), objects);
}

// The save does not create folders, so both paths fail: the level itself, and the copy, whose
// typed slash turns "autosave-N-no-such-folder" into a folder that does not exist. Each failure
// gets its own line, level first, and the counter is raised all the same.
TEST_F(EditorButtons, UnwritableLevelIsReported)
{
    Set("FileName", "no-such-folder/level");
    const uint32_t counter = GetEditor().saveCounter;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Save Level"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Could not save the level \"no-such-folder/level\"\n"
                   "Could not save the level \"autosaves/autosave-" +
                       std::to_string(counter) + "-no-such-folder/level\"\n");
    EXPECT_EQ(GetEditor().saveCounter, counter + 1);
}

TEST_F(EditorButtons, UnwritableArchetypeIsReported)
{
    // An object has to be selected, or the button would return without trying to write and there
    // would be no message to check.
    GetEditor().SelectObject(MakeObject("crate"));
    Set("ArchetypeName", "no-such-folder/crate");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Save Archetype"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not save the archetype \"no-such-folder/crate\"\n");
    // A folder's name cannot take a file either.
    Set("ArchetypeName", "autosaves");
    // Reading the captured output ends the capture, so a fresh one is started for the second
    // press.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Save Archetype"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not save the archetype \"autosaves\"\n");
    // The failed write must leave the folder in place, since later saves need it for their copies.
    EXPECT_TRUE(std::filesystem::is_directory("autosaves"));
}

TEST_F(EditorButtons, LoadLevelReplacesTheLevelAndSetsEndTimes)
{
    TimedObject("rock", 3.0f);
    MakeObject("plain");
    Set("FileName", "round");
    Set("Level Duration", "5");
    ASSERT_TRUE(Press("Save Level"));
    // Sweeps the dead duration record left by the save, so that the load starts from living
    // objects.
    GetObjectManager().DestroyDeadObjects();

    GameObject* core = MakeObject("floor");
    core->Core = true;
    GameObject* old = MakeObject("old");
    // Set away from the saved 5 so that the check after loading proves the value came from the
    // file's record.
    Set("Level Duration", "1");
    ASSERT_TRUE(Press("Load Level"));
    EXPECT_FLOAT_EQ(GetEditor().levelDuration, 5.0f);
    // Loading kills the old ordinary objects and spares Core ones. The killed ones stay readable
    // until the sweep below, which is why this pointer may still be checked here and not later.
    EXPECT_FALSE(old->alive);
    EXPECT_TRUE(core->alive);
    GetObjectManager().DestroyDeadObjects();

    std::vector<std::string> names;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        // The saved copy of the force generators' holder (when generators exist).
        if (object->name != "AForceBox")
            names.push_back(object->name);
    }
    // The surviving Core object comes first, followed by the loaded ones in file order. One "rock"
    // and no "5.000000" show that the old level was removed and that the record was used up and
    // not left as an object.
    EXPECT_EQ(names, (std::vector<std::string>{"floor", "rock", "plain"}));
    GameObject* rock = GetObjectManager().FindObjectByName("rock");
    ASSERT_NE(rock, nullptr);
    // Saved with 3, loaded with 5: the duration from the record replaces the timer's own end time.
    EXPECT_EQ(rock->GetScript<DeathTimer>()->endTime, 5.0f);
}

TEST_F(EditorButtons, LoadLevelWithoutARecordKeepsItsLastObject)
{
    // Written by hand: the last object is an ordinary one, named like a number.
    WriteTestFile("handmade", "{\n"
                              "\t1: {\n\t\tName: rock\n\t\tCore: false\n\t}\n"
                              "\t2: {\n\t\tName: 12\n\t\tCore: false\n"
                              "\t\tComponent: \"ScriptBox\" {\n"
                              "\t\t\tComponent: \"DeathTimer\" {\n\t\t\t\tTime: 2\n\t\t\t}\n"
                              "\t\t}\n\t}\n"
                              "}\n");
    Set("FileName", "handmade");
    // Different from both the name "12" and the timer's 2, so a wrong source for the duration or
    // the end time would show at once.
    Set("Level Duration", "9");
    ASSERT_TRUE(Press("Load Level"));
    EXPECT_FLOAT_EQ(GetEditor().levelDuration, 9.0f);
    GameObject* last = GetObjectManager().FindObjectByName("12");
    ASSERT_NE(last, nullptr);
    // "12" passes the duration name test, yet this object must survive: the name alone is not
    // enough to make the last object a record.
    EXPECT_TRUE(last->alive);
    // With no record in the file, end times are left as written, in contrast to the level saved by
    // the editor, where the timer took the level's duration.
    EXPECT_EQ(last->GetScript<DeathTimer>()->endTime, 2.0f);
    EXPECT_NE(GetObjectManager().FindObjectByName("rock"), nullptr);
}

// Accepts plain decimal text: an optional minus, digits and at most one point. Forms that a
// general float parser would take, such as "nan", "inf" and "1e3", are refused, as are a lone
// minus and trailing letters, so an object name like these is not mistaken for a record.
TEST_F(EditorButtons, DurationNames)
{
    const std::pair<const char*, bool> cases[] = {
        {"5.000000", true}, {"12", true},   {"-0.5", true}, {".5", true},     {"", false},  {"5.0s", false},
        {"nan", false},     {"inf", false}, {"1e3", false}, {"1.2.3", false}, {"-", false}, {"rock", false},
    };
    for (const auto& [name, record] : cases)
        EXPECT_EQ(IsDurationName(name), record) << name;
}

// The old level is killed even though the file cannot be found, so a mistyped name leaves an
// emptied level, along with the message on standard output.
TEST_F(EditorButtons, LoadingAMissingLevelStillClearsTheOldOne)
{
    GameObject* old = MakeObject("old");
    Set("FileName", "not-there");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Load Level"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CAN'T FIND YO LEVEL, YA DON GOOFED!\n");
    EXPECT_FALSE(old->alive);
}

TEST_F(EditorButtons, ArchetypeRoundTrip)
{
    GameObject* crate = TimedObject("crate", 4.5f);
    // Archetypes keep the Core flag and are written whatever its value, unlike a level save, which
    // left the Core "floor" out.
    crate->Core = true;
    // Every coordinate is nonzero so that a copy placed at the saved position could not pass for
    // one placed at the origin.
    crate->GetComponent<Transform>()->position = Vec3(3.0f, 4.0f, 0.5f);
    auto* sprite = crate->AddComponent(new Sprite());
    sprite->r = 0.25f;
    Set("ArchetypeName", "crate-copy");
    // Nothing selected: nothing written.
    ASSERT_TRUE(Press("Save Archetype"));
    EXPECT_FALSE(std::filesystem::exists("crate-copy"));

    GetEditor().SelectObject(crate);
    ASSERT_TRUE(Press("Save Archetype"));
    const std::string text = ReadTestFile("crate-copy");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the file opens with the crate's id, then its name and flag.
    EXPECT_EQ(text.rfind("{\n\t" + std::to_string(crate->id) + ": {\n\t\tName: crate\n\t\tCore: true\n", 0), 0u)
        << text;
    // The last six characters close the object and then the file, so nothing, such as a duration
    // record, follows the crate.
    EXPECT_EQ(text.substr(text.size() - 6), "\n\t}\n}\n");

    ASSERT_TRUE(Press("Load Archetype"));
    // A loaded archetype is appended, so it sits at the last index. The check that it is not the
    // crate guards against a press that made nothing.
    GameObject* copy = GetObjectManager().ObjectAt(GetObjectManager().ObjectCount() - 1);
    ASSERT_NE(copy, crate);
    EXPECT_EQ(copy->name, "crate");
    EXPECT_TRUE(copy->Core);
    // The saved position was (3, 4, 0.5), but the copy starts at zero, while the sprite's colour
    // and the timer's end time come through unchanged.
    EXPECT_EQ(copy->GetComponent<Transform>()->position.x, 0.0f);
    EXPECT_EQ(copy->GetComponent<Transform>()->position.z, 0.0f);
    EXPECT_EQ(copy->GetComponent<Sprite>()->r, 0.25f);
    EXPECT_EQ(copy->GetScript<DeathTimer>()->endTime, 4.5f);
    // Unlike loading a level, loading an archetype adds to what is there and kills nothing.
    EXPECT_TRUE(crate->alive);
}

// Relies on new objects being appended, so call it right after the press that made one. If that
// press made nothing, it returns an older object. At least one object must exist, because the
// count minus one would wrap round at zero.
GameObject* Newest()
{
    return GetObjectManager().ObjectAt(GetObjectManager().ObjectCount() - 1);
}

TEST_F(EditorButtons, DefaultObjects)
{
    const size_t before = GetObjectManager().ObjectCount();
    ASSERT_TRUE(Press("Make default box"));
    GameObject* box = Newest();
    ASSERT_NE(box->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->halfExtents.x, 0.5f);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->halfExtents.y, 0.5f);
    // Half the diagonal of the box: the square root of 0.5 * 0.5 + 0.5 * 0.5 is about 0.7071, the
    // radius of a circle that just encloses it.
    EXPECT_FLOAT_EQ(box->GetComponent<BoxCollider>()->broadPhaseSize, 0.70710677f);
    EXPECT_FALSE(box->GetComponent<BoxCollider>()->ghost);
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->InColliderList());
    EXPECT_EQ(box->GetComponent<RigidBody>()->inverseMass, 1.0f);
    EXPECT_EQ(box->GetComponent<RigidBody>()->damping, 1.0f);
    EXPECT_EQ(box->GetComponent<Sprite>()->texturePath, "tstc.png");
    EXPECT_EQ(box->GetComponent<Sprite>()->a, 1.0f);
    ASSERT_NE(box->GetComponent<ScriptBox>(), nullptr);
    EXPECT_EQ(box->GetComponent<ScriptBox>()->ScriptCount(), 0u);

    ASSERT_TRUE(Press("Make default sphere"));
    GameObject* sphere = Newest();
    ASSERT_NE(sphere, box);
    EXPECT_EQ(sphere->GetComponent<SphereCollider>()->radius, 1.0f);
    EXPECT_FALSE(sphere->GetComponent<SphereCollider>()->ghost);
    // An inverse mass of zero is the usual way to say that forces cannot move a body; the default
    // box, with 1, can be moved.
    EXPECT_EQ(sphere->GetComponent<RigidBody>()->inverseMass, 0.0f);
    EXPECT_EQ(sphere->GetComponent<RigidBody>()->damping, 1.0f);
    // The drawn size is the diameter, so a radius of 1 needs a scale of 2 for picture and collider
    // to match.
    EXPECT_EQ(sphere->GetComponent<Transform>()->graphicsScale.x, 2.0f);
    EXPECT_EQ(sphere->GetComponent<Transform>()->graphicsScale.y, 2.0f);
    EXPECT_EQ(sphere->GetComponent<Sprite>()->texturePath, "");
    auto* timer = sphere->GetScript<DeathTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->endTime, 9999.0f);
    EXPECT_EQ(timer->owner, sphere);
    // Whether this component can be made depends on what is registered with the factory. The test
    // asks the factory and expects the sphere to have the component exactly when it is known.
    const bool scoringBuilt = ComponentFactory().Find("GivePoints") != nullptr;
    EXPECT_EQ(sphere->GetComponent(ComponentType::GivePoints) != nullptr, scoringBuilt);

    ASSERT_TRUE(Press("Make default object"));
    GameObject* plain = Newest();
    ASSERT_NE(plain->GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(plain->GetComponent<SphereCollider>()->ghost);
    EXPECT_EQ(plain->GetComponent<SphereCollider>()->radius, 1.0f);
    // For a sphere the broad phase size is the radius itself, with no diagonal to work out as for
    // the box.
    EXPECT_EQ(plain->GetComponent<SphereCollider>()->broadPhaseSize, 1.0f);
    EXPECT_EQ(plain->GetComponent<SphereCollider>()->collisionGroup, 1);
    EXPECT_EQ(plain->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Sprite>(), nullptr);

    // Three presses, three objects: no button makes a helper object on the side.
    EXPECT_EQ(GetObjectManager().ObjectCount(), before + 3);
    EXPECT_TRUE(GetEditor().selection.empty()) << "made objects are not selected";
}

TEST_F(EditorButtons, SegmentManagerObject)
{
    ASSERT_TRUE(Press("Make segment manager"));
    GameObject* manager = GetObjectManager().FindObjectByName("segmentmanager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Core);
    ASSERT_NE(manager->GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(manager->GetComponent<SphereCollider>()->ghost);
    EXPECT_EQ(manager->GetComponent<SphereCollider>()->radius, 1.0f);
    ScriptBox* box = manager->GetComponent<ScriptBox>();
    ASSERT_NE(box, nullptr);
    // This has to stop the test on failure, because the lines below index scripts 0 and 1. Their
    // order in the box is part of what is checked.
    ASSERT_EQ(box->ScriptCount(), 2u);
    EXPECT_STREQ(box->ScriptAt(0)->GetName(), "SegmentManager");
    EXPECT_STREQ(box->ScriptAt(1)->GetName(), "ObjectiveManager");
    EXPECT_EQ(box->ScriptAt(1)->owner, manager);
    // The static cast performs no check of its own and rests on the script name compared above.
    auto* objectives = static_cast<ObjectiveManager*>(box->ScriptAt(1));
    ASSERT_EQ(objectives->sections.size(), 1u);
    // The number of sections is kept in a field of its own beside the list, and the two have to
    // agree.
    EXPECT_EQ(objectives->Sections, 1);
    EXPECT_EQ(objectives->sections[0]->bannerText, "Stay in the circle!");
    // The list holds its sections through a base type, so a dynamic cast is what shows which kind
    // was made.
    EXPECT_NE(dynamic_cast<KingOfTheHill*>(objectives->sections[0].get()), nullptr);
}

TEST_F(EditorButtons, CoreLevelStuffBuildsAFurtherArena)
{
    GameObject* kept = MakeObject("kept");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Make Core Level Stuff"));
    // Counts "kept" plus one arena. The second press should add the arena alone, hence once - 1:
    // if an arena were 10 objects, this would be 11 and the second press would add 10.
    const size_t once = GetObjectManager().ObjectCount();
    ASSERT_TRUE(Press("Make Core Level Stuff"));
    const std::string out = testing::internal::GetCapturedStdout();
    // This message is what a load prints when its file is missing, so its absence means that no
    // load made by the button failed that way.
    EXPECT_EQ(out.find("CAN'T FIND YO LEVEL"), std::string::npos) << out;
    EXPECT_EQ(GetObjectManager().ObjectCount() - once, once - 1) << "the second press adds as many";
    EXPECT_TRUE(kept->alive);
    size_t players = 0;
    for (const GameObject* object : GetObjectManager().GetObjects())
        players += object->name == "Player1" ? 1 : 0;
    // One per press: the second arena stands beside the first and does not replace it.
    EXPECT_EQ(players, 2u);
    // Everything the arena makes is Core, so a level save leaves it out.
    Set("FileName", "arena-only");
    ASSERT_TRUE(Press("Save Level"));
    EXPECT_EQ(ReadTestFile("arena-only").find("Player1"), std::string::npos);
}

TEST_F(EditorButtons, AssemblageMakesTheWhale)
{
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Make Assemblage"));
    const std::string out = testing::internal::GetCapturedStdout();
    // Both texts are checked because they come from different failures: an unknown script name
    // prints the first, as the script test below shows, and a missing level file prints the
    // second.
    EXPECT_EQ(out.find("could not be found"), std::string::npos) << out;
    EXPECT_EQ(out.find("CAN'T FIND YO LEVEL"), std::string::npos) << out;
    GameObject* whale = GetObjectManager().FindObjectByName("whale");
    ASSERT_NE(whale, nullptr);
    EXPECT_NE(whale->GetComponent<ScriptBox>(), nullptr);
    // Its four riders come with it.
    size_t riders = 0;
    // The name alone is not enough; a rider counts when it also carries its script.
    for (const GameObject* object : GetObjectManager().GetObjects())
        riders += object->name == "barnacle" && object->GetScript("barnaclelogic") != nullptr ? 1 : 0;
    EXPECT_EQ(riders, 4u);
}

TEST_F(EditorButtons, AddComponentByTypeValue)
{
    // The index in this table is the number typed into the bar, so the order must follow the bar's
    // own list: 0 adds a Sprite and 5 adds GivePoints.
    const ComponentType slots[] = {ComponentType::Sprite,         ComponentType::RigidBody, ComponentType::BoxCollider,
                                   ComponentType::SphereCollider, ComponentType::ScriptBox, ComponentType::GivePoints};
    const bool scoringBuilt = ComponentFactory().Find("GivePoints") != nullptr;
    for (int value = 0; value < 6; ++value) {
        // A new object for each value, so a component left by an earlier round cannot satisfy the
        // check.
        GameObject* object = MakeObject("target");
        GetEditor().SelectObject(object);
        Set("Component Type To Add", std::to_string(value));
        ASSERT_TRUE(Press("Add Component"));
        const bool expected = value != 5 || scoringBuilt;
        EXPECT_EQ(object->GetComponent(slots[value]) != nullptr, expected) << value;
    }

    // A value forced past the enumeration adds nothing.
    GameObject* object = MakeObject("untouched");
    GetEditor().SelectObject(object);
    for (int32_t forced : {6, -1, 1000}) {
        // Written straight to the editor's field, bypassing the bar. 6 is the first value past the
        // table above, -1 lies below it and 1000 far beyond.
        GetEditor().componentTypeToAdd = forced;
        ASSERT_TRUE(Press("Add Component"));
        for (size_t slot = 1; slot < ComponentTypeCount; ++slot)
            EXPECT_EQ(object->GetComponent(static_cast<ComponentType>(slot)), nullptr) << forced;
    }
}

TEST_F(EditorButtons, AddedBoxColliderHasNoSize)
{
    GameObject* object = MakeObject("box");
    GetEditor().SelectObject(object);
    // The type is chosen by its label here, where the test above used its number; the bar takes
    // either.
    Set("Component Type To Add", "BoxCollider");
    ASSERT_TRUE(Press("Add Component"));
    ASSERT_NE(object->GetComponent<BoxCollider>(), nullptr);
    // The component is added bare. The half extents of 0.5 seen on the default box are set by that
    // button and not by the collider itself.
    EXPECT_EQ(object->GetComponent<BoxCollider>()->halfExtents.x, 0.0f);
}

TEST_F(EditorButtons, AddScriptByName)
{
    GameObject* boxed = MakeObject("boxed");
    ScriptBox* box = boxed->AddComponent(new ScriptBox());
    GetEditor().SelectObject(boxed);
    Set("Script Name", "DeathTimer");
    ASSERT_TRUE(Press("Add Script"));
    ASSERT_EQ(box->ScriptCount(), 1u);
    // Adding through the button must also link the script to its object, not just place it in the
    // box.
    EXPECT_EQ(box->ScriptAt(0)->owner, boxed);

    Set("Script Name", "Nope");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Add Script"));
    // An unknown name gives two lines, one for the failed lookup and one for the script that was
    // not added, and the box keeps its single script.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Nope could not be found.\nCould not add script Nope.\n");
    EXPECT_EQ(box->ScriptCount(), 1u);

    GameObject* bare = MakeObject("bare");
    GetEditor().SelectObject(bare);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Add Script"));
    // The name is still "Nope", yet nothing is printed: without a ScriptBox the button stops
    // before the lookup, and it does not create a box either.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(bare->GetComponent<ScriptBox>(), nullptr);
}

TEST_F(EditorButtons, KillTwiceThenNothingIsSelected)
{
    GameObject* victim = MakeObject("victim");
    victim->AddComponent(new ScriptBox());
    GetEditor().SelectObject(victim);
    ASSERT_TRUE(Press("Kill Selected Object"));
    // Pressing again on an object that is already dead must do no harm. The object stays selected
    // while it waits for the sweep.
    ASSERT_TRUE(Press("Kill Selected Object"));
    EXPECT_FALSE(victim->alive);
    EXPECT_EQ(GetEditor().selection.size(), 1u);
    GetObjectManager().DestroyDeadObjects();

    // Every button that needs a selected object now does nothing.
    const size_t count = GetObjectManager().ObjectCount();
    // Valid names are filled in so that the missing selection is the one reason left for the
    // buttons to do nothing.
    Set("ArchetypeName", "gone");
    Set("Script Name", "DeathTimer");
    for (const char* button : {"Kill Selected Object", "Add Component", "Add Script", "Save Archetype"})
        ASSERT_TRUE(Press(button)) << button;
    EXPECT_EQ(GetObjectManager().ObjectCount(), count);
    EXPECT_FALSE(std::filesystem::exists("gone"));
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa".
size_t CountOf(const std::string& text, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

// Dead objects stay in the manager's list until they are swept, so the alive flag has to be tested
// along with the name.
bool AnyLivingObjectNamed(const std::string& name)
{
    for (const GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == name)
            return true;
    return false;
}

// Buttons pressed one after another in the same frame, as a quick hand does:
// what they killed is not swept yet when the next one saves.
TEST_F(EditorButtons, ButtonsInOneFrameSaveOnlyTheLivingLevel)
{
    struct Case {
        const char* label;
        std::vector<const char*> presses;
        size_t rocksSaved;
    };
    // The last case is the hardest: after the load, the dead rock and its loaded copy are both in
    // the list, and the second save must write just the copy.
    const Case cases[] = {
        {"save twice", {"Save Level", "Save Level"}, 1},
        {"kill, then save", {"Kill Selected Object", "Save Level"}, 0},
        {"save, load, save", {"Save Level", "Load Level", "Save Level"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives each case an empty level, since objects left by the case before would change the
        // counts.
        KillAndSweepAll();
        GetEditor().SelectObject(TimedObject("rock", 3.0f));
        Set("FileName", "quick");
        Set("Level Duration", "5");
        // No sweep happens between presses; that is the point of the test.
        for (const char* button : c.presses)
            ASSERT_TRUE(Press(button)) << button;

        const std::string saved = ReadTestFile("quick");
        EXPECT_EQ(CountOf(saved, "\t\tName: rock\n"), c.rocksSaved);
        // Each save makes its own record, so after two saves a dead record from the first is still
        // listed. It must not be written again.
        EXPECT_EQ(CountOf(saved, "\t\tName: 5.000000\n"), 1u);
        EXPECT_EQ(LastObjectName(saved), "5.000000");
        EXPECT_FALSE(AnyLivingObjectNamed("5.000000"));
    }
}

// Gravity added to an object with "Add Script" is saved with that object
// alone, and loading it back neither doubles it nor adds to the holder.
TEST_F(EditorButtons, GravityAddedByNameSurvivesSaveAndLoadUnchanged)
{
    ASSERT_TRUE(Press("Make default box"));
    ObjectManager& manager = GetObjectManager();
    GameObject* box = manager.ObjectAt(manager.ObjectCount() - 1);
    // A name of its own lets the box be found again after each load, when the object itself is a
    // new one.
    box->name = "heavy";
    GetEditor().SelectObject(box);
    Set("FileName", "heavy");
    // The holder writes whatever other generators the run has made.
    ASSERT_TRUE(Press("Save Level"));
    // The baseline is taken before the script is added. With 2 generators written elsewhere, every
    // later save must contain exactly 3.
    const size_t elsewhere = CountOf(ReadTestFile("heavy"), "Component: \"gravity\"");
    Set("Script Name", "gravity");
    ASSERT_TRUE(Press("Add Script"));

    std::string first;
    size_t held = 0;
    // Each round saves what the previous round loaded, so a generator doubled or lost by one load
    // shows up in the next save.
    for (int cycle = 0; cycle < 8; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(Press("Save Level"));
        manager.DestroyDeadObjects();
        ASSERT_TRUE(Press("Load Level"));
        // Runs one update with a step of 0, so the loaded objects get their turn without time
        // passing.
        manager.UpdateObjects(0.0f);
        manager.DestroyDeadObjects();
        // Loaded objects may get other ids than those in the file, so the ids are stripped before
        // the texts are compared.
        const std::string text = WithoutObjectIds(ReadTestFile("heavy"));
        EXPECT_EQ(CountOf(text, "Component: \"gravity\""), elsewhere + 1);
        // Counts from the box's name to the end of the text, which shows that its gravity is
        // written there once. If the name were missing, substr would throw and fail the test.
        EXPECT_EQ(CountOf(text.substr(text.find("Name: heavy")), "Component: \"gravity\""), 1u);
        // The first round sets the reference for the text and for the holder's script count; the
        // other rounds must match it exactly.
        if (cycle == 0) {
            first = text;
            held = GetForceBox()->ScriptCount();
        }
        EXPECT_EQ(text, first);
        EXPECT_EQ(GetForceBox()->ScriptCount(), held);
        GameObject* loaded = manager.FindObjectByName("heavy");
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->GetScript("gravity"), nullptr);
        GetEditor().SelectObject(loaded);
    }
}

// The shipped "level1" marks its episode Core: loading and saving it in the
// editor keeps the episode, and only the episode and the duration record.
TEST_F(EditorButtons, LevelOneLoadedAndSavedKeepsItsEpisode)
{
    const std::string original = ReadTestFile("level1");
    Set("FileName", "level1");
    ASSERT_TRUE(Press("Load Level"));
    ASSERT_TRUE(Press("Save Level"));
    const std::string saved = ReadTestFile("level1");
    // The shipped text goes back before the checks, so a failed expectation leaves "level1" intact
    // for other tests in this folder. The cache is cleared because the file changed again after it
    // was loaded.
    WriteTestFile("level1", original);
    TextFileCache::Clear();

    EXPECT_EQ(CountOf(saved, "\t\tName: segmentmanager\n\t\tCore: true\n"), 1u);
    EXPECT_EQ(CountOf(saved, "Component: \"SegmentManager\""), 1u);
    EXPECT_EQ(CountOf(saved, "Component: \"ObjectiveManager\""), 1u);
    // The episode's block as shipped, then the record; no first segment baked in.
    const std::string header = "\t1: {\n";
    // Starts just after the object's header line, so the comparison ignores the id, which may
    // differ in the saved file.
    const size_t episode = original.find(header) + header.size();
    const size_t episodeEnd = original.rfind("\n}\n");
    // The header must sit right after the opening brace and newline, at offset 2, which confirms
    // that the episode is the first block.
    ASSERT_EQ(original.find(header), 2u);
    EXPECT_NE(saved.find(original.substr(episode, episodeEnd - episode)), std::string::npos);
    // The force generators' holder may or may not be saved, so it is taken out of the count: 3
    // names with one holder, or 2 without, both leave the episode and the record.
    EXPECT_EQ(CountOf(saved, "\t\tName: ") - CountOf(saved, "\t\tName: AForceBox\n"), 2u) << saved;
}

// With the name empty the button returns quietly: no load is tried and no error is printed.
TEST_F(EditorButtons, LoadTextureNeedsAName)
{
    Set("TextureName", "");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Press("Load Texture"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace

TEST_F(EditorButtons, TypedLevelNamesThatLoadThemselvesStayBounded)
{
    // "loop" holds an episode whose segments are "loop" again, with no time
    // between them; "spawnloop" a spawner that spawns "spawnloop" every frame.
    const std::string episode = "{\n\t1: {\n\t\tName: loopmanager\n\t\tCore: false\n"
                                "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"SegmentManager\" {\n"
                                "\t\t\t\tnumber of segments: 2\n"
                                "\t\t\t\tlevelName_: loop\n\t\t\t\tduration_: 0\n\t\t\t\trotationAngle_: 0\n"
                                "\t\t\t\tdistance_: 0\n\t\t\t\tlevelName_: loop\n\t\t\t\tduration_: 0\n"
                                "\t\t\t\trotationAngle_: 0\n\t\t\t\tdistance_: 0\n"
                                "\t\t\t\tSentinelSegment: NoMoreSegments\n\t\t\t}\n\t\t}\n\t}\n}\n";
    WriteTestFile("loop", episode);
    const std::string spawner =
        "{\n\t1: {\n\t\tName: spawnedspawner\n\t\tCore: false\n"
        "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"spawner\" {\n"
        "\t\t\t\tarchtypename: spawnloop\n\t\t\t\tTimeBeforeFirstSpawn: 0\n"
        "\t\t\t\tspawnrate: 0\n\t\t\t\tYRange: 0\n\t\t\t\tComponent: \"Vec3\" {\n"
        "\t\t\t\t\tx_: 0\n\t\t\t\t\ty_: 0\n\t\t\t\t\tz_: 0\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
    WriteTestFile("spawnloop", spawner);

    // The editor's own manager plays "loop" twice, with duration 0.
    ASSERT_TRUE(Press("Make segment manager"));
    GameObject* manager = GetObjectManager().FindObjectByName("segmentmanager");
    ASSERT_NE(manager, nullptr);
    GetEditor().SelectObject(manager);
    ASSERT_TRUE(TwTest::PressButton("VornEditor", "Add Segment"));
    ASSERT_TRUE(TwTest::PressButton("VornEditor", "Add Segment"));
    size_t durations = 0;
    for (const TwTest::Entry& entry : TwTest::Entries("VornEditor")) {
        // Matched by prefix, so an entry with something added after "levelName" is set as well.
        if (entry.name.rfind("levelName", 0) == 0) {
            ASSERT_TRUE(TwTest::SetVar("VornEditor", entry.name.c_str(), "loop"));
        }
        if (entry.name == "duration") {
            // Both segments use the same variable name, so the last argument picks which one is
            // meant: 0 for the first, 1 for the second. The counter ends at 2, which the check
            // below uses to confirm that both were reached.
            ASSERT_TRUE(TwTest::SetVar("VornEditor", "duration", "0", durations++));
        }
    }
    ASSERT_EQ(durations, 2u);

    // A made object gets a spawner typed to "spawnloop" at rate 0.
    GameObject* holder = MakeObject("holder");
    holder->AddComponent(new ScriptBox());
    GetEditor().SelectObject(holder);
    Set("Script Name", "spawner");
    ASSERT_TRUE(Press("Add Script"));
    // Selected again now that the script is in place; the lines below set the spawner's own
    // variables in the object's bar.
    GetEditor().SelectObject(holder);
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "ArchType Name", "spawnloop"));
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "Spawn Rate", "0"));
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "Time Before First Spawn", "0"));

    constexpr int Frames = 20;
    testing::internal::CaptureStdout();
    // Sweeping after each update completes a frame, so objects killed in one are gone before the
    // next.
    for (int frame = 0; frame < Frames; ++frame) {
        GetObjectManager().UpdateObjects(0.0085f);
        GetObjectManager().DestroyDeadObjects();
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    size_t managers = 0;
    size_t spawned = 0;
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        managers += object->name == "loopmanager" ? 1 : 0;
        spawned += object->name == "spawnedspawner" ? 1 : 0;
    }
    EXPECT_EQ(managers, 1u) << "the editor's manager loads \"loop\" once; that one loads nothing";
    // If the spawned spawners spawned too, the total could double each frame and reach about a
    // million after 20. A count equal to the number of frames shows that it grows by one at a
    // time.
    EXPECT_EQ(spawned, static_cast<size_t>(Frames)) << "one a frame from the typed spawner; none of theirs spawn";
    // A nested load of "loop" is turned down with the same message as a missing file, although the
    // file exists.
    EXPECT_NE(printed.find("CAN'T FIND YO LEVEL, YA DON GOOFED!\n"), std::string::npos);
}
