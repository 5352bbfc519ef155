// The objective sequence: section times, countdown, the developer skip, the
// banner, forwarding and the saved section list.
#include <cstdio>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "gameplay/minigames/HitObjects.h"
#include "gameplay/minigames/NullObjective.h"
#include "graphics/SpriteText.h"
#include "objects/LevelFile.h"
#include "objects/Message.h"
#include "support/TempDirHelper.h"
#include "tests/gameplay/MatchTestHelpers.h"

namespace {

// Records the calls the manager makes; counts as a banner objective unless
// its text is empty.
class RecordingObjective : public Objective {
public:
    // The log is held by reference, so several objectives write into the fixture's one vector and
    // their calls appear in the order they happened.
    RecordingObjective(std::vector<std::string>& log, std::string name, int32_t runtime, std::string banner = "go")
        : Objective(std::move(banner), runtime),
          log_(log),
          name_(std::move(name))
    {}
    void Start() override
    {
        log_.push_back(name_ + ".Start");
        // The manager updates an objective only while this flag is set, so an override that skips
        // the base Start has to set it itself.
        started = true;  // no banner object: the sequence alone is under test
    }
    void End() override
    {
        log_.push_back(name_ + ".End");
        started = false;
    }
    void Update(float dt) override
    {
        (void)dt;
        ++updates;
        // Zero means the objective never ends itself. With 3, the third update calls End, which
        // clears started from inside the manager's own update.
        if (endAfter > 0 && updates >= endAfter) {
            End();
        }
    }
    void OnMessage(Message& message) override { log_.push_back(name_ + ".Message " + message.GetName()); }
    const char* GetKey() const override { return "rec"; }

    int updates = 0;
    int endAfter = 0;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Tests drive the manager through frames and then read the shared log. Neither the log nor the
// recorder list is emptied by MakeManager: a test that builds a second manager must clear
// recorders first, or recorders[1] still means the earlier manager's objective.
class ObjectiveManagerTest : public MatchTest {
protected:
    // A manager on an object, initialised, with recording sections of these runtimes.
    ObjectiveManager* MakeManager(std::initializer_list<int32_t> runtimes)
    {
        GameObject* object = MakeObject("segmentmanager");
        auto* manager = new ObjectiveManager();
        int n = 0;
        for (int32_t runtime : runtimes) {
            std::string name = "s";
            name += std::to_string(n++);
            auto* objective = new RecordingObjective(log, name, runtime);
            recorders.push_back(objective);
            manager->AddSection(objective);
        }
        // Adding the script initialises the manager, so this comes after the sections are in. The
        // section time and the countdown object are ready as soon as it returns.
        object->AddComponent(new ScriptBox())->AddScript(manager);
        return manager;
    }

    // Updates until the named event appears in the log; returns the number
    // of updates run, or -1.
    int UpdatesUntil(const std::string& event, float dt, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            // Only entries added by the current update are searched, so an event logged before the
            // call doesn't count. The result is counted from this call and not from the start of
            // the sequence.
            const size_t before = log.size();
            Frame(dt);
            for (size_t i = before; i < log.size(); ++i) {
                if (log[i] == event) {
                    return n;
                }
            }
        }
        return -1;
    }

    SpriteText* CountdownText(ObjectiveManager& manager)
    {
        GameObject* object = manager.countdown.Get();
        return object != nullptr ? object->GetComponent<SpriteText>() : nullptr;
    }

    std::vector<std::string> log;
    std::vector<RecordingObjective*> recorders;
};

}  // namespace

