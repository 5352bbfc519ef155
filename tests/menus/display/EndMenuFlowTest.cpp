// From the title into a match, the match ended with the developer keys, the
// win screen's end menu, and restarts from it and from the pause menu in the
// real frame.
#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/players/CharacterController.h"
#include "menus/MenuSystem.h"
#include "menus/WinScreenLogic.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "support/FreshRun.h"
#include "support/ScriptedEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

namespace {

using namespace ScriptedEvents;

// Presses all keys for one frame and releases them for the next. When it returns the keys are up,
// so holding the same key again is a new press.
void Hold(std::initializer_list<int32_t> keys)
{
    for (int32_t key : keys)
        PushKey(key, true);
    RunFrame();
    for (int32_t key : keys)
        PushKey(key, false);
    RunFrame();
}

// Returns the first living object's script, or null. Dead objects are passed over because they can
// still be in the list.
WinScreenLogic* FindWinScreen()
{
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (WinScreenLogic* script = object->alive ? object->GetScript<WinScreenLogic>() : nullptr)
            return script;
    }
    return nullptr;
}

// Every test gets its own start-up and its own running match, with stdout captured from before
// StartUp until after ShutDown.
class EndMenuFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestObjects::ForgetEarlierRuns();
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
        PushKey(SDLK_RETURN, true);
        // Enter stays down past the end of loading, which skips the logo. The title does not
        // accept a key that is still held, so it is released for a frame before the second press
        // starts the match.
        for (int i = 0; i < 76; ++i)
            RunFrame();
        PushKey(SDLK_RETURN, false);
        RunFrame();
        Hold({SDLK_RETURN});
        ASSERT_TRUE(GameStarted());
    }

    void TearDown() override
    {
        // Shut down before the output is read, so that messages printed on the way out are
        // searched too.
        ShutDown();
        const std::string output = testing::internal::GetCapturedStdout();
        for (const char* bad : {"CAN'T FIND YO LEVEL", "Error Loading Texture", " could not be found.",
                                "Could not add script", "FMOD error!"})
            EXPECT_EQ(output.find(bad), std::string::npos) << bad << "\n" << output;
    }

    // Ends the match with the developer keys and runs to the win screen's last state.
    WinScreenLogic* EndMatch()
    {
        // The modifiers go down a frame before E and come up only after it, so E is seen with both
        // held.
        PushKey(SDLK_RALT, true);
        PushKey(SDLK_RSHIFT, true);
        RunFrame();
        Hold({SDLK_e});
        PushKey(SDLK_RALT, false);
        PushKey(SDLK_RSHIFT, false);
        RunFrame();
        WinScreenLogic* screen = FindWinScreen();
        EXPECT_NE(screen, nullptr);
        // The null check comes first because the condition reads state. The limit of 600 frames
        // turns a stuck win screen into a failed test instead of an endless loop.
        for (int i = 0; screen != nullptr && screen->state < 4 && i < 600; ++i)
            RunFrame();
        return screen;
    }
};

TEST_F(EndMenuFlow, EndMenuRestartsANewMatch)
{
    WinScreenLogic* screen = EndMatch();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->state, 4);
    EXPECT_FALSE(GameStarted());
    EXPECT_EQ(PlayerObject(0), nullptr);

    // The first Enter opens the end menu, which pauses. The second picks the button it starts on,
    // which restarts the match and removes the win screen.
    Hold({SDLK_RETURN});
    ASSERT_NE(GetMenuManager().current, nullptr);
    EXPECT_TRUE(IsPaused());
    Hold({SDLK_RETURN});
    EXPECT_EQ(GetMenuManager().current, nullptr);
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(GameStarted());
    EXPECT_EQ(FindWinScreen(), nullptr);
    EXPECT_NE(PlayerObject(0), nullptr);
}

TEST_F(EndMenuFlow, RestartFromThePauseMenuOverTheWinScreenLeavesTheNewMatchRunning)
{
    ASSERT_NE(EndMatch(), nullptr);
    // Esc with the end menu closed opens the pause menu; Restart, Confirm.
    Hold({SDLK_ESCAPE});
    ASSERT_NE(GetMenuManager().current, nullptr);
    Hold({SDLK_DOWN});
    Hold({SDLK_RETURN});
    // The confirm menu starts on Cancel, so without this step Enter would only back out of the
    // restart.
    Hold({SDLK_RIGHT});
    // The Enter that confirms also reaches the dying win screen's update.
    Hold({SDLK_RETURN});
    EXPECT_EQ(GetMenuManager().current, nullptr);
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(GameStarted());
    // Gives a late reaction of the old win screen time to show, such as a menu opening over the
    // new match.
    for (int i = 0; i < 10; ++i)
        RunFrame();
    EXPECT_EQ(GetMenuManager().current, nullptr);
    EXPECT_NE(PlayerObject(0), nullptr);
}

TEST_F(EndMenuFlow, QuitFromTheEndMenuEndsTheLoop)
{
    ASSERT_NE(EndMatch(), nullptr);
    Hold({SDLK_SPACE});
    // Moves off the button the menu starts on, which would restart the match instead of quitting.
    Hold({SDLK_RIGHT});
    Hold({SDLK_RETURN});
    EXPECT_FALSE(System::IsRunning());
    // Quitting cleared the running flag, so it is set again for whatever runs after this test in
    // the same process.
    System::SetRunning(true);
}

}  // namespace
