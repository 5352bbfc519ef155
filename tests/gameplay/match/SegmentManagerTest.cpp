// Episodes: segment loading, turning and shifting, timing, the saved form,
// the joystick watch, and levels that would load themselves again.
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "objects/EditorVars.h"
#include "objects/LevelFile.h"
#include "physics/ForceGenerator.h"
#include "physics/RigidBody.h"
#include "support/TempDirHelper.h"
#include "tests/gameplay/MatchTestHelpers.h"

namespace {

// Each test writes small level files into a temporary directory, names them in the segments of a
// manager and steps frames, checking which objects appear, when, and where. WriteSegment builds a
// level from a live object, saves it and then empties the object list, so every segment file has
// to be written before MakeManager is called or the manager would go with the rest. A manager made
// that way has not loaded its first segment; only reading a saved level does that. Later tests
// cover the saved text, levels that name themselves, the joystick count and the editor buttons.
class SegmentManagerTest : public MatchTest {
protected:
    // Saves one named prop at (1, 2, 0) moving at (3, 0, 0), with a DeathTimer
    // whose file end time is 3, as a segment level; the list is empty after.
    std::string WriteSegment(const std::string& name, const std::string& objectName)
    {
        GameObject* prop = MakeObject(objectName);
        prop->GetComponent<Transform>()->position = Vec3(1.0f, 2.0f, 0.0f);
        prop->AddComponent(new VornPhysics::RigidBody(Vec3(3.0f, 0.0f, 0.0f), Vec3(), true, Vec3(), 1.0f));
        // The 3 differs from every duration used with these files, so a timer that still ends at 3
        // shows that the segment's duration was not applied.
        prop->AddComponent(new ScriptBox())->AddScript(new DeathTimer(3.0f));
        const std::string file = dir.File(name);
        SaveLevel(file.c_str());
        // The path may be written again with other content, so no cached text is left under it.
        TextFileCache::Drop(file);
        // With the original gone, a later Find of this name can only return a copy loaded from the
        // file.
        KillAllObjects();
        return file;
    }

    // A manager on an object with these segments, as if read (nothing loaded yet).
    SegmentManager* MakeManager(const std::vector<Segment>& segments)
    {
        // Setting the segments directly skips the reading code, so the index and the timer start
        // at 0 and joystickCount at -1.
        auto* manager = new SegmentManager();
        manager->segments = segments;
        MakeObject("segmentmanager")->AddComponent(new ScriptBox())->AddScript(manager);
        return manager;
    }

    static GameObject* Find(const std::string& name) { return GetObjectManager().FindObjectByName(name); }

    TestTempDir dir;
};

}  // namespace