TEST_F(ObjectiveManagerTest, FirstSectionLastsTenSecondsThenEachItsRuntime)
{
    ObjectiveManager* manager = MakeManager({20, 20, 10});
    // The first section gets 10 s although its own runtime is 20; the runtimes take over from the
    // second section on.
    EXPECT_EQ(manager->SectionTime, 10.0f);

    // At the nominal step: 10 s is 1177 updates, 20 s is 2353.
    // Section 0 runs in updates 1 to 1177.
    EXPECT_EQ(UpdatesUntil("s0.Start", NominalTimeStep, 1), 1);
    // The call above already ran update 1, so 1176 more make the 1177 of the first section. The
    // step is about 0.0085 s: 1176 steps give 9.996 s, which is short, and 1177 give about 10.0046
    // s.
    EXPECT_EQ(UpdatesUntil("s1.Start", NominalTimeStep, 5000), 1176);
    EXPECT_EQ(manager->SectionTime, 20.0f);
    EXPECT_EQ(UpdatesUntil("s2.Start", NominalTimeStep, 5000), 2353);
    // 0.0051 carried in from section 1.
    EXPECT_EQ(UpdatesUntil("s2.End", NominalTimeStep, 5000), 1176);
    // After the last section ends there is no current objective, and further frames log nothing.
    EXPECT_EQ(manager->current, nullptr);

    const std::vector<std::string> expected = {"s0.Start", "s0.End", "s1.Start", "s1.End", "s2.Start", "s2.End"};
    EXPECT_EQ(log, expected);
    Frame(NominalTimeStep);  // idle now
    EXPECT_EQ(log.size(), expected.size());
}

TEST_F(ObjectiveManagerTest, OvershootCarriesIntoTheNextSection)
{
    ObjectiveManager* manager = MakeManager({10, 10});
    for (int n = 0; n < 1177; ++n) {
        Frame(NominalTimeStep);
    }
    ASSERT_EQ(manager->current, recorders[1]);
    // The tolerance is far smaller than the carried 0.00459 s, so an elapsed time reset to 0 would
    // fail.
    EXPECT_NEAR(manager->elapsed, 0.00459f, 2e-4f);  // 10.00459 - 10, not 0
    KillAllObjects();

    // Large steps: 4 + 4 + 4 passes the first 10 s with 2 s to spare.
    recorders.clear();
    // The recorder list was cleared just before, so index 1 below is this second manager's
    // objective.
    manager = MakeManager({10, 10});
    Frame(4.0f);
    Frame(4.0f);
    Frame(4.0f);
    ASSERT_EQ(manager->current, recorders[1]);
    EXPECT_FLOAT_EQ(manager->elapsed, 2.0f);
}

TEST_F(ObjectiveManagerTest, CountdownShowsTheLastSecondsOfBannerSections)
{
    struct Case {
        float left;
        bool active;
        const char* text;
        float scale;
    };
    // The digit counts whole half seconds left, and the scale is 0.06 times the fraction that
    // remains. With 2.9 s left there are 5.8 halves, giving "5" at 0.8 * 0.06 = 0.048; with 2.6 s
    // there are 5.2, giving "5" at 0.012. At exactly 3 s nothing is shown yet.
    const Case cases[] = {
        {3.0f, false, "", 0.0f},   {2.9f, true, "5", 0.048f}, {2.6f, true, "5", 0.012f},
        {2.4f, true, "4", 0.048f}, {0.2f, true, "0", 0.024f},
    };
    for (const Case& c : cases) {
        ObjectiveManager* manager = MakeManager({10});
        Frame(0.0f);  // the first section starts
        // The clock is set by hand once the section has started, as the section time is settled by
        // then. The zero step that follows redraws the countdown without moving the time.
        manager->elapsed = manager->SectionTime - c.left;
        Frame(0.0f);
        SpriteText* text = CountdownText(*manager);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->active, c.active) << c.left;
        if (c.active) {
            EXPECT_EQ(text->text, c.text) << c.left;
            const Vec3 scale = manager->countdown.Get()->GetComponent<Transform>()->graphicsScale;
            EXPECT_NEAR(scale.x, c.scale, 1e-4f) << c.left;
            EXPECT_EQ(scale.y, scale.x);
            EXPECT_EQ(scale.z, 0.0f);
        }
        KillAllObjects();
        recorders.clear();
    }

    // A section without a banner ("NULL") never shows it.
    GameObject* object = MakeObject("segmentmanager");
    auto* manager = new ObjectiveManager();
    manager->AddSection(new NullObjective());
    object->AddComponent(new ScriptBox())->AddScript(manager);
    Frame(0.0f);
    // Leaves 1 s of the 10, well inside the window in which a section with a banner would show its
    // digits.
    manager->elapsed = 9.0f;
    Frame(0.0f);
    EXPECT_FALSE(CountdownText(*manager)->active);
}

