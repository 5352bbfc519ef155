// A short test episode played frame by frame in the real start-up and frame
// loop, in demonstration mode ("p"): the banner comes in under slow motion
// and settles at the bottom, the segments change at their times, the clock
// turns grey wedge by wedge, and the match ends with the hand-over to the
// win screen. Screenshots of the main moments go to the build folder.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundLoader.h"
#include "core/GameTime.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/GameTimer.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/minigames/HitObjects.h"
#include "gameplay/minigames/NullObjective.h"
#include "gameplay/players/DemoMode.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/RigidBody.h"
#include "support/FreshRun.h"
#include "support/GlTestContext.h"
#include "support/ScriptedEvents.h"
#include "support/StartScreens.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* BannerText = "HIT STUFF, GET POINTS";
constexpr float SegmentSeconds = 6.5f;
constexpr float MatchSeconds = 2.0f * SegmentSeconds;

void WriteObjects(const std::string& file, const std::vector<GameObject*>& objects)
{
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    unsigned id = 1;
    for (GameObject* object : objects) {
        writer.BeginObject(id++);
        object->Serialize(writer);
        writer.EndBlock();
    }
    writer.Close();
}

GameObject* NewObject(const std::string& name)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    object->name = name;
    return object;
}

// "segA" and "segB" (6.5 s each; B turned by 90) with one fixed crate at
// (5, 0), and a "level1" with the sections HitObjects, NULL 1, HitObjects:
// a 13-s match (each frame costs tens of milliseconds under the software renderer).
void WriteTestEpisode()
{
    for (const char* segment : {"segA", "segB"}) {
        GameObject* crate = NewObject("testcrate");
        PhysicsDef def;
        def.shape = AttachBox;
        def.scale = Vec3(2.0f, 2.0f, 0.0f);
        def.position = Vec3(5.0f, 0.0f, 0.0f);
        def.rotationLocked = true;
        AttachPhysics(crate, def);
        crate->GetComponent<VornPhysics::RigidBody>()->inverseMass = 0.0f;
        crate->AddComponent(new Sprite())->SetTexture("crate1.png");
        crate->AddComponent(new ScriptBox())->AddScript(new DeathTimer(3.0f));
        crate->GetComponent<Transform>()->Update(0.0f);
        WriteObjects(segment, {crate});
    }
    GameObject* episode = NewObject("segmentmanager");
    episode->Core = true;
    auto* box = episode->AddComponent(new ScriptBox());
    auto* segments = new SegmentManager();
    segments->segments = {Segment{"segA", SegmentSeconds, 0.0f, 0.0f}, Segment{"segB", SegmentSeconds, 90.0f, 0.0f}};
    box->AddScript(segments);
    auto* sections = new ObjectiveManager();
    sections->AddSection(new HitObjects());
    auto* pause = new NullObjective();
    pause->Runtime = 1;
    sections->AddSection(pause);
    sections->AddSection(new HitObjects());
    box->AddScript(sections);
    WriteObjects("level1", {episode});

    ObjectManager& manager = GetObjectManager();
    for (GameObject* object : manager.GetObjects()) {
        object->alive = false;
    }
    manager.DestroyDeadObjects();
}

// The game's level files and pictures, with the test episode in place of the real one.
std::string EnterTestData()
{
    const std::string root = GlTest::EnterScratchDataDir();
    const fs::path data(BRINEWHIRL_DATA_DIR);
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "Texture")) {
        if (entry.is_regular_file()) {
            fs::create_symlink(entry.path(), fs::path(root) / "Texture" / entry.path().filename());
        }
    }
    fs::create_directory_symlink(data / "AudioSource", fs::path(root) / "AudioSource");
    for (const char* level : {"core", "bubblegens", "floor", "scorebacks", "stunstars", "finish"}) {
        fs::copy_file(data / level, fs::path(root) / level);
    }
    return root;
}

std::vector<GameObject*> Living(const std::string& name)
{
    std::vector<GameObject*> found;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (object->alive && object->name == name) {
            found.push_back(object);
        }
    }
    return found;
}

