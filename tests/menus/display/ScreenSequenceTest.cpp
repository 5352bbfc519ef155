// The screens from start-up, frame by frame as the real frame runs them:
// logo while loading, splash, title; skips by keys and clicks; the title
// starting the game.
#include "ScreenPixels.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "menus/LogoScreen.h"
#include "menus/MenuSystem.h"
#include "menus/TitleScreen.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "support/FreshRun.h"
#include "support/ScriptedEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <string>

namespace {

using namespace ScriptedEvents;

// The living object whose Sprite shows the picture, or null.
GameObject* FindScreen(const char* image)
{
    // An object that is no longer alive can still be in the list, so alive is checked along with
    // the picture; otherwise a screen that has just ended would still be found.
    for (GameObject* object : GetObjectManager().GetObjects()) {
        const Sprite* sprite = object->GetComponent<Sprite>();
        if (object->alive && sprite != nullptr && sprite->texturePath == image)
            return object;
    }
    return nullptr;
}

// Each name serves twice: FindScreen compares it with a Sprite's texturePath, and ScreenPixels
// loads the file of that name from the Texture folder.
const char* const Logo = "QuenlorLogo.png";
const char* const Splash = "controllerrequire.png";
const char* const Title = "QualityTitleBrinewhirlScreen.png";

// Each test starts the program afresh and counts frames from there. Frames have to be run through
// RunTo, because a direct RunFrame would not be counted and the frame numbers in the tests would
// no longer fit.
class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        // As at program start, whatever an earlier test of this run did.
        TestObjects::ForgetEarlierRuns();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
    }

    void TearDown() override
    {
        // A test that has already shut down sets shutDown_, so that it is not done twice.
        if (!shutDown_)
            ShutDown();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(output.find("Error Loading Texture"), std::string::npos) << output;
        EXPECT_EQ(output.find("FMOD error!"), std::string::npos) << output;
    }

    // Runs frames until the frame count reaches `frame` (counted from 1).
    void RunTo(int frame)
    {
        // The target is a total, not a number of further frames: RunTo(74) after RunTo(73) runs
        // one frame, and a target already reached runs none. An event pushed before the call is
        // there for the first frame it runs.
        while (frames_ < frame) {
            RunFrame();
            ++frames_;
        }
    }

    // Stdout so far (capture restarted).
    static std::string TakeOutput()
    {
        // Text taken here goes to the caller alone; TearDown sees only what is printed afterwards.
        std::string output = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return output;
    }

    // pressAt is the frame that first sees the key. With 10, nine frames run, the key is pushed,
    // and the game must have started by the end of frame 10. The caller must not have run that far
    // already.
    void PressDemonstrationKeyAndWatch(int pressAt)
    {
        RunTo(pressAt - 1);
        ASSERT_FALSE(GameStarted());
        PushKey(SDLK_p, true);
        RunTo(pressAt);
        PushKey(SDLK_p, false);
        ASSERT_TRUE(GameStarted());
        EXPECT_TRUE(DemoModeOn());
        // Highest object id once the key has started the game. A match built again later would get
        // higher ids, which the check on the segmentmanager object below would notice.
        const uint32_t firstGameIds = GetObjectManager().GetLastId();

        // Long past the splash's and title's times: only the match is shown.
        for (int frame = pressAt + 1; frame <= pressAt + 500; ++frame) {
            // Checked after every frame, so a screen that appears only briefly is caught too. For
            // a press at frame 10 the loop covers frames 11 to 510, which includes 177 and 354,
            // when splash and title would normally come.
            RunTo(frame);
            for (const char* screen : {Logo, Splash, Title})
                ASSERT_EQ(FindScreen(screen), nullptr) << screen << " at frame " << frame;
        }
        EXPECT_FALSE(ScreenPixels::Shows(Title));
        EXPECT_FALSE(ScreenPixels::Shows(Splash));
        EXPECT_EQ(Graphics::ScreenProgram(), "wave");
        const GameObject* episode = GetObjectManager().FindObjectByName("segmentmanager");
        ASSERT_NE(episode, nullptr) << "the match runs";
        EXPECT_LE(episode->id, firstGameIds) << "the game that the key started, not a second one";
        // That line is printed when the title starts the game, so its absence shows that the key
        // did not go through the title.
        EXPECT_EQ(TakeOutput().find("Title Created"), std::string::npos);

        // "esc" opens the pause menu, as after the title.
        PushKey(SDLK_ESCAPE, true);
        RunTo(pressAt + 501);
        PushKey(SDLK_ESCAPE, false);
        EXPECT_TRUE(IsPaused());
        // Turned off again so that demonstration mode does not stay on after the test.
        SetDemoMode(false);
    }

    int frames_ = 0;
    bool shutDown_ = false;
};