TEST_F(ObjectiveManagerTest, CountdownObjectIsRedInactiveAndDiesWithTheManager)
{
    ObjectiveManager* manager = MakeManager({10});
    // No frame has run yet, so the countdown object must come from the manager's initialisation.
    GameObject* countdown = manager->countdown.Get();
    ASSERT_NE(countdown, nullptr);
    const SpriteText* text = countdown->GetComponent<SpriteText>();
    EXPECT_FALSE(text->active);
    EXPECT_EQ(text->r, 1.0f);
    EXPECT_EQ(text->g, 0.0f);
    EXPECT_EQ(countdown->GetComponent<Transform>()->graphicsScale, Vec3(0.02f, 0.02f, 0.0f));
    EXPECT_FALSE(countdown->Core);

    // The id outlives the object, so it can still be looked up once the sweeps have removed the
    // countdown.
    const uint32_t id = countdown->id;
    GetObjectManager().FindObjectByName("segmentmanager")->alive = false;
    Frame(0.0f);  // the manager goes in this sweep, the countdown in the next
    Frame(0.0f);
    EXPECT_EQ(GetObjectManager().GetObject(id), nullptr);
}

TEST_F(ObjectiveManagerTest, SkipKeyInTheLastSectionRunsItOnceMore)
{
    ObjectiveManager* manager = MakeManager({10, 5});
    Frame(NominalTimeStep);
    // Past the first section's 10 s, so the next update moves on to section 1 and carries about 1
    // s into it.
    manager->elapsed = 11.0f;
    Frame(NominalTimeStep);  // into the last section
    ASSERT_EQ(manager->current, recorders[1]);
    log.clear();

    PressChord({SDLK_LSHIFT, SDLK_l});
    Frame(1.0f);
    const std::vector<std::string> restarted = {"s1.End", "s1.Start"};
    EXPECT_EQ(log, restarted);
    EXPECT_EQ(manager->current, recorders[1]);
    // A skip drops the carried time, unlike a normal change of section: about 1.0085 s had been
    // carried in, yet the count starts again from 0.
    EXPECT_FLOAT_EQ(manager->elapsed, 1.0f);  // from 0, plus this update's step
    EXPECT_EQ(manager->SectionTime, 5.0f);

    ReleaseKeys();
    // A section ends when its time is passed, not when it is reached. From 1 s the elapsed time
    // goes 2, 3, 4, 5, and only the fifth update, at 6 s, is beyond the runtime of 5.
    EXPECT_EQ(UpdatesUntil("s1.End", 1.0f, 10), 5);
    Frame(1.0f);
    PressChord({SDLK_LSHIFT, SDLK_l});
    Frame(1.0f);  // the sequence is over: nothing
    EXPECT_EQ(log.back(), "s1.End");
    EXPECT_EQ(manager->current, nullptr);
}

