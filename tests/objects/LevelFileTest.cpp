// Level and archetype files: the loader's edge cases, nested loads, and
// saving then loading back.
#include <filesystem>
#include <string>
#include <vector>

#include "ObjectTestHelpers.h"
#include "core/Serializer.h"
#include "gameplay/scoring/DeathTimer.h"
#include "objects/LevelFile.h"
#include "objects/Transform.h"
#include "tests/support/TempDirHelper.h"

namespace {

// Includes the line break, since the tests compare it with the whole captured output.
const char* const MissingLevelLine = "CAN'T FIND YO LEVEL, YA DON GOOFED!\n";

std::string Fixture(const char* name)
{
    return std::string(BRINEWHIRL_TEST_DIR) + "/objects/fixtures/" + name;
}

// Loads a file and returns what it printed.
std::string LoadCapturing(const std::string& file, std::vector<GameObject*>& loaded)
{
    // GoogleTest allows one stdout capture at a time, so a caller must not have its own capture
    // open around this call.
    testing::internal::CaptureStdout();
    loaded = LoadLevel(file.c_str());
    return testing::internal::GetCapturedStdout();
}

// Names in list order, with dead objects included: nothing is filtered by `alive`.
std::vector<std::string> ListedNames()
{
    std::vector<std::string> names;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        names.push_back(object->name);
    }
    return names;
}

// Loads the "inner" fixture from its Initialize, that is from inside the load
// of the file that names it.
class LoadsInner : public Script {
public:
    void Initialize() override { loaded = LoadLevel(Fixture("inner.level").c_str()); }
    const char* GetName() const override { return "loadsinner"; }
    // Static because the loader creates the script itself and the test has no pointer to it. The
    // result also has to be readable after the load has returned.
    static inline std::vector<GameObject*> loaded;
};

Script* CreateLoadsInner()
{
    return new LoadsInner();
}

class LevelFileTest : public ObjectsTest {
protected:
    void SetUp() override
    {
        ObjectsTest::SetUp();
        RegisterScript("loadsinner", CreateLoadsInner);
        // The static result would otherwise carry over from an earlier test.
        LoadsInner::loaded.clear();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before it can reset the hooks itself. Dropping them here
        // keeps a later save from reaching, through TestHolder, an object that lived on that
        // test's stack.
        SetForceGeneratorSaveHooks({});
        ObjectsTest::TearDown();
    }
};

}  // namespace

// A pair of braces is a valid level with no objects, so nothing is printed. A file of zero bytes,
// in the next test, counts as missing instead.
TEST_F(LevelFileTest, OnlyBracesLoadsNothingQuietly)
{
    std::vector<GameObject*> loaded;
    EXPECT_EQ(LoadCapturing(Fixture("only_braces.level"), loaded), "");
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(GetObjectManager().ObjectCount(), 0u);
}

TEST_F(LevelFileTest, MissingOrEmptyFileIsReported)
{
    TestTempDir dir;
    WriteTestFile(dir.File("empty"), "");
    // A name that does not exist, a file of zero bytes and a folder all end the same way: one
    // printed line, an empty result and no object made.
    const std::string files[] = {dir.File("no such level"), dir.File("empty"), dir.Path()};
    for (const std::string& file : files) {
        std::vector<GameObject*> loaded;
        EXPECT_EQ(LoadCapturing(file, loaded), MissingLevelLine) << file;
        EXPECT_TRUE(loaded.empty());
    }
    EXPECT_EQ(GetObjectManager().ObjectCount(), 0u);
}

