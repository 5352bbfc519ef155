// Saving a level and loading it back again and again gives the same text and
// the same objects: for one object carrying each registered script or
// component kind, and for the shipped levels (level1 keeps its episode).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "game/Registration.h"
#include "gameplay/actors/SmallScripts.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/SegmentManager.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "tests/support/TempDirHelper.h"

namespace fs = std::filesystem;

namespace {

constexpr int Cycles = 5;

// The game's own script keys, taken before any test of this program runs
// (some register scripts of their own for their cases).
std::vector<std::string>& GameScriptNames()
{
    static std::vector<std::string> names;
    return names;
}

struct GameScripts : ::testing::Environment {
    void SetUp() override
    {
        InitObjectSystem();
        GameScriptNames() = RegisteredScriptNames();
    }
};
const auto* const gameScripts = ::testing::AddGlobalTestEnvironment(new GameScripts());

// An empty list. Some scripts make what comes next when they go (a screen
// its successor, the title a new game): that goes in a further round.
void KillAndSweep()
{
    ObjectManager& manager = GetObjectManager();
    for (int round = 0; round < 5 && manager.ObjectCount() > 0; ++round) {
        manager.KillEveryObject();
        manager.DestroyDeadObjects();
    }
    ASSERT_EQ(manager.ObjectCount(), 0u);
}

// The loaded copy of the force-generator holder is left out: it removes
// itself, and it is there only once some generator exists in the process.
size_t LivingObjects()
{
    size_t count = 0;
    for (const GameObject* object : GetObjectManager().GetObjects())
        count += object->alive && object->name != "AForceBox" ? 1 : 0;
    return count;
}

size_t CountOf(const std::string& text, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

// The saved text without its object ids, and without the force-generator
// holder's block where the holder is not compared.
std::string SavedText(const std::string& text, bool withHolder)
{
    const size_t start = withHolder ? std::string::npos : text.find("\t1337: {\n");
    if (start == std::string::npos)
        return WithoutObjectIds(text);
    const size_t end = text.find("\n\t}\n", start);
    return WithoutObjectIds(text.substr(0, start) + text.substr(end + 4));
}

// The screens of the start that make the next one when they go, up to the
// title, which starts a game: every cycle's arena adds its score pullers to
// the holder, which generators outlive. Their holder is not compared.
bool EndStartsAGame(const std::string& script)
{
    return script == "LogoScreenScript" || script == "SplashScreenLogic" || script == "TitleScreenScript";
}

class LevelRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        KillAndSweep();
        TextFileCache::Clear();
        original = fs::current_path();
        // Scripts may load the shipped archetypes and pictures when they are made.
        for (const fs::directory_entry& entry : fs::directory_iterator(BRINEWHIRL_DATA_DIR)) {
            const fs::path copy = fs::path(scratch.Path()) / entry.path().filename();
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), copy);
            else
                fs::create_directory_symlink(entry.path(), copy);
        }
        fs::current_path(scratch.Path());
    }
    void TearDown() override
    {
        KillAndSweep();
        TextFileCache::Clear();
        fs::current_path(original);
    }

    // What is listed now, saved and then loaded into an emptied world, again
    // and again: every save gives the first one's text and every load the
    // first load's number of objects.
    void ExpectStableCycles(const std::string& file, bool withHolder = true)
    {
        ASSERT_TRUE(SaveLevel(file.c_str()));
        const std::string first = SavedText(ReadTestFile(file), withHolder);
        size_t loadedCount = 0;
        for (int cycle = 1; cycle <= Cycles; ++cycle) {
            SCOPED_TRACE("cycle " + std::to_string(cycle));
            KillAndSweep();
            LoadLevel(file.c_str());
            if (cycle == 1)
                loadedCount = LivingObjects();
            EXPECT_EQ(LivingObjects(), loadedCount);
            ASSERT_TRUE(SaveLevel(file.c_str()));
            EXPECT_EQ(SavedText(ReadTestFile(file), withHolder), first);
        }
    }

    TestTempDir scratch;
    fs::path original;
};

GameObject* NewObject(const char* name)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    object->name = name;
    return object;
}

TEST_F(LevelRoundTrip, OneObjectCarryingEachScriptKind)
{
    const std::vector<std::string>& names = GameScriptNames();
    ASSERT_GT(names.size(), 50u);
    const std::string file = scratch.File("carrier.level");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        KillAndSweep();
        NewObject("carrier")->AddComponent(new ScriptBox())->AddScriptByName(name);
        if (name != Patricidal::Key) {
            ExpectStableCycles(file, !EndStartsAGame(name));
            continue;
        }
        // Read back, it ends its object at the next update: that one is saved no more.
        ASSERT_TRUE(SaveLevel(file.c_str()));
        KillAndSweep();
        LoadLevel(file.c_str());
        ASSERT_TRUE(SaveLevel(file.c_str()));
        EXPECT_EQ(ReadTestFile(file).find("Name: carrier"), std::string::npos);
    }
}

TEST_F(LevelRoundTrip, OneObjectCarryingEachComponentKind)
{
    const std::vector<std::string> names = ComponentFactory().Names();
    ASSERT_GE(names.size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        KillAndSweep();
        ASSERT_NE(NewObject("carrier")->AddComponent(name.c_str()), nullptr);
        ExpectStableCycles(scratch.File("carrier.level"));
    }
}

TEST_F(LevelRoundTrip, EveryShippedLevelIsStableAndLevelOneKeepsItsEpisode)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path()))
        if (entry.is_regular_file() && !entry.is_symlink())
            files.push_back(entry.path().filename().string());
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        KillAndSweep();
        LoadLevel(name.c_str());
        ExpectStableCycles(scratch.File("resaved.level"));
    }

    // The episode is the level's own, Core in its file: it is written.
    KillAndSweep();
    LoadLevel("level1");
    ASSERT_TRUE(SaveLevel("level1.resaved"));
    const std::string text = ReadTestFile("level1.resaved");
    EXPECT_EQ(CountOf(text, "\t\tName: segmentmanager\n\t\tCore: true\n"), 1u);
    EXPECT_EQ(CountOf(text, "Component: \"" + std::string(SegmentManager::Key) + "\""), 1u);
    EXPECT_EQ(CountOf(text, "Component: \"" + std::string(ObjectiveManager::Key) + "\""), 1u);
    // Nothing but the episode: the first segment it loaded is not baked in.
    EXPECT_EQ(CountOf(SavedText(text, false), "\t\tName: "), 1u) << text;
}

}  // namespace
