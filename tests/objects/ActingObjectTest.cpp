// What an object may still do once it is dead, the chain of level files
// behind each object, and the number of level files one frame may load.
#include <string>
#include <vector>

#include "ObjectTestHelpers.h"
#include "core/Serializer.h"
#include "objects/LevelFile.h"
#include "tests/support/TempDirHelper.h"

namespace {

const char* const MissingLevelLine = "CAN'T FIND YO LEVEL, YA DON GOOFED!\n";

size_t CountLines(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

size_t CountLiving(const std::string& name)
{
    size_t count = 0;
    for (const GameObject* object : GetObjectManager().GetObjects())
        count += object->alive && object->name == name ? 1 : 0;
    return count;
}

// Loads `file` `times` times on each of its updates from the given one on.
class Loader : public Script {
public:
    void Update(float) override
    {
        if (++updates < fromUpdate)
            return;
        for (int i = 0; i < times; ++i)
            loaded += LoadLevel(file.c_str()).empty() ? 0 : 1;
    }
    const char* GetName() const override { return "loader"; }

    static inline std::string file;
    static inline int times = 1;
    static inline int fromUpdate = 1;
    static inline int loaded = 0;
    int updates = 0;
};

// Makes an object whenever a message comes, and notes whether it came alive.
class MakesOnMessage : public Script {
public:
    void OnMessage(Message&) override
    {
        ObjectManager& manager = GetObjectManager();
        madeAlive = manager.GetObject(manager.CreateObject())->alive;
    }
    const char* GetName() const override { return "makesonmessage"; }
    bool madeAlive = false;
};

Script* CreateLoader()
{
    return new Loader();
}

// One object named `name`, with a "loader" script when asked.
std::string LevelText(const std::string& name, bool withLoader)
{
    std::string text = "{\n\t1: {\n\t\tName: " + name + "\n\t\tCore: false\n";
    if (withLoader)
        text += "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"loader\" {\n\t\t\t}\n\t\t}\n";
    return text + "\t}\n}\n";
}

class ActingObjectTest : public ObjectsTest {
protected:
    void SetUp() override
    {
        ObjectsTest::SetUp();
        RegisterScript("loader", CreateLoader);
        TextFileCache::Clear();
        plain = dir.File("plain");
        WriteTestFile(plain, LevelText("plain", false));
        looping = dir.File("looping");
        WriteTestFile(looping, LevelText("looper", true));
        Loader::times = 1;
        Loader::fromUpdate = 1;
        Loader::loaded = 0;
    }
    void TearDown() override
    {
        ObjectsTest::TearDown();
        TextFileCache::Clear();
    }

    // Walks and sweeps `frames` times; returns what was printed.
    static std::string Walks(int frames)
    {
        testing::internal::CaptureStdout();
        for (int i = 0; i < frames; ++i) {
            GetObjectManager().UpdateObjects(0.0085f);
            GetObjectManager().DestroyDeadObjects();
        }
        return testing::internal::GetCapturedStdout();
    }

    // An object made in code (by no level file) that loads `file` as set.
    static GameObject* MakeLoader(const std::string& file)
    {
        Loader::file = file;
        GameObject* object = MakeObject("maker");
        object->AddComponent(new ScriptBox())->AddScript(new Loader());
        return object;
    }

    TestTempDir dir;
    std::string plain;
    std::string looping;
};

}  // namespace

TEST_F(ActingObjectTest, DeadObjectMakesLoadsAndMovesNothingLiving)
{
    struct Seen {
        bool madeAlive = false;
        size_t loaded = 0;
        bool mayMoveLiving = false;
        bool mayMoveItself = false;
        bool madeAliveByMessage = false;
    };
    GameObject* living = MakeObject("living");
    GameObject* receiver = MakeObject("receiver");
    auto* answering = new MakesOnMessage();
    receiver->AddComponent(new ScriptBox())->AddScript(answering);

    // On its first update the object makes an object, loads a level, asks
    // whether it may move others, and has the receiver make one for it.
    auto act = [&](GameObject* object, Seen& seen) {
        auto* probe = new ProbeScript();
        probe->onUpdate = [&seen, object, living, receiver, answering](ProbeScript& self) {
            if (self.updates != 1)
                return;
            ObjectManager& manager = GetObjectManager();
            seen.madeAlive = manager.GetObject(manager.CreateObject())->alive;
            seen.loaded = LoadLevel(Loader::file.c_str()).size();
            seen.mayMoveLiving = manager.MayMove(living);
            seen.mayMoveItself = manager.MayMove(object);
            Message message("make");
            SendMessageToObject(receiver, message);
            seen.madeAliveByMessage = answering->madeAlive;
        };
        object->AddComponent(new ScriptBox())->AddScript(probe);
    };
    Loader::file = plain;
    Seen fromLiving;
    Seen fromDead;
    act(MakeObject("alive"), fromLiving);
    GameObject* dead = MakeObject("dead");
    act(dead, fromDead);
    dead->alive = false;
    const std::string printed = Walks(1);

    EXPECT_TRUE(fromLiving.madeAlive);
    EXPECT_EQ(fromLiving.loaded, 1u);
    EXPECT_TRUE(fromLiving.mayMoveLiving);
    EXPECT_TRUE(fromLiving.mayMoveItself);
    EXPECT_TRUE(fromLiving.madeAliveByMessage);

    EXPECT_FALSE(fromDead.madeAlive) << "born dead, swept with it";
    EXPECT_EQ(fromDead.loaded, 0u);
    EXPECT_FALSE(fromDead.mayMoveLiving);
    EXPECT_TRUE(fromDead.mayMoveItself);
    EXPECT_FALSE(fromDead.madeAliveByMessage) << "a living object acting for a dead one";
    EXPECT_EQ(printed, "") << "a dead object's refused load is no missing level";
    EXPECT_EQ(CountLiving("plain"), 1u);
    EXPECT_EQ(GetObjectManager().CurrentActor().object, nullptr) << "no actor outside the walk";
}

TEST_F(ActingObjectTest, ChainOfLoadsBackToItsOwnFileIsRefusedInAnyLaterFrame)
{
    struct Case {
        const char* what;
        int fromUpdate;  // the looper's first loading update
        int frames;
    };
    const Case cases[] = {
        {"at once, updated in the same walk", 1, 5},
        {"one frame later", 2, 40},
        {"many frames later", 30, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader::file = looping;
        Loader::fromUpdate = c.fromUpdate;
        ASSERT_EQ(LoadLevel(looping.c_str()).size(), 1u);
        const std::string printed = Walks(c.frames);
        EXPECT_EQ(CountLiving("looper"), 1u);
        EXPECT_EQ(Loader::loaded, 0);
        EXPECT_GE(CountLines(printed, MissingLevelLine), 1u);
        ClearObjectList();
    }

    // The same file loaded by an object that no load made is read once.
    Loader::fromUpdate = 1;
    MakeLoader(looping);
    Walks(3);
    EXPECT_EQ(CountLiving("looper"), 3u) << "one per update of the maker; the loopers load nothing";
}

TEST_F(ActingObjectTest, OneFrameLoadsABoundedNumberOfLevelFiles)
{
    struct Case {
        int loads;
        int loaded;
        size_t lines;
    };
    const int limit = static_cast<int>(MaxLevelLoadsPerFrame);
    const Case cases[] = {{limit - 1, limit - 1, 0}, {limit, limit, 0}, {limit + 1, limit, 1}, {limit + 40, limit, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loads);
        ClearObjectList();
        Loader::loaded = 0;
        Loader::times = c.loads;
        MakeLoader(plain);
        const std::string first = Walks(1);
        EXPECT_EQ(Loader::loaded, c.loaded);
        EXPECT_EQ(CountLines(first, MissingLevelLine), c.lines);
        // The next frame has a budget of its own.
        Walks(1);
        EXPECT_EQ(Loader::loaded, 2 * c.loaded);
    }

    // Outside any walk (a menu, the editor, a restart) loads are not counted.
    ClearObjectList();
    testing::internal::CaptureStdout();
    for (int i = 0; i < limit + 5; ++i)
        LoadLevel(plain.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(CountLiving("plain"), static_cast<size_t>(limit + 5));
}