TEST_F(LevelFileTest, HeaderIdsAreIgnoredAndOnlyExactTrueMakesCore)
{
    // Read before the load, because new ids continue from here. Both headers in the file carry the
    // same id, yet the objects get lastId + 1 and lastId + 2.
    const uint32_t lastId = GetObjectManager().GetLastId();
    std::vector<GameObject*> loaded;
    EXPECT_EQ(LoadCapturing(Fixture("equal_ids.level"), loaded), "");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->id, lastId + 1);
    EXPECT_EQ(loaded[1]->id, lastId + 2);
    EXPECT_EQ(loaded[0]->name, "first");
    EXPECT_EQ(loaded[1]->name, "second");
    EXPECT_TRUE(loaded[0]->Core);   // "true"
    EXPECT_FALSE(loaded[1]->Core);  // "True"
    const Transform* transform = loaded[0]->GetComponent<Transform>();
    EXPECT_EQ(transform->position, Vec3(1, 2, 3));
    EXPECT_EQ(transform->graphicsScale, Vec3(2, 5, 1));
    EXPECT_EQ(transform->matrix.translation, Vec3(1, 2, 3));
    EXPECT_EQ(loaded[1]->GetComponent<Transform>()->position, Vec3(4, 5, 6));
    EXPECT_TRUE(GetObjectManager().NeedsSort());
    // Lookup by the new id has to work even while the list is still marked as needing a sort.
    EXPECT_EQ(GetObjectManager().GetObject(lastId + 2), loaded[1]);
}

TEST_F(LevelFileTest, LoadingTwiceGivesTwoIndependentSets)
{
    const std::vector<GameObject*> once = LoadLevel(Fixture("equal_ids.level").c_str());
    const std::vector<GameObject*> twice = LoadLevel(Fixture("equal_ids.level").c_str());
    ASSERT_EQ(once.size(), 2u);
    ASSERT_EQ(twice.size(), 2u);
    // The second load must build new objects with new ids, not hand back those of the first. With
    // two objects in the file, the list ends at four.
    EXPECT_NE(once[0], twice[0]);
    EXPECT_NE(once[0]->id, twice[0]->id);
    EXPECT_EQ(twice[0]->name, "first");
    EXPECT_EQ(GetObjectManager().ObjectCount(), 4u);
}

// Missing closing braces are no error. The object read so far is kept and returned, with its
// Transform and nothing in the other slots.
TEST_F(LevelFileTest, FileEndingAfterTheCoreLineGivesABareObject)
{
    std::vector<GameObject*> loaded;
    EXPECT_EQ(LoadCapturing(Fixture("truncated.level"), loaded), "");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->name, "stub");
    EXPECT_FALSE(loaded[0]->Core);
    for (size_t slot = 1; slot < ComponentTypeCount; ++slot) {
        EXPECT_EQ(loaded[0]->GetComponent(static_cast<ComponentType>(slot)), nullptr);
    }
}

// A component block before any object, an unknown component type and an
// unregistered script between two known ones: each is passed over whole.
TEST_F(LevelFileTest, UnknownBlocksArePassedOverAndTheRestLoads)
{
    std::vector<GameObject*> loaded;
    // This one line is the whole output: an unregistered script is reported by name, while the
    // stray block and the unknown component type are passed over in silence.
    EXPECT_EQ(LoadCapturing(Fixture("unknown_blocks.level"), loaded), "nosuchscript could not be found.\n");
    ASSERT_EQ(loaded.size(), 2u);
    GameObject* boxed = loaded[0];
    EXPECT_EQ(boxed->name, "boxed");
    EXPECT_EQ(boxed->GetComponent<Transform>()->position, Vec3(0, 0, 2));
    const ScriptBox* box = boxed->GetComponent<ScriptBox>();
    ASSERT_NE(box, nullptr);
    // The unregistered script leaves no gap in the box: "otherprobe" comes third in the file but
    // sits at index 1.
    ASSERT_EQ(box->ScriptCount(), 2u);
    auto* probe = static_cast<ProbeScript*>(box->ScriptAt(0));
    auto* other = static_cast<ProbeScript*>(box->ScriptAt(1));
    EXPECT_STREQ(probe->GetName(), "probe");
    EXPECT_EQ(probe->value, 7);
    EXPECT_STREQ(other->GetName(), "otherprobe");
    EXPECT_EQ(other->value, 9);
    EXPECT_EQ(other->owner, boxed);
    // Initialize runs once for a script made by the loader, no matter that a block before it was
    // passed over.
    EXPECT_EQ(other->initializes, 1);
    EXPECT_EQ(loaded[1]->name, "after");
    EXPECT_EQ(loaded[1]->GetComponent<Transform>()->position, Vec3(0, 0, -1));
}