GameObject* Banner()
{
    for (GameObject* object : GetObjectManager().GetObjects()) {
        const auto* text = object->GetComponent<SpriteText>();
        if (object->alive && text != nullptr && text->text == BannerText) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Wedges()
{
    std::vector<GameObject*> wedges;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        const auto* sprite = object->GetComponent<Sprite>();
        if (object->alive && sprite != nullptr && sprite->texturePath == "PieChunk.png") {
            wedges.push_back(object);
        }
    }
    return wedges;
}

bool IsGrey(const GameObject& wedge)
{
    const Sprite* s = wedge.GetComponent<Sprite>();
    return s->r * 255.0f == 100.0f && s->g * 255.0f == 100.0f && s->b * 255.0f == 100.0f;
}

// The scene as drawn this frame, at the top wedge of the pie (window (641, 12)).
GlTest::Pixel TopWedgePixel()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    return GlTest::ReadPixel(641, 12, System::GetWindowHeight());
}

void Screenshot(const std::string& name)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    GlTest::SaveWindowPpm(std::string(BRINEWHIRL_BINARY_DIR) + "/matchflow-" + name + ".ppm", System::GetWindowWidth(),
                          System::GetWindowHeight());
}

class MatchFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestObjects::ForgetEarlierRuns();
        // Thousands of software-rendered frames: keep to two of the machine's cores.
        setenv("LP_NUM_THREADS", "2", 0);
        ASSERT_FALSE(EnterTestData().empty());
        testing::internal::CaptureStdout();
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
        // What the logo screen does while it shows (pictures and sounds), without the screens.
        RemoveStartScreens();
        WriteTestEpisode();
    }
    void TearDown() override
    {
        output += testing::internal::GetCapturedStdout();
        ShutDown();
        GlTest::LeaveScratchDataDir();
    }

    // One frame; the frame number counts RunFrame calls.
    void Frame()
    {
        RunFrame();
        ++frame;
    }
    void FramesUntil(int last)
    {
        while (frame < last) {
            Frame();
        }
    }

    int frame = 0;
    std::string output;
};

}  // namespace