TEST_F(ObjectiveManagerTest, SkipKeyBeforeTheFirstUpdateUsesTheFirstRuntime)
{
    ObjectiveManager* manager = MakeManager({4, 6});
    PressChord({SDLK_LSHIFT, SDLK_l});
    Frame(0.5f);
    // There is no current objective to end yet, so the skip logs a Start and no End.
    EXPECT_EQ(log, std::vector<std::string>{"s0.Start"});
    // Starting by the skip key takes the section's own runtime of 4 in place of the usual first 10
    // s.
    EXPECT_EQ(manager->SectionTime, 4.0f);

    // "l" alone, or shift alone, does nothing.
    ReleaseKeys();
    PressChord({SDLK_l});
    Frame(0.5f);
    ReleaseKeys();
    PressChord({SDLK_LSHIFT});
    Frame(0.5f);
    // The three updates add up to 1.5 s at most, under the section's 4 s, so a further entry could
    // only come from the keys.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ObjectiveManagerTest, ObjectiveThatEndsItselfIsNotUpdatedOrEndedAgain)
{
    ObjectiveManager* manager = MakeManager({10, 10});
    recorders[0]->endAfter = 3;
    for (int n = 0; n < 10; ++n) {
        Frame(0.25f);
    }
    EXPECT_EQ(recorders[0]->updates, 3);
    // Ending itself stops the updates but not the clock: the objective stays current until its
    // section time has passed.
    EXPECT_EQ(manager->current, recorders[0]);  // its time still runs
    // 10 s at 0.25 are over in update 41.
    EXPECT_EQ(UpdatesUntil("s1.Start", 0.25f, 100), 31);
    // When the time runs out the manager must not call End on an objective that has already ended.
    EXPECT_EQ(std::count(log.begin(), log.end(), "s0.End"), 1);
}

TEST_F(ObjectiveManagerTest, MessagesGoToTheCurrentObjectiveOnly)
{
    ObjectiveManager* manager = MakeManager({10});
    Message early("early");
    // Called directly on the manager before any section has started; the log below has no trace of
    // it, and the later message arrives through the object.
    manager->OnMessage(early);  // no current objective yet: dropped
    Frame(0.0f);
    Message hit("hit");
    SendMessageToObject(GetObjectManager().FindObjectByName("segmentmanager"), hit);
    EXPECT_EQ(log, (std::vector<std::string>{"s0.Start", "s0.Message hit"}));
}

TEST_F(ObjectiveManagerTest, BaseStartShowsTheBannerWithSlowMotion)
{
    GameObject* object = MakeObject("segmentmanager");
    auto* manager = new ObjectiveManager();
    // A real objective is used here because the recording one overrides Start and so never makes a
    // banner.
    manager->AddSection(new HitObjects());
    object->AddComponent(new ScriptBox())->AddScript(manager);
    Frame(NominalTimeStep);

    Objective* hit = manager->current;
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->started);
    GameObject* banner = hit->banner.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->name.empty());
    EXPECT_FALSE(banner->Core);
    EXPECT_EQ(banner->GetComponent<SpriteText>()->text, "HIT STUFF, GET POINTS");
    EXPECT_EQ(banner->GetComponent<SpriteText>()->r, 0.0f);
    EXPECT_TRUE(SlowMotionActive());
    auto* box = banner->GetComponent<ScriptBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->ScriptCount(), 3u);
    EXPECT_STREQ(box->ScriptAt(0)->GetName(), LerpVecAnimator::Key);
    EXPECT_STREQ(box->ScriptAt(1)->GetName(), LerpSizeAnimator::Key);
    EXPECT_STREQ(box->ScriptAt(2)->GetName(), LerpSizeAnimator::Key);

    // Made during the object walk, the banner had its first update in that
    // walk; 205 more make 206.
    const Transform* transform = banner->GetComponent<Transform>();
    for (int n = 0; n < 205; ++n) {
        Frame(NominalTimeStep);
    }
    EXPECT_NEAR(transform->position.y, -7.0f, 0.05f);
    EXPECT_NEAR(transform->graphicsScale.x, 0.01f, 2e-4f);

    // Kept for the check after End, which only marks the banner dead. The object can still be
    // found by id until the next sweep, so its flag can be read.
    const uint32_t bannerId = banner->id;
    hit->End();
    EXPECT_FALSE(hit->started);
    EXPECT_FALSE(GetObjectManager().GetObject(bannerId)->alive);
    EXPECT_FALSE(SlowMotionActive());
    // Compared exactly, as ending the objective must put the nominal step itself back.
    EXPECT_EQ(TimeStep(), NominalTimeStep);

    // A banner killed elsewhere (the editor's level load) is simply gone.
    hit->Start();
    hit->banner.Get()->alive = false;
    // The sweep in this frame removes the banner, so the End below finds its reference empty and
    // still has to clear started.
    Frame(NominalTimeStep);
    hit->End();
    EXPECT_FALSE(hit->started);
}