// Each change is checked on both sides, at 73 and 74, 176 and 177, 353 and 354, so a shift by a
// single frame in either direction fails. The title comes 177 frames after the splash.
TEST_F(Screens, WithoutInputLogoThenSplashAtFrame177ThenTitleAt354)
{
    ASSERT_NE(LogoScreenObject(), nullptr);
    RunTo(73);
    EXPECT_TRUE(LogoLoadingInProgress());
    EXPECT_NE(LogoSpinner(), nullptr);
    RunTo(74);
    EXPECT_FALSE(LogoLoadingInProgress());
    EXPECT_EQ(LogoSpinner(), nullptr);
    EXPECT_EQ(LogoLoadingText(), nullptr);
    // The objects alone do not prove what is drawn, so the finished frame is compared with the
    // picture file as well.
    EXPECT_TRUE(ScreenPixels::Shows(Logo)) << ScreenPixels::Difference(Logo);

    RunTo(176);
    EXPECT_NE(FindScreen(Logo), nullptr);
    EXPECT_EQ(FindScreen(Splash), nullptr);
    RunTo(177);
    EXPECT_EQ(FindScreen(Logo), nullptr);
    GameObject* splash = FindScreen(Splash);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetComponent<Sprite>()->meshType, 3);
    EXPECT_TRUE(ScreenPixels::Shows(Splash)) << ScreenPixels::Difference(Splash);
    EXPECT_FALSE(ScreenPixels::Shows(Logo));

    RunTo(353);
    EXPECT_NE(FindScreen(Splash), nullptr);
    EXPECT_EQ(FindScreen(Title), nullptr);
    RunTo(354);
    EXPECT_EQ(FindScreen(Splash), nullptr);
    EXPECT_NE(FindScreen(Title), nullptr);
    EXPECT_TRUE(ScreenPixels::Shows(Title)) << ScreenPixels::Difference(Title);

    // The title waits.
    RunTo(400);
    EXPECT_NE(FindScreen(Title), nullptr);
    EXPECT_EQ(TakeOutput().find("Title Created"), std::string::npos);
}

TEST_F(Screens, HeldEnterSkipsToTheTitleOnceLoadingIsDoneAndTheTitleWaitsForARelease)
{
    // Held from before the first frame: loading must finish at frame 74 before the key has any
    // effect, and the title follows at 75 without a splash.
    PushKey(SDLK_RETURN, true);
    RunTo(74);
    EXPECT_NE(FindScreen(Logo), nullptr);
    RunTo(75);
    EXPECT_EQ(FindScreen(Logo), nullptr);
    EXPECT_NE(FindScreen(Title), nullptr);
    EXPECT_TRUE(ScreenPixels::Shows(Title)) << ScreenPixels::Difference(Title);

    // Another 125 frames with Enter still down. The press that skipped the logo must not start the
    // game as well.
    RunTo(200);
    EXPECT_NE(FindScreen(Title), nullptr);
    EXPECT_EQ(FindScreen(Splash), nullptr);
    for (int pad = 0; pad < MaxPlayers; ++pad)
        EXPECT_FALSE(TitleInputArmed(pad));

    PushKey(SDLK_RETURN, false);
    // A single frame without the key is enough, and it arms the title for every player, not just
    // one.
    RunTo(201);
    for (int pad = 0; pad < MaxPlayers; ++pad)
        EXPECT_TRUE(TitleInputArmed(pad));
    EXPECT_NE(FindScreen(Title), nullptr);

    // Cleared so that the check for GameStarted below can only pass if the title sets it.
    SetGameStarted(false);
    PushKey(SDLK_RETURN, true);
    RunTo(205);
    PushKey(SDLK_RETURN, false);
    EXPECT_EQ(FindScreen(Title), nullptr);
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
    EXPECT_TRUE(GameStarted());

    const std::string output = TakeOutput();
    const size_t first = output.find("Title Created\n");
    EXPECT_NE(first, std::string::npos) << output;
    // The search starts one character after the first match, so it finds only a second one. If the
    // first search failed, npos + 1 wraps to 0 and the whole text is searched.
    EXPECT_EQ(output.find("Title Created", first + 1), std::string::npos) << output;

    // "esc" now opens the pause menu.
    PushKey(SDLK_ESCAPE, true);
    RunTo(206);
    PushKey(SDLK_ESCAPE, false);
    EXPECT_NE(GetMenuManager().current, nullptr);
    EXPECT_TRUE(IsPaused());
}