TEST_F(LevelFileTest, LoadFromInsideALoad)
{
    const std::vector<GameObject*> outer = LoadLevel(Fixture("nested_loader.level").c_str());
    // Each call returns just the objects of its own file. The inner object is in the result of the
    // nested call and not in this one, although all three share the manager's list. A loader that
    // kept its working state in one shared place would mix them up here.
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_EQ(outer[0]->name, "outer");
    EXPECT_EQ(outer[1]->name, "outerlast");
    ASSERT_EQ(LoadsInner::loaded.size(), 1u);
    EXPECT_EQ(LoadsInner::loaded[0]->name, "inner");
    // The inner object entered the list while the outer file was being read.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"outer", "inner", "outerlast"}));
}

TEST_F(LevelFileTest, LoadFromAScriptUpdateIsUpdatedInTheSameWalk)
{
    GameObject* spawner = MakeObject("spawner");
    auto* box = spawner->AddComponent(new ScriptBox());
    auto* probe = new ProbeScript();
    std::vector<GameObject*> spawned;
    probe->onUpdate = [&](ProbeScript& self) {
        // Loads on the first update only, so that a further update of the spawner would not add
        // another set.
        if (self.updates == 1) {
            spawned = LoadLevel(Fixture("unknown_blocks.level").c_str());
        }
    };
    box->AddScript(probe);
    // The fixture names an unregistered script, and this keeps the resulting message out of the
    // test's output.
    testing::internal::CaptureStdout();
    GetObjectManager().UpdateObjects(0.0085f);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(spawned.size(), 2u);
    auto* spawnedProbe = static_cast<ProbeScript*>(spawned[0]->GetComponent<ScriptBox>()->ScriptAt(0));
    // The walk goes on to objects appended while it runs and updates each of these once. Zero
    // would mean that it stopped at the length the list had at the start; two, that it visited the
    // newcomer again.
    EXPECT_EQ(spawnedProbe->updates, 1);
}

