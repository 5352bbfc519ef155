// The real start-up and frame loop in a window: game time, physics sub-steps,
// pause and focus, and quit, stepped one frame at a time with scripted input.
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Mouse.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/match/SlowMotion.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "support/FreshRun.h"
#include "support/ListedObjects.h"
#include "support/ScriptedEvents.h"

#include <GL/glew.h>
#include <SDL.h>

#include <string>

namespace {

using namespace ScriptedEvents;

// Starts the game once for the whole suite and lets each test call RunFrame by hand, then checks
// the clock, the sub-step time and the counters in LoopStats. Clock, time step, pause reasons and
// running flag are shared process state, so SetUp and TearDown put them back around each test.
// Input goes in as scripted events before a frame, and the frame that pumps them already shows
// their effect. Objects a test creates are not cleared by the fixture, so the test has to remove
// them itself.
struct FrameLoop : ::testing::Test {
    static void SetUpTestSuite()
    {
        TestObjects::ForgetEarlierRuns();
        ASSERT_TRUE(StartUp());
        // Tests need not wait for the 60-per-second cap.
        System::SetFpsCap(1000);
    }
    static void TearDownTestSuite() { ShutDown(); }

    void SetUp() override
    {
        ASSERT_NE(System::Window(), nullptr);
        // Let the window settle and drain whatever the window system sent.
        RunFrame();
        // The resets follow the settling frame, so that frame counts neither in the clock nor in
        // LoopStats, and tests can expect exact totals from zero.
        StopSlowMotion();
        ResetGameTimeForTests();
        ResetMainLoopForTests();
    }

    void TearDown() override
    {
        // The quit test leaves the running flag false, and others leave a changed step or a pause
        // reason; any of these would leak into the next test.
        System::SetRunning(true);
        SetTimeStep(NominalTimeStep);
        ClearPauseReasons();
    }

    static void RunFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            RunFrame();
    }
};

TEST_F(FrameLoop, GameClockAddsTheStepInSinglePrecision)
{
    float expected = 0.0f;
    for (int n = 1; n <= 177; ++n) {
        RunFrame();
        // Added up frame by frame like the clock, because 177 rounded additions need not equal 177
        // * 0.0085f and the comparison is exact.
        expected += 0.0085f;
        ASSERT_EQ(GameClock(), expected) << "after " << n << " frames";
    }
    // 1.5 game seconds are reached on frame 177.
    EXPECT_GE(GameClock(), 1.5f);
    EXPECT_LT(GameClock() - 0.0085f, 1.5f);
}

TEST_F(FrameLoop, SubStepTimeIsOneThirdOfTheStep)
{
    RunFrame();
    // The exact check expects a multiplication by the float third; a division by 3 could round
    // differently.
    EXPECT_EQ(PhysicsSubStepTime(), 0.0085f * 0.33333334f);
    EXPECT_FLOAT_EQ(PhysicsSubStepTime(), 0.0028333334f);

    SetTimeStep(0.004f);
    RunFrame();
    EXPECT_EQ(PhysicsSubStepTime(), 0.004f * 0.33333334f);
}

TEST_F(FrameLoop, FifteenPhysicsStepsPerUnpausedFrame)
{
    RunFrames(4);
    EXPECT_EQ(LoopStats().frames, 4u);
    EXPECT_EQ(LoopStats().physicsSteps, 60u);
}

// A zero step is not a pause: the sub-step time is overwritten with 0, and pausedFrames stays 0.
// The 15 physics steps all come from the first frame.
TEST_F(FrameLoop, ZeroStepRunsNoPhysicsAndKeepsTheClock)
{
    RunFrame();
    const float clock = GameClock();
    SetTimeStep(0.0f);
    RunFrames(3);
    EXPECT_EQ(LoopStats().physicsSteps, 15u);
    EXPECT_EQ(GameClock(), clock);
    EXPECT_EQ(PhysicsSubStepTime(), 0.0f);
    EXPECT_EQ(LoopStats().pausedFrames, 0u);
}

TEST_F(FrameLoop, PausedFramesStopTimeAndPhysics)
{
    RunFrame();
    const float clock = GameClock();
    const float subStep = PhysicsSubStepTime();
    PushPause("PauseMenu");
    SetTimeStep(0.004f);  // not read while paused
    RunFrames(5);
    EXPECT_EQ(GameClock(), clock);
    EXPECT_EQ(PhysicsSubStepTime(), subStep);
    EXPECT_EQ(LoopStats().physicsSteps, 15u);
    EXPECT_EQ(LoopStats().pausedFrames, 5u);
    EXPECT_FALSE(ScoreBoardsShown());

    PopPause("PauseMenu");
    RunFrame();
    EXPECT_TRUE(ScoreBoardsShown());
    // The step set during the pause takes effect in the first unpaused frame, so the clock moves
    // by 0.004 and not 0.0085.
    EXPECT_EQ(GameClock(), clock + 0.004f);
    EXPECT_EQ(LoopStats().physicsSteps, 30u);
}

TEST_F(FrameLoop, SlowMotionShapesTheStepBeforeTheObjectsRun)
{
    StartSlowMotion(2.5f, 0.5f, 0.5f);
    RunFrame();
    EXPECT_NEAR(GameClock(), 0.008211f, 1e-6f);  // this frame's step, already shaped

    // Paused frames still run the phases, and the effect can end meanwhile.
    PushPause("PauseMenu");
    // Enough frames for the slow motion to run out during the pause, after which the step must be
    // exactly the nominal one again.
    RunFrames(205);
    EXPECT_FALSE(SlowMotionActive());
    EXPECT_EQ(TimeStep(), NominalTimeStep);
    PopPause("PauseMenu");
}