TEST_F(ObjectiveManagerTest, InitializeSetsTheEpisodeLength)
{
    GameObject* object = MakeObject("segmentmanager");
    auto* box = object->AddComponent(new ScriptBox());
    auto* segments = new SegmentManager();
    segments->segments = {Segment{"a", 12.5f, 0.0f, 0.0f}, Segment{"b", 7.5f, 0.0f, 0.0f}};
    // The SegmentManager goes into the box first, so it is there when the manager initialises and
    // writes the episode length, 12.5 + 7.5 = 20.
    box->AddScript(segments);
    auto* manager = new ObjectiveManager();
    // A value other than 10, to show that initialisation overwrites whatever was set before.
    manager->SectionTime = 3.0f;
    box->AddScript(manager);
    EXPECT_EQ(segments->episodeLength, 20.0f);
    EXPECT_EQ(manager->SectionTime, 10.0f);

    // Without a SegmentManager: still the first section's 10 s.
    GameObject* alone = MakeObject("alone");
    auto* lonely = new ObjectiveManager();
    alone->AddComponent(new ScriptBox())->AddScript(lonely);
    EXPECT_EQ(lonely->SectionTime, 10.0f);
}

TEST_F(ObjectiveManagerTest, RegistryHoldsTheObjectivesInOrder)
{
    const std::vector<std::string> keys = RegisteredObjectiveKeys();
    const auto hit = std::find(keys.begin(), keys.end(), "HitObjects");
    const auto null = std::find(keys.begin(), keys.end(), "NULL");
    // Both iterators must be valid before they are compared: a missing key gives end(), and the
    // order check would then mean nothing.
    ASSERT_NE(hit, keys.end());
    ASSERT_NE(null, keys.end());
    EXPECT_LT(hit, null);
    EXPECT_EQ(keys.back(), "NULL");

    struct Case {
        const char* key;
        const char* banner;
        int32_t runtime;
    };
    for (const Case& c : {Case{"HitObjects", "HIT STUFF, GET POINTS", 10}, Case{"NULL", "", 10}}) {
        // The caller owns what CreateObjective returns, hence the unique_ptr.
        std::unique_ptr<Objective> objective(CreateObjective(c.key));
        ASSERT_NE(objective, nullptr) << c.key;
        EXPECT_EQ(objective->bannerText, c.banner);
        EXPECT_EQ(objective->Runtime, c.runtime);
        EXPECT_FALSE(objective->started);
        EXPECT_FALSE(objective->banner.IsSet());
    }
    EXPECT_EQ(CreateObjective("GameTimer"), nullptr);
}

namespace {

// A level file with one "segmentmanager" whose box holds a manager block.
std::string ManagerLevel(const std::string& managerLines)
{
    // The lines passed in must each end with a newline, as they are pasted straight into the
    // manager's block. The second script block after it is a tripwire: if the manager reads beyond
    // its own closing brace, that script is lost and the box holds fewer than two.
    return "{\n\t1: {\n\t\tName: segmentmanager\n\t\tCore: false\n"
           "\t\tComponent: \"ScriptBox\" {\n\t\t\tComponent: \"ObjectiveManager\" {\n" +
           managerLines + "\t\t\t}\n\t\t\tComponent: \"afterprobe\" {\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

class ProbeAfter : public Script {
public:
    const char* GetName() const override { return "afterprobe"; }
};

Script* CreateProbeAfter()
{
    return new ProbeAfter();
}

}  // namespace

TEST_F(ObjectiveManagerTest, SectionListSavesAndLoadsBack)
{
    TestTempDir dir;
    const std::string file = dir.File("sections");
    WriteTestFile(file, ManagerLevel("\t\t\t\tSections: 2\n\t\t\t\tObjective: NULL\n\t\t\t\tRuntime: 15\n"
                                     "\t\t\t\tObjective: HitObjects\n\t\t\t\tNo more objectives: Done\n"));
    // Registered before the load, so that the loader can create the second script by its name.
    RegisterScript("afterprobe", CreateProbeAfter);
    std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    ASSERT_EQ(loaded.size(), 1u);
    auto* box = loaded[0]->GetComponent<ScriptBox>();
    ASSERT_EQ(box->ScriptCount(), 2u);  // the read stopped at the manager's own block
    auto* manager = box->GetScript<ObjectiveManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->sections.size(), 2u);
    EXPECT_EQ(manager->sections[0]->Runtime, 15);
    EXPECT_TRUE(manager->sections[0]->bannerText.empty());
    EXPECT_EQ(manager->sections[1]->bannerText, "HIT STUFF, GET POINTS");