TEST_F(LevelFileTest, LoadFromADestructorDuringTheSweep)
{
    GameObject* dying = MakeObject("dying");
    auto* probe = new ProbeScript();
    std::vector<GameObject*> spawned;
    // Runs inside the DestroyDeadObjects call below, while the locals it captures by reference
    // still exist.
    probe->onDestroy = [&](ProbeScript&) {
        // Everything is killed, then a level comes in: a restart from a destructor.
        for (GameObject* object : GetObjectManager().GetObjects()) {
            // This also kills "later", which was alive when the sweep began.
            object->alive = false;
        }
        spawned = LoadLevel(Fixture("equal_ids.level").c_str());
    };
    dying->AddComponent(new ScriptBox())->AddScript(probe);
    MakeObject("later");
    dying->alive = false;
    GetObjectManager().DestroyDeadObjects();
    ASSERT_EQ(spawned.size(), 2u);
    // One call has to remove "later" as well, though it died in the middle of the sweep, and must
    // keep the two objects that were loaded during it.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(LevelFileTest, SavedLevelHasTheExactLineGrammar)
{
    TestTempDir dir;
    const std::string file = dir.File("golden");
    // An empty name is written as "Nameless", and the save stores that name in the object too, as
    // the last check shows.
    GameObject* object = MakeObject("");
    // No update runs between this and the save, so the matrix keeps its starting value. That is
    // why the expected text has a position of 1.5, -2, 0.25 next to a matrix translation of 0, 0,
    // 0.
    object->GetComponent<Transform>()->position = Vec3(1.5f, -2, 0.25f);
    object->AddComponent(new ScriptBox())->AddScript(new DeathTimer(4.0f));
    MakeObject("arena")->Core = true;  // never written
    SaveLevel(file.c_str());
    // The format has quirks that must stay as they are. The orientation is written under a "Vec3"
    // header with r_, i_, j_ and k_ lines, the nine matrix values have an empty label before the
    // colon, and whole numbers have no decimal point (-2, 4). The id comes from the object because
    // the manager hands it out.
    const std::string expected =
        "{\n"
        "\t" +
        std::to_string(object->id) +
        ": {\n"
        "\t\tName: Nameless\n"
        "\t\tCore: false\n"
        "\t\tComponent: \"Transform\" {\n"
        "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 1.5\n\t\t\t\ty_: -2\n\t\t\t\tz_: 0.25\n\t\t\t}\n"
        "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tr_: 1\n\t\t\t\ti_: 0\n\t\t\t\tj_: 0\n\t\t\t\tk_: 0\n\t\t\t}\n"
        "\t\t\tComponent: \"Matrix34\" {\n"
        "\t\t\t\t: 1\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: 1\n\t\t\t\t: 0\n\t\t\t\t: 0\n\t\t\t\t: "
        "0\n\t\t\t\t: 1\n"
        "\t\t\t\tComponent: \"Vec3\" {\n\t\t\t\t\tx_: 0\n\t\t\t\t\ty_: 0\n\t\t\t\t\tz_: 0\n\t\t\t\t}\n"
        "\t\t\t}\n"
        "\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: 1\n\t\t\t\ty_: 1\n\t\t\t\tz_: 1\n\t\t\t}\n"
        "\t\t}\n"
        "\t\tComponent: \"ScriptBox\" {\n"
        "\t\t\tComponent: \"DeathTimer\" {\n\t\t\t\tTime: 4\n\t\t\t}\n"
        "\t\t}\n"
        "\t}\n"
        "}\n";
    EXPECT_EQ(ReadTestFile(file), expected);
    EXPECT_EQ(object->name, "Nameless");
}

TEST_F(LevelFileTest, SaveThenReloadGivesEqualObjects)
{
    TestTempDir dir;
    const std::string file = dir.File("roundtrip");
    GameObject* a = MakeObject("crate");
    Transform* ta = a->GetComponent<Transform>();
    ta->position = Vec3(1, 2, 3);
    ta->orientation = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    ta->graphicsScale = Vec3(2, 0.5f, 0);
    ta->Update(0.0f);
    auto* box = a->AddComponent(new ScriptBox());
    box->AddScript(new DeathTimer(9999.0f));
    auto* probe = new ProbeScript();
    probe->value = -5;
    box->AddScript(probe);
    GameObject* b = MakeObject("");
    // This Transform is not updated before the save, so its matrix is written with translation 0
    // although z is -3. The second save can match the first only if loading keeps the matrix as it
    // was read.
    b->GetComponent<Transform>()->position = Vec3(0, 0, -3);
    SaveLevel(file.c_str());

    // Without this the second save would write four objects, the two made here and the two loaded,
    // and the texts could not match.
    ClearObjectList();
    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->name, "crate");
    EXPECT_EQ(loaded[1]->name, "Nameless");
    const Transform* tl = loaded[0]->GetComponent<Transform>();
    EXPECT_EQ(tl->position, Vec3(1, 2, 3));
    EXPECT_EQ(tl->orientation, Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(tl->graphicsScale, Vec3(2, 0.5f, 0));
    const ScriptBox* loadedBox = loaded[0]->GetComponent<ScriptBox>();
    ASSERT_NE(loadedBox, nullptr);
    ASSERT_EQ(loadedBox->ScriptCount(), 2u);
    const auto* timer = static_cast<const DeathTimer*>(loadedBox->ScriptAt(0));
    EXPECT_STREQ(timer->GetName(), "DeathTimer");
    EXPECT_EQ(timer->endTime, 9999.0f);
    // The file holds the end time alone, in the script's "Time" line. Time already counted is not
    // saved, so a loaded timer starts again at 0.
    EXPECT_EQ(timer->timer, 0.0f);
    EXPECT_EQ(static_cast<const ProbeScript*>(loadedBox->ScriptAt(1))->value, -5);
    EXPECT_EQ(loaded[1]->GetComponent<ScriptBox>(), nullptr);
    EXPECT_EQ(loaded[1]->GetComponent<Transform>()->position, Vec3(0, 0, -3));

    // Saving the reloaded objects writes the same text again, ids aside.
    const std::string again = dir.File("again");
    SaveLevel(again.c_str());
    std::string first = ReadTestFile(file);
    std::string second = ReadTestFile(again);
    // Loaded objects get new ids, so the texts can differ in their header lines.
    auto dropIds = [](std::string text) {
        std::string out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end - start);
            // Lines indented by exactly one tab are replaced: "\t12: {" becomes "\t#: {". The
            // object's closing "\t}" matches as well and is replaced in both texts alike. Anything
            // inside an object starts with two tabs or more and is compared as written.
            if (line.size() > 1 && line[0] == '\t' && line[1] != '\t') {
                line = "\t#: {";
            }
            out += line + "\n";
            start = end + 1;
        }
        return out;
    };
    EXPECT_EQ(dropIds(first), dropIds(second));
}