TEST_F(FrameLoop, PausedFrameLiftsTheUnpluggedPauseWhenThePadsAreBack)
{
    ObjectManager& objects = GetObjectManager();
    GameObject* episode = objects.GetObject(objects.CreateObject());
    episode->name = "segmentmanager";
    auto* segments = new SegmentManager();
    episode->AddComponent(new ScriptBox())->AddScript(segments);
    // The pause is lifted when this stored count equals what SDL reports, so the test passes with
    // any number of pads connected.
    segments->joystickCount = SDL_NumJoysticks();
    segments->controllerLost = true;

    PushPause("Controller unplugged");
    RunFrame();  // paused: the counts agree
    EXPECT_TRUE(GetPauseReasons().empty());
    EXPECT_FALSE(segments->controllerLost);

    // A count that does not agree keeps the pause.
    segments->joystickCount = SDL_NumJoysticks() + 1;
    PushPause("Controller unplugged");
    RunFrames(2);
    EXPECT_EQ(GetPauseReasons().size(), 1u);
    // Marked dead and followed by one more frame, so the extra segment manager does not act in
    // later tests.
    episode->alive = false;
    ClearPauseReasons();
    RunFrame();
}

TEST_F(FrameLoop, FocusLossPausesTheFrameItArrivesIn)
{
    const uint32_t windowId = SDL_GetWindowID(System::Window());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, windowId);
    testing::internal::CaptureStdout();
    RunFrame();
    const std::string lost = testing::internal::GetCapturedStdout();
    EXPECT_NE(lost.find("Focus Lost\n"), std::string::npos);
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(LoopStats().pausedFrames, 1u);
    // The clock was reset to zero in SetUp, so zero here shows that the frame which received the
    // event added no time.
    EXPECT_EQ(GameClock(), 0.0f);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, windowId);
    testing::internal::CaptureStdout();
    RunFrame();
    const std::string gained = testing::internal::GetCapturedStdout();
    EXPECT_NE(gained.find("Focus GAINED\n"), std::string::npos);
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(GameClock(), 0.0085f);
}

TEST_F(FrameLoop, FocusNewsOfAnotherWindowIsIgnored)
{
    // An id that differs from the game window's, so the handler has to compare ids to pass.
    const uint32_t otherWindow = SDL_GetWindowID(System::Window()) + 1;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, otherWindow);
    testing::internal::CaptureStdout();
    RunFrame();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("Focus Lost"), std::string::npos);
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(GameClock(), 0.0085f);
}

TEST_F(FrameLoop, ReasonPushedDuringThePumpPausesThatFrame)
{
    // A binding fires inside the event pump, before the frame's pause test;
    // a reason pushed there pauses the same frame.
    static const bool bound = (Input::BindKeyDown(SDLK_F9, [] { PushPause("PauseMenu"); }), true);
    (void)bound;
    PushKey(SDLK_F9, true);
    RunFrame();
    EXPECT_EQ(LoopStats().pausedFrames, 1u);
    EXPECT_EQ(GameClock(), 0.0f);
    // The release is pumped within this test, so F9 is not still held when the next one starts.
    PushKey(SDLK_F9, false);
    RunFrame();
}

// Quit only clears the running flag; the frame that pumps it still runs its 15 physics steps and
// is counted.
TEST_F(FrameLoop, QuitLetsTheFrameFinish)
{
    PushQuit();
    RunFrame();
    EXPECT_FALSE(System::IsRunning());
    EXPECT_EQ(LoopStats().frames, 1u);
    EXPECT_EQ(LoopStats().physicsSteps, 15u);
}

TEST_F(FrameLoop, FrameCapStretchesShortFrames)
{
    System::SetFpsCap(60);
    const uint32_t start = SDL_GetTicks();
    RunFrames(3);
    System::SetFpsCap(1000);
    // At 60 frames per second a frame lasts 16 whole milliseconds, so three take at least 3 * 16 =
    // 48.
    EXPECT_GE(SDL_GetTicks() - start, 48u);
    EXPECT_GE(System::FrameMs(), 16u);
}

TEST_F(FrameLoop, ResizeLetterboxesTheViewport)
{
    SDL_SetWindowFullscreen(System::Window(), 0);
    System::SetFullscreen(false);
    SDL_SetWindowSize(System::Window(), 1920, 1200);
    GLint viewport[4] = {};
    // The window system may apply the new size some frames later, so this polls for up to 200
    // frames until the viewport has the expected height.
    for (int i = 0; i < 200; ++i) {
        RunFrame();
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (viewport[3] == 1080)
            break;
        SDL_Delay(5);
    }
    EXPECT_EQ(System::LastWindowWidth(), 1920);
    EXPECT_EQ(System::LastWindowHeight(), 1200);
    EXPECT_EQ(viewport[0], 0);
    // A 16:9 picture 1920 wide is 1920 * 9 / 16 = 1080 high, which leaves (1200 - 1080) / 2 = 60
    // pixels below and above it.
    EXPECT_EQ(viewport[1], 60);
    EXPECT_EQ(viewport[2], 1920);
    EXPECT_EQ(viewport[3], 1080);
    EXPECT_EQ(MouseState().windowWidth, 1920);
    EXPECT_EQ(MouseState().windowHeight, 1200);

    // SDL's window state and System's own flag are set separately, so both must change together.
    SDL_SetWindowFullscreen(System::Window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    System::SetFullscreen(true);
    RunFrames(3);
}

}  // namespace