    // Writing while a section runs leaves the sequence as it was.
    Frame(1.0f);
    const Objective* running = manager->current;
    const float elapsed = manager->elapsed;
    const std::string saved = dir.File("saved");
    loaded[0]->Core = false;
    SaveLevel(saved.c_str());
    EXPECT_EQ(manager->current, running);
    EXPECT_EQ(manager->elapsed, elapsed);
    // The index already points at the section after the running one, so 1 goes with section 0
    // being current.
    EXPECT_EQ(manager->next, 1u);

    // The saved lines must match the loaded ones exactly. The HitObjects entry had no Runtime line
    // and gets none when written, while the 15 of the first section is kept.
    const std::string text = ReadTestFile(saved);
    EXPECT_NE(text.find("\t\t\t\tSections: 2\n\t\t\t\tObjective: NULL\n\t\t\t\tRuntime: 15\n"
                        "\t\t\t\tObjective: HitObjects\n\t\t\t\tNo more objectives: Done\n"),
              std::string::npos)
        << text;
}

TEST_F(ObjectiveManagerTest, UnknownObjectiveKeyIsReportedAndSkipped)
{
    TestTempDir dir;
    const std::string file = dir.File("sections");
    // The count of 3 includes the unknown entry. Its Rate and Speed lines have to be passed over
    // with it, so that reading resumes at the next Objective line and two sections remain.
    WriteTestFile(file, ManagerLevel("\t\t\t\tSections: 3\n\t\t\t\tObjective: Jousting\n"
                                     "\t\t\t\tRate: 2\n\t\t\t\tSpeed: 4\n"
                                     "\t\t\t\tObjective: NULL\n\t\t\t\tRuntime: 7\n"
                                     "\t\t\t\tObjective: HitObjects\n\t\t\t\tNo more objectives: Done\n"));
    RegisterScript("afterprobe", CreateProbeAfter);
    testing::internal::CaptureStdout();
    std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Jousting could not be found."), std::string::npos) << out;
    ASSERT_EQ(loaded.size(), 1u);
    auto* box = loaded[0]->GetComponent<ScriptBox>();
    ASSERT_EQ(box->ScriptCount(), 2u) << "the probe after the manager was still read";
    auto* manager = box->GetScript<ObjectiveManager>();
    ASSERT_EQ(manager->sections.size(), 2u);
    // The 7 belongs to the entry after the unknown one, which shows that the skipped lines did not
    // shift values between sections.
    EXPECT_EQ(manager->sections[0]->Runtime, 7);
    EXPECT_EQ(manager->sections[1]->bannerText, "HIT STUFF, GET POINTS");

    // A count larger than the list stops at the end line.
    KillAllObjects();
    WriteTestFile(file, ManagerLevel("\t\t\t\tSections: 40\n\t\t\t\tObjective: HitObjects\n"
                                     "\t\t\t\tNo more objectives: Done\n"));
    // The same path now holds different text, so the cached copy is dropped before loading again.
    TextFileCache::Drop(file);
    loaded = LoadLevel(file.c_str());
    ASSERT_EQ(loaded.size(), 1u);
    box = loaded[0]->GetComponent<ScriptBox>();
    // Two scripts again: despite the count of 40, the reader did not run on into the next block in
    // search of more objectives.
    EXPECT_EQ(box->ScriptCount(), 2u);
    manager = box->GetScript<ObjectiveManager>();
    EXPECT_EQ(manager->sections.size(), 1u);
}