TEST_F(LevelFileTest, SavingOverALoadedNameIsReadBackFresh)
{
    TestTempDir dir;
    const std::string file = dir.File("level");
    MakeObject("before");
    SaveLevel(file.c_str());
    // This load is the point of the test: it gives the loader a chance to remember the first text
    // under this name. The save that follows must make the next load see the new text.
    ASSERT_EQ(LoadLevel(file.c_str()).size(), 1u);
    // Removes the original and its loaded copy, which would otherwise be written next to "after".
    ClearObjectList();
    MakeObject("after");
    SaveLevel(file.c_str());
    ClearObjectList();
    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->name, "after");
}

TEST_F(LevelFileTest, UnwritableTargetsReportOneLineAndKeepTheOldFile)
{
    TestTempDir dir;
    MakeObject("anything");
    // A folder, a missing folder, a full device, and a regular file whose
    // temporary name is taken by a folder so the save cannot start.
    const std::string folder = dir.File("afolder");
    std::filesystem::create_directory(folder);
    WriteTestFile(folder + "/inside", "kept");
    const std::string blocked = dir.File("blocked.level");
    WriteTestFile(blocked, "old text");
    // A save first writes to the target's name plus ".saving". A folder of that name makes this
    // step fail, before the old file has been touched.
    std::filesystem::create_directory(blocked + ".saving");
    struct Case {
        std::string target;
        std::string oldText;  // "" when there is no readable old file
    };
    const Case cases[] = {
        {folder, ""},
        {dir.File("missing/level"), ""},
        {"/dev/full", ""},
        {blocked, "old text"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(SaveLevel(c.target.c_str())) << c.target;
        // Exactly one line, which names the target as the caller gave it, whichever step failed.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not save the level \"" + c.target + "\"\n");
        if (!c.oldText.empty()) {
            EXPECT_EQ(ReadTestFile(c.target), c.oldText);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The folder given as a target keeps its contents.
    EXPECT_EQ(ReadTestFile(folder + "/inside"), "kept");
    // Saving does not create missing parent folders.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    // On Linux each write to this device fails for lack of space. It must still be a device
    // afterwards: moving a finished temporary file over it would have left a regular file in its
    // place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_FALSE(std::filesystem::exists("/dev/full.saving"));
    EXPECT_FALSE(std::filesystem::exists(folder + ".saving"));

    // A writable name: true, nothing printed, no temporary file left.
    const std::string good = dir.File("good.level");
    WriteTestFile(good, "old text");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(SaveLevel(good.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(ReadTestFile(good).find("Name: anything"), std::string::npos);
    // The temporary file must be gone after a successful save too, or it would block or confuse
    // nothing less than the next look into this folder.
    EXPECT_FALSE(std::filesystem::exists(good + ".saving"));
}

namespace {

// The hooks below are plain functions that capture nothing, so the test shares its holder and its
// count with them through these two variables.
GameObject* TestHolder = nullptr;
int TestResets = 0;

GameObject* ExistingTestHolder()
{
    return TestHolder;
}
void ResetTestSaveIds()
{
    ++TestResets;
}

}  // namespace

TEST_F(LevelFileTest, ForceGeneratorHolderIsWrittenFirstAndComesBackAsACoreObject)
{
    TestTempDir dir;
    const std::string file = dir.File("withholder");
    // Lives on the stack and is never given to the manager, so the save can find it only through
    // the hook.
    GameObject holder;
    holder.name = "AForceBox";
    // An id set by hand, which lets the check on the text recognise the header and the check after
    // the load show that it was not taken over.
    holder.id = 1337;
    holder.Core = true;
    holder.AddComponent(new ScriptBox())->AddScript(new ProbeScript());
    TestHolder = &holder;
    TestResets = 0;
    SetForceGeneratorSaveHooks({ExistingTestHolder, ResetTestSaveIds});
    MakeObject("plain");

    SaveLevel(file.c_str());
    // One save calls the reset hook once.
    EXPECT_EQ(TestResets, 1);
    // Core objects in the manager's list are not written, but the holder is, with "Core: true".
    // The opening brace at the start of the pattern proves that it comes before "plain".
    EXPECT_NE(ReadTestFile(file).find("{\n\t1337: {\n\t\tName: AForceBox\n\t\tCore: true\n"), std::string::npos);
    ClearObjectList();
    const std::vector<GameObject*> withHolder = LoadLevel(file.c_str());
    ASSERT_EQ(withHolder.size(), 2u);
    EXPECT_EQ(withHolder[0]->name, "AForceBox");
    EXPECT_TRUE(withHolder[0]->Core);
    EXPECT_NE(withHolder[0]->id, 1337u);
    EXPECT_EQ(withHolder[1]->name, "plain");

    // With empty hooks the same save writes listed objects only, so the file shrinks from two
    // objects to one.
    SetForceGeneratorSaveHooks({});
    TestHolder = nullptr;
    ClearObjectList();
    MakeObject("plain");
    SaveLevel(file.c_str());
    EXPECT_EQ(LoadLevel(file.c_str()).size(), 1u);
}

namespace {

// The component headers directly inside each saved object, in file order.
std::vector<std::string> ObjectBlockNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line break ends with the text. Left at npos, `end + 1` would wrap
        // to 0 and the loop would start over without end.
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        // Two tabs are the depth of an object's own components. A script or Vec3 header sits at
        // three or more, so its third character is a tab instead of "C" and it does not match.
        const std::string prefix = "\t\tComponent: \"";
        if (line.compare(0, prefix.size(), prefix) == 0) {
            // The last quote on the line closes the name: "\t\tComponent: \"Sprite\" {" gives
            // "Sprite". The length is that quote's position less the prefix.
            names.push_back(line.substr(prefix.size(), line.rfind('"') - prefix.size()));
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

TEST_F(LevelFileTest, EverySavedComponentKindComesBackInComponentOrder)
{
    TestTempDir dir;
    const std::string file = dir.File("full");
    GameObject* object = MakeObject("full");
    // Added out of order on purpose: saving follows the component order.
    const char* const added[] = {"BoxCollider", "Sprite", "SphereCollider", "RigidBody", "ScriptBox"};
    for (const char* type : added) {
        ASSERT_NE(object->AddComponent(type), nullptr) << type;
    }
    // Gives the box something to write, so that its block has a nested one to read back.
    object->GetComponent<ScriptBox>()->AddScript(new DeathTimer(7.0f));
    MakeObject("next");
    SaveLevel(file.c_str());

    const std::string saved = ReadTestFile(file);
    // The last "Transform" belongs to "next"; the six before it are the blocks of "full".
    EXPECT_EQ(ObjectBlockNames(saved), (std::vector<std::string>{"Transform", "ScriptBox", "RigidBody", "Sprite",
                                                                 "SphereCollider", "BoxCollider", "Transform"}));

    // Each block reads exactly its own lines: the object after it still loads,
    // and saving the loaded copies writes the same text.
    ClearObjectList();
    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->name, "full");
    EXPECT_EQ(loaded[1]->name, "next");
    for (ComponentType type : {ComponentType::ScriptBox, ComponentType::RigidBody, ComponentType::Sprite,
                               ComponentType::SphereCollider, ComponentType::BoxCollider}) {
        EXPECT_NE(loaded[0]->GetComponent(type), nullptr) << ComponentTypeName(type);
    }
    const std::string again = dir.File("again");
    SaveLevel(again.c_str());
    // Ids are left out of the comparison because the loaded copies were given new ones.
    EXPECT_EQ(WithoutObjectIds(ReadTestFile(again)), WithoutObjectIds(saved));
}