TEST_F(SegmentManagerTest, SegmentObjectsAreTurnedAndShifted)
{
    const std::string file = WriteSegment("seg", "prop");
    struct Case {
        float angle;
        float distance;
        Vec3 position;
        Vec3 velocity;
    };
    // The shift along +y comes first and the turn about the origin second. For 90 degrees and 20,
    // (1, 2) becomes (1, 22) and then (-22, 1); turning first would give (-2, 21). Velocity is
    // only turned, so (3, 0) becomes (0, 3) at any distance.
    const Case cases[] = {
        {0.0f, 0.0f, {1.0f, 2.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
        {0.0f, 20.0f, {1.0f, 22.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},    // angle 0 moves up
        {90.0f, 20.0f, {-22.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 0.0f}},  // 90 turns and moves left
        {180.0f, 5.0f, {-1.0f, -7.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}},
        {90.0f, 0.0f, {-2.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Segment segment{file, 10.0f, c.angle, c.distance};
        ASSERT_TRUE(segment.Load());
        GameObject* prop = Find("prop");
        ASSERT_NE(prop, nullptr);
        const Vec3 p = prop->GetComponent<Transform>()->position;
        const Vec3 v = prop->GetComponent<VornPhysics::RigidBody>()->velocity;
        // A quarter turn in floats leaves tiny remainders where the exact result is 0, so
        // positions and velocities are compared with a tolerance.
        EXPECT_NEAR(p.x, c.position.x, 1e-4f) << c.angle << "/" << c.distance;
        EXPECT_NEAR(p.y, c.position.y, 1e-4f) << c.angle << "/" << c.distance;
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.angle;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.angle;
        // Turned in place, not in orientation.
        EXPECT_EQ(prop->GetComponent<Transform>()->orientation, Quaternion());
        // Every case loads an object of the same name, so the previous one must go before Find
        // looks again.
        KillAllObjects();
    }
}

TEST_F(SegmentManagerTest, SegmentObjectsLiveTheSegmentsDuration)
{
    const std::string file = WriteSegment("seg", "prop");
    const Segment segment{file, 10.0f, 0.0f, 0.0f};
    ASSERT_TRUE(segment.Load());
    GameObject* prop = Find("prop");
    ASSERT_NE(prop, nullptr);
    auto* timer = prop->GetComponent<ScriptBox>()->GetScript<DeathTimer>();
    EXPECT_EQ(timer->endTime, 10.0f);  // not the file's 3
    // The object is removed during the loop, so it is followed by id; the lookup gives null once
    // it is gone, while the pointers above would dangle.
    const uint32_t id = prop->id;
    int frames = 0;
    // The limit ends the loop if the timer does not fire, and the count below then fails instead
    // of the test hanging.
    while (GetObjectManager().GetObject(id) != nullptr && frames < 2000) {
        Frame(NominalTimeStep);
        ++frames;
    }
    // The step is about 0.0085 s: 1176 frames reach about 9.996 s, and the next one passes 10.
    EXPECT_EQ(frames, 1177);  // 10 s at the nominal step

    // Objects without a DeathTimer get none.
    GameObject* plain = MakeObject("plain");
    plain->AddComponent(new ScriptBox());
    // The null entry checks that gaps in the list are skipped, and the empty ScriptBox that a
    // timer is only changed, not added.
    SetDeathTimers({plain, nullptr}, 4.0f);
    EXPECT_EQ(plain->GetComponent<ScriptBox>()->ScriptCount(), 0u);
}

TEST_F(SegmentManagerTest, SegmentsFollowOnTheirDurations)
{
    const std::string a = WriteSegment("a", "propA");
    const std::string b = WriteSegment("b", "propB");
    SegmentManager* manager = MakeManager({Segment{a, 10.0f, 0.0f, 0.0f}, Segment{b, 5.0f, 0.0f, 0.0f}});
    int update = 0;
    // The appearance of propB marks the change of segment, since the manager loads a segment's
    // file as it moves on to it.
    while (Find("propB") == nullptr && update < 3000) {
        Frame(NominalTimeStep);
        ++update;
    }
    EXPECT_EQ(update, 1177);  // the timer first reaches 10 here (10.00459)
    EXPECT_EQ(manager->currentSegment, 1u);
    // The timer keeps what ran past the duration, 10.00459 - 10, instead of restarting at 0, so
    // small overruns do not add up over an episode.
    EXPECT_NEAR(manager->timer, 0.00459f, 2e-4f);

    // 5 s later the episode is over and nothing more loads.
    for (int n = 0; n < 600; ++n) {
        Frame(NominalTimeStep);
    }
    // An index equal to the number of segments is the finished state.
    EXPECT_EQ(manager->currentSegment, 2u);
    const float timer = manager->timer;
    for (int n = 0; n < 100; ++n) {
        Frame(NominalTimeStep);
    }
    // Exact equality holds because a finished episode no longer adds to its timer.
    EXPECT_EQ(manager->timer, timer);
    EXPECT_EQ(CountLiving("propB"), 0u);  // its DeathTimer ended it with the episode
}

TEST_F(SegmentManagerTest, LargeStepCarriesTheOvershoot)
{
    const std::string a = WriteSegment("a", "propA");
    const std::string b = WriteSegment("b", "propB");
    SegmentManager* manager = MakeManager({Segment{a, 1.0f, 0.0f, 0.0f}, Segment{b, 1.0f, 0.0f, 0.0f}});
    // The timer reads 0.3, 0.6, 0.9 and then 1.2, so only the fourth frame passes the 1 s duration
    // and leaves 0.2 for the next segment.
    for (int n = 1; n <= 4; ++n) {
        Frame(0.3f);
        EXPECT_EQ(manager->currentSegment, n < 4 ? 0u : 1u) << n;
    }
    EXPECT_NEAR(manager->timer, 0.2f, 1e-5f);
    EXPECT_NE(Find("propB"), nullptr);

    // Inactive or empty: never advances.
    manager->active = false;
    // This one step is longer than the segment's whole duration, so only the inactive flag can
    // hold the index at 1.
    Frame(5.0f);
    EXPECT_EQ(manager->currentSegment, 1u);
    SegmentManager* empty = MakeManager({});
    Frame(5.0f);
    // Without segments the timer does not even count.
    EXPECT_EQ(empty->timer, 0.0f);
}

TEST_F(SegmentManagerTest, MissingSegmentFileStillTakesItsTime)
{
    const std::string b = WriteSegment("b", "propB");
    testing::internal::CaptureStdout();
    SegmentManager* manager =
        MakeManager({Segment{dir.File("nothere"), 0.5f, 0.0f, 0.0f}, Segment{b, 1.0f, 0.0f, 0.0f}});
    // The manager has not loaded segment 0 itself, so this direct call is what prints the message
    // looked for below.
    EXPECT_FALSE(manager->segments[0].Load());
    // 0.25 and 0.5 are exact in floats, so the timer lands precisely on the duration; reaching it
    // is enough to move on.
    Frame(0.25f);
    Frame(0.25f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("CAN'T FIND YO LEVEL, YA DON GOOFED!"), std::string::npos);
    EXPECT_NE(Find("propB"), nullptr);
}

TEST_F(SegmentManagerTest, SavedEpisodeReadsBackAndLoadsItsFirstSegment)
{
    const std::string a = WriteSegment("a", "propA");
    const std::string b = WriteSegment("b", "propB");
    SegmentManager* manager = MakeManager({Segment{a, 12.5f, 90.0f, 0.0f}, Segment{b, 7.0f, -45.0f, 2.5f}});
    // State from the middle of an episode is set to show that it is not saved: the text below has
    // no field for it, and the copy read back starts at segment 0 with timer 0.
    manager->currentSegment = 1;
    manager->timer = 3.0f;
    const std::string level = dir.File("episode");
    SaveLevel(level.c_str());
    KillAllObjects();

    const std::string text = ReadTestFile(level);
    // The whole block is compared, tabs and field order included. The count comes before the
    // segments and the sentinel line closes them.
    const std::string block = "\t\t\tComponent: \"SegmentManager\" {\n\t\t\t\tnumber of segments: 2\n"
                              "\t\t\t\tlevelName_: " +
                              a +
                              "\n\t\t\t\tduration_: 12.5\n\t\t\t\trotationAngle_: 90\n"
                              "\t\t\t\tdistance_: 0\n\t\t\t\tlevelName_: " +
                              b +
                              "\n\t\t\t\tduration_: 7\n"
                              "\t\t\t\trotationAngle_: -45\n\t\t\t\tdistance_: 2.5\n"
                              "\t\t\t\tSentinelSegment: NoMoreSegments\n\t\t\t}\n";
    EXPECT_NE(text.find(block), std::string::npos) << text;

    std::vector<GameObject*> loaded = LoadLevel(level.c_str());
    // Once any test of the run has made a force generator, every level holds
    // a copy of the hidden holder, read back first.
    if (ExistingForceBoxObject() != nullptr) {
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(loaded.front()->name, "AForceBox");
        loaded.erase(loaded.begin());
    }
    // The result lists only the level's own objects. propA came from the nested load of segment 0
    // and has to be found by name.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->name, "segmentmanager");
    GameObject* first = Find("propA");  // segment 0, loaded while the file was read
    ASSERT_NE(first, nullptr);
    // The manager's object got its id before the segment's object was made, so the nested load ran
    // while the outer one was under way.
    EXPECT_GT(first->id, loaded[0]->id);
    auto* read = loaded[0]->GetScript<SegmentManager>();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->segments.size(), 2u);
    EXPECT_EQ(read->segments[1].levelName_, b);
    EXPECT_EQ(read->segments[1].duration_, 7.0f);
    EXPECT_EQ(read->segments[1].rotationAngle_, -45.0f);
    EXPECT_EQ(read->segments[1].distance_, 2.5f);
    EXPECT_EQ(read->currentSegment, 0u);
    EXPECT_EQ(read->timer, 0.0f);
    // Reading loads the first segment alone; the second waits for the timer.
    EXPECT_EQ(Find("propB"), nullptr);
    EXPECT_NEAR(first->GetComponent<Transform>()->position.x, -2.0f, 1e-4f);  // turned by 90
}

TEST_F(SegmentManagerTest, LevelThatLoadsItselfThroughItsSegmentsIsRefused)
{
    // "self" holds a manager whose first segment is "self"; "ping" and "pong"
    // name each other.
    auto writeEpisode = [&](const std::string& file, const std::string& segment) {
        WriteTestFile(file, "{\n\t1: {\n\t\tName: segmentmanager\n\t\tCore: false\n"
                            "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"SegmentManager\" {\n"
                            "\t\t\t\tnumber of segments: 1\n\t\t\t\tlevelName_: " +
                                segment +
                                "\n"
                                "\t\t\t\tduration_: 10\n\t\t\t\trotationAngle_: 0\n\t\t\t\tdistance_: 0\n"
                                "\t\t\t\tSentinelSegment: NoMoreSegments\n\t\t\t}\n\t\t}\n\t}\n}\n");
    };
    const std::string self = dir.File("self");
    const std::string ping = dir.File("ping");
    const std::string pong = dir.File("pong");
    writeEpisode(self, self);
    writeEpisode(ping, pong);
    writeEpisode(pong, ping);

    struct Case {
        std::string file;
        size_t managers;
    };
    // Loading "ping" makes its manager, which loads "pong" and a second manager, whose request for
    // "ping" is refused because that file is still loading: two managers. "self" is refused one
    // level earlier and leaves one.
    for (const Case& c : {Case{self, 1}, Case{ping, 2}, Case{pong, 2}}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(LoadLevel(c.file.c_str()).size(), 1u) << c.file;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(CountLiving("segmentmanager"), c.managers) << c.file;
        // Comparing the whole output shows that exactly one load was refused, with the same line a
        // missing file gives.
        EXPECT_EQ(out, "CAN'T FIND YO LEVEL, YA DON GOOFED!\n") << c.file;
        KillAllObjects();
    }
}

TEST_F(SegmentManagerTest, JoystickWatchNoticesAnUnpluggedPad)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    // The virtual pad has 6 axes, 15 buttons and no hats, so the test needs no hardware.
    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(pad, 0) << SDL_GetError();
    // Real pads may be connected too, so the count is read and not assumed to be 1.
    const int connected = SDL_NumJoysticks();

    const std::string a = WriteSegment("a", "propA");
    SegmentManager* manager = MakeManager({Segment{a, 10.0f, 0.0f, 0.0f}});
    // -1 stands for "not counted yet", which keeps the first update from taking a difference for a
    // lost pad.
    EXPECT_EQ(manager->joystickCount, -1);
    Frame(NominalTimeStep);
    EXPECT_EQ(manager->joystickCount, connected);  // recorded at the first update
    EXPECT_FALSE(manager->controllerLost);

    SDL_JoystickDetachVirtual(pad);
    Frame(NominalTimeStep);
    EXPECT_TRUE(manager->controllerLost);
    // The count from before the loss is kept, as it is what the restored check has to reach again.
    EXPECT_EQ(manager->joystickCount, connected);
    EXPECT_FALSE(JoystickCountRestored());  // the paused frame's check

    // Plugged in again: the check clears the flag.
    const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(again, 0) << SDL_GetError();
    // The call does more than answer: once the count is back it also clears the manager's flag.
    EXPECT_TRUE(JoystickCountRestored());
    EXPECT_FALSE(manager->controllerLost);
    SDL_JoystickDetachVirtual(again);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

namespace {

// Records what a ShowInEditor puts on the bar; a refresh shows the manager again.
class RecordingSink : public EditorVarSink {
public:
    void PushGroup(const char* name) override { labels.push_back(std::string("group ") + name); }
    void PopGroup() override {}
    void AddIntVar(const char* label, int32_t*, bool) override { labels.push_back(label); }
    void AddUIntVar(const char* label, uint32_t*) override { labels.push_back(label); }
    void AddFloatVar(const char* label, float*, bool, const char*) override { labels.push_back(label); }
    void AddBoolVar(const char* label, bool*) override { labels.push_back(label); }
    void AddDir3fVar(const char* label, float*, bool) override { labels.push_back(label); }
    void AddStringVar(const char* label, std::string* value, bool, const char*) override
    {
        labels.push_back(label);
        // These pointers lead into the manager's own segments, which may move when one is
        // inserted, so Show collects them afresh.
        strings.push_back(value);
    }
    void AddButton(const char* label, EditorButtonCallback callback, void* data, const char*) override
    {
        labels.push_back(label);
        buttons.push_back({label, callback, data});
    }
    void Refresh() override
    {
        ++refreshes;
        Show();
    }

    void Show()
    {
        labels.clear();
        buttons.clear();
        strings.clear();
        // The shown script reports to the globally set sink, so this object must be installed with
        // SetEditorVarSink before Show is called.
        shown->ShowInEditor();
    }
    void Press(const std::string& label)
    {
        for (const Button& button : buttons) {
            if (button.label == label) {
                button.callback(button.data);
                // The callback may refresh the sink, which clears and refills the list being
                // walked, so the loop must not go on after it.
                return;
            }
        }
        ADD_FAILURE() << "no button " << label;
    }

    struct Button {
        std::string label;
        EditorButtonCallback callback;
        void* data;
    };
    // Not owned, and must be set before the first Show or Refresh.
    Script* shown = nullptr;
    std::vector<std::string> labels;
    std::vector<Button> buttons;
    std::vector<std::string*> strings;
    int refreshes = 0;
};

}  // namespace

TEST_F(SegmentManagerTest, EditorButtonsAddAndInsertSegments)
{
    SegmentManager manager;
    manager.segments = {Segment{"first", 5.0f, 0.0f, 0.0f}, Segment{"second", 6.0f, 0.0f, 0.0f}};
    RecordingSink sink;
    sink.shown = &manager;
    // The sink is global while this one lives on the stack, so the earlier one is kept and put
    // back at the end.
    EditorVarSink* before = GetEditorVarSink();
    SetEditorVarSink(&sink);
    sink.Show();

    EXPECT_EQ(sink.labels[0], "group SegmentManager");
    const std::vector<std::string> buttons = {"Test Episode", "Insert Segment Before 1", "Insert Segment Before 2",
                                              "Add Segment"};
    std::vector<std::string> shownButtons;
    for (const auto& button : sink.buttons) {
        shownButtons.push_back(button.label);
    }
    EXPECT_EQ(shownButtons, buttons);
    EXPECT_EQ(*sink.strings[1], "second");

    // Button numbers count from 1, so "Before 2" inserts at index 1 and moves "second" to index 2.
    sink.Press("Insert Segment Before 2");
    ASSERT_EQ(manager.segments.size(), 3u);
    EXPECT_EQ(manager.segments[0].levelName_, "first");
    EXPECT_EQ(manager.segments[1].levelName_, "InvalidName");
    EXPECT_EQ(manager.segments[1].duration_, 10.0f);
    EXPECT_EQ(manager.segments[2].levelName_, "second");
    sink.Press("Add Segment");
    EXPECT_EQ(manager.segments.size(), 4u);
    EXPECT_EQ(manager.segments.back().levelName_, "InvalidName");
    sink.Press("Test Episode");
    EXPECT_EQ(manager.segments.size(), 4u);
    // Insert and Add each refresh the bar once; Test Episode does not.
    EXPECT_EQ(sink.refreshes, 2);

    // Each shown level field has a name of its own.
    std::set<std::string> levelLabels;
    // The labels date from the last refresh, with four segments. The set drops duplicates, so four
    // entries mean four different names.
    for (const std::string& label : sink.labels) {
        if (label.rfind("levelName", 0) == 0) {
            levelLabels.insert(label);
        }
    }
    EXPECT_EQ(levelLabels.size(), 4u);
    SetEditorVarSink(before);
}
