// Clickable objects in the real frame loop: hover growth while the mouse is
// over them, clicks, and a click noticed while paused.
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/Mouse.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "menus/Clickable.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "support/FreshRun.h"
#include "support/ScriptedEvents.h"

#include <SDL.h>

namespace {

using namespace ScriptedEvents;

// Kept at file scope because CountClick is a plain function that receives only the argument. SetUp
// sets both back to zero, so each test counts from 0.
int Clicks = 0;
uint32_t Argument = 0;
void CountClick(uint32_t argument)
{
    ++Clicks;
    Argument = argument;
}

// The program is started once for the whole suite, so pause reasons, counters and the button are
// handled per test: SetUp makes a fresh button and TearDown kills it.
struct ClickableFrames : ::testing::Test {
    static void SetUpTestSuite()
    {
        TestObjects::ForgetEarlierRuns();
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
    }
    static void TearDownTestSuite() { ShutDown(); }

    void SetUp() override
    {
        RunFrame();
        ClearPauseReasons();
        Clicks = 0;
        Argument = 0;
        const int x = System::GetWindowWidth() / 2;
        const int y = System::GetWindowHeight() / 2;
        // The mouse is moved to the window's centre first, so that MouseWorldPosition gives the
        // point where Over() later brings the mouse back. The button is created exactly there.
        PushMouseMotion(x, y);
        RunFrame();
        ObjectManager& manager = GetObjectManager();
        button = manager.GetObject(manager.CreateObject());
        button->GetComponent<Transform>()->position = Vec3(MouseWorldPosition().x, MouseWorldPosition().y, 0.0f);
        button->AddComponent(VornPhysics::MakeSphereCollider(0.5f, 1.0f));
        clickable = new Clickable();
        clickable->callback = CountClick;
        clickable->argument = 9;
        button->AddComponent(new ScriptBox())->AddScript(clickable);
        // Away from the button: the mouse object follows a frame late, and the
        // scale drops at the first update after a frame without a pair.
        PushMouseMotion(x / 4, y / 4);
        for (int frame = 0; frame < 4; ++frame)
            RunFrame();
    }
    void TearDown() override
    {
        // The pause goes first, so that the frame below runs unpaused even if a test stopped
        // halfway.
        ClearPauseReasons();
        button->alive = false;
        RunFrame();
    }

    // Runs two frames because the mouse object follows one frame late.
    void Over()
    {
        PushMouseMotion(System::GetWindowWidth() / 2, System::GetWindowHeight() / 2);
        RunFrame();
        RunFrame();
    }
    float Scale() const { return button->GetComponent<Transform>()->graphicsScale.x; }

    GameObject* button = nullptr;
    Clickable* clickable = nullptr;
};

TEST_F(ClickableFrames, GrowsUnderTheMouseAndClicks)
{
    EXPECT_EQ(Scale(), 1.0f);
    Over();
    // The growth must be set, not multiplied up: a second factor of 1.2 would give 1.44 in the
    // next frame.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        EXPECT_FLOAT_EQ(Scale(), 1.2f) << frame;
    }
    PushMouseButton(SDL_BUTTON_LEFT, true);
    RunFrame();
    // A second frame with the button still held must not count as another click.
    RunFrame();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Argument, 9u);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    RunFrame();

    // Neither the release nor leaving the button may call the callback again, so Clicks stays at
    // 1.
    PushMouseMotion(10, 10);
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ClickableFrames, ClickWhilePausedRunsAfterThePause)
{
    Over();
    PushPause("PauseMenu");
    PushMouseButton(SDL_BUTTON_LEFT, true);
    RunFrame();
    RunFrame();
    // During the pause the click is only remembered in the flag. The mouse button is released
    // before the pause ends, so the later callback has to come from this stored click.
    EXPECT_TRUE(clickable->clicked);
    EXPECT_EQ(Clicks, 0);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    RunFrame();
    PopPause("PauseMenu");
    RunFrame();
    EXPECT_EQ(Clicks, 1);
}

}  // namespace