TEST_F(MatchFlow, DemoModePlaysATestEpisodeToItsEnd)
{
    FramesUntil(9);
    EXPECT_TRUE(Living("segmentmanager").empty());

    // Frame 10: "p" turns demonstration mode on and restarts the game.
    ScriptedEvents::PushKey(SDLK_p, true);
    Frame();
    ScriptedEvents::PushKey(SDLK_p, false);
    ASSERT_TRUE(DemoModeOn());
    EXPECT_TRUE(GameStarted());
    const float startClock = GameClock();
    EXPECT_EQ(Living("segmentmanager").size(), 1u);
    for (const char* name : {"Player1", "Player2", "Player3", "Player4"}) {
        EXPECT_EQ(Living(name).size(), 1u) << name;
    }
    const std::vector<GameObject*> crates = Living("testcrate");
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]->GetComponent<Transform>()->position, Vec3(5.0f, 0.0f, 0.0f));
    const uint32_t firstCrate = crates[0]->id;
    const std::vector<GameObject*> wedges = Wedges();
    ASSERT_EQ(wedges.size(), 9u);
    for (GameObject* wedge : wedges) {
        EXPECT_EQ(wedge->GetComponent<Transform>()->position, Vec3(0.0f, 10.0f, 0.0f));
    }
    ASSERT_NE(Banner(), nullptr);
    const GlTest::Pixel red = TopWedgePixel();
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 60);
    Screenshot("start");

    // Frame 11: slow motion has begun.
    Frame();
    EXPECT_NEAR(TimeStep(), 0.008211f, 1e-6f);
    FramesUntil(69);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_NEAR(Banner()->GetComponent<Transform>()->graphicsScale.x, 0.03f, 0.001f);
    EXPECT_EQ(Banner()->GetComponent<Transform>()->position, Vec3(0.0f, 0.0f, 0.0f));
    Screenshot("banner-large");

    // Frame 216: the nominal step again; the banner rests at the bottom.
    FramesUntil(215);
    EXPECT_TRUE(SlowMotionActive());
    Frame();
    EXPECT_FALSE(SlowMotionActive());
    EXPECT_EQ(TimeStep(), NominalTimeStep);
    const Transform* banner = Banner()->GetComponent<Transform>();
    EXPECT_NEAR(banner->position.y, -7.0f, 0.05f);
    EXPECT_NEAR(banner->graphicsScale.x, 0.01f, 2e-4f);
    Screenshot("banner-rest");

    GameObject* clock = nullptr;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (object->GetScript(GameTimer::Key) != nullptr) {
            clock = object;
        }
    }
    ASSERT_NE(clock, nullptr);
    const uint32_t clockId = clock->id;
    auto* timer = clock->GetScript<GameTimer>();
    EXPECT_FLOAT_EQ(timer->chunkDuration, MatchSeconds / 9.0f);

    // Game time 6.5: segment B, turned a quarter, and A's crate is gone.
    while (Living("testcrate").empty() || Living("testcrate")[0]->id == firstCrate) {
        ASSERT_LT(frame, 3000);
        Frame();
    }
    EXPECT_NEAR(GameClock() - startClock, SegmentSeconds, 0.02f);
    const std::vector<GameObject*> second = Living("testcrate");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0]->GetComponent<Transform>()->position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(second[0]->GetComponent<Transform>()->position.y, 5.0f, 1e-4f);
    Frame();
    EXPECT_EQ(GetObjectManager().GetObject(firstCrate), nullptr);
    Screenshot("segment-b");

    // Game time 10 to 11: the NULL section, without a banner.
    while (GameClock() - startClock < 10.5f && frame < 3000) {
        Frame();
    }
    EXPECT_EQ(Banner(), nullptr);

    // Wedges turn grey from 8 down, one per 3 s, the finished ones staying
    // grey; the match ends after wedge 0.
    bool secondBanner = false;
    bool lateShot = false;
    int32_t lastIndex = timer->chunkIndex;
    while (GetObjectManager().GetObject(clockId) != nullptr) {
        ASSERT_LT(frame, 4000);
        Frame();
        secondBanner = secondBanner || Banner() != nullptr;
        if (GetObjectManager().GetObject(clockId) == nullptr) {
            break;
        }
        const int32_t index = timer->chunkIndex;
        EXPECT_LE(index, lastIndex);
        for (int32_t i = index + 1; i < 9; ++i) {
            EXPECT_TRUE(IsGrey(*timer->pieChunks[static_cast<size_t>(i)].Get())) << "wedge " << i;
        }
        const float played = GameClock() - startClock;
        EXPECT_NEAR(static_cast<float>(8 - index), std::floor(played / timer->chunkDuration), 1.0f) << played;
        lastIndex = index;
        if (!lateShot && GameClock() - startClock > MatchSeconds - 1.0f) {
            Screenshot("clock-late");
            lateShot = true;
        }
    }
    EXPECT_TRUE(secondBanner) << "the third section shows its banner";
    EXPECT_NEAR(GameClock() - startClock, MatchSeconds, 0.05f);
    EXPECT_TRUE(Living("segmentmanager").empty());
    Frame();
    const GlTest::Pixel grey = TopWedgePixel();
    EXPECT_NEAR(grey.r, grey.b, 12);
    EXPECT_GT(grey.r, 50);
    EXPECT_LT(grey.r, 130);
    Screenshot("end");

    output += testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    // The hand-over: the win screen's script, or its miss while it is not built.
    if (FindScriptCreator("wsl") == nullptr) {
        EXPECT_NE(output.find("wsl could not be found."), std::string::npos);
    }
    EXPECT_EQ(output.find("CAN'T FIND YO LEVEL"), std::string::npos) << output;
    size_t misses = 0;
    for (size_t at = output.find("could not be found."); at != std::string::npos;
         at = output.find("could not be found.", at + 1)) {
        ++misses;
    }
    EXPECT_LE(misses, FindScriptCreator("wsl") == nullptr ? 1u : 0u) << output;
    EXPECT_EQ(output.find("FMOD error!"), std::string::npos) << output;
}