// "p" restarts the game in demonstration mode at that frame; no start screen
// may follow it over the match.
TEST_F(Screens, DemonstrationKeyWhileLoadingLeavesNoScreenOverTheGame)
{
    // Frame 10 lies well inside loading, which ends at frame 74.
    PressDemonstrationKeyAndWatch(10);
}

TEST_F(Screens, DemonstrationKeyOnTheLoadedLogoLeavesNoScreenOverTheGame)
{
    // Frame 100 lies between the end of loading at 74 and the splash at 177.
    PressDemonstrationKeyAndWatch(100);
}

TEST_F(Screens, DemonstrationKeyDuringTheSplashLeavesNoScreenOverTheGame)
{
    // Frame 250 lies between the splash at 177 and the title at 354.
    PressDemonstrationKeyAndWatch(250);
}

TEST_F(Screens, DemonstrationKeyOnTheTitleStartsTheGameOnce)
{
    // At frame 380 the title has been up since 354 and is waiting for input.
    PressDemonstrationKeyAndWatch(380);
}

TEST_F(Screens, ClickSkipsOnlyAfterLoading)
{
    // The click at frame 10 comes during loading and must not be remembered: the logo is still
    // there at frame 79. The click at frame 80 then skips it within the same frame, and the right
    // button works too.
    RunTo(9);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    RunTo(10);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    RunTo(79);
    EXPECT_NE(FindScreen(Logo), nullptr);
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    RunTo(80);
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    EXPECT_EQ(FindScreen(Logo), nullptr);
    EXPECT_NE(FindScreen(Title), nullptr);
}

TEST_F(Screens, HeldEscSkipsTheLogoButIsNoTitleAccept)
{
    PushKey(SDLK_ESCAPE, true);
    RunTo(75);
    EXPECT_NE(FindScreen(Title), nullptr);
    RunTo(76);
    // Esc is still held, yet the title is already armed, whereas a held Enter keeps it unarmed.
    // Esc therefore does not count as an accept key, and it must not open a menu here either.
    for (int pad = 0; pad < MaxPlayers; ++pad)
        EXPECT_TRUE(TitleInputArmed(pad));
    EXPECT_EQ(GetMenuManager().current, nullptr);
    PushKey(SDLK_ESCAPE, false);
}

TEST_F(Screens, SplashSkipsOnAKey)
{
    // The splash came up at frame 177, so it is on screen here, and the key takes effect in the
    // very next frame.
    RunTo(180);
    ASSERT_NE(FindScreen(Splash), nullptr);
    PushKey(SDLK_SPACE, true);
    RunTo(181);
    PushKey(SDLK_SPACE, false);
    EXPECT_EQ(FindScreen(Splash), nullptr);
    EXPECT_NE(FindScreen(Title), nullptr);
    // The title is only shown at this point; the line is printed once it starts the game.
    EXPECT_EQ(TakeOutput().find("Title Created"), std::string::npos);
}

TEST_F(Screens, ClosingTheWindowDuringTheLogoWaitsForTheSoundLoader)
{
    // Frame 3 is long before loading ends at 74, so the window is closed while the sound loader
    // still has work to do.
    RunTo(3);
    PushQuit();
    RunTo(4);
    EXPECT_FALSE(System::IsRunning());
    // ShutDown joins the loader; after it every sound is there.
    ShutDown();
    shutDown_ = true;
    EXPECT_EQ(GetAudioState().descriptions.size(), SoundEventTable().size());
    System::SetRunning(true);
}

TEST_F(Screens, EscIsBoundOncePerRunHoweverManyTitlesFinish)
{
    RunTo(75);
    const KeyBinding* before = Input::FindKeyDownBinding(SDLK_ESCAPE);
    // There may be no binding for Esc yet, which counts as zero callbacks.
    const size_t boundBefore = before != nullptr ? before->callbacks.size() : 0;
    for (int i = 0; i < 3; ++i) {
        CreateTitleScreen();
        // Ends the title without a key press. No frame runs inside this loop, so the dead objects
        // are destroyed by hand before the next title is created.
        GetObjectManager().KillEveryObject();
        GetObjectManager().DestroyDeadObjects();
    }
    const KeyBinding* after = Input::FindKeyDownBinding(SDLK_ESCAPE);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->callbacks.size(), boundBefore + 1);
    // Together with the line above this also requires that nothing was bound before: 0 + 1 = 1.
    // Three finished titles that each bound the key would give 3, and one Esc press would then run
    // the callback three times.
    EXPECT_EQ(after->callbacks.size(), 1u);
}

}  // namespace
