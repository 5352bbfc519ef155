// The menu stack: opening and closing, depth and the pause reason, the
// highlight, moving and activating by keys and pads.
#include "MenuTestHelpers.h"

#include "core/Gamepad.h"
#include "core/System.h"
#include "gameplay/match/Arena.h"

#include <algorithm>
#include <vector>

namespace {

using namespace MenuTest;

using MenuStack = Fixture;

// Nothing open means depth 1.0. The tests see each of the pause, confirm and options menus add
// 1.0, and buttons stand half a unit in front of their menu's depth: 2.0 gives 2.5 here, 3.0 gives
// 3.5 for a menu on top.
TEST_F(MenuStack, PauseMenuOpensInFrontWithItsFirstButtonHighlighted)
{
    // A baseline: voices do not run out during a test, so a later count minus this one is the
    // number of sounds started in between.
    const int voices = Voices();
    OpenPauseMenu();

    Menu* menu = Current();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 2.0f);
    EXPECT_EQ(GetPauseReasons(), std::vector<std::string>{"PauseMenu"});
    // The single new voice comes from highlighting the first button; opening adds no sound of its
    // own.
    EXPECT_EQ(Voices(), voices + 1);

    const Transform* background = ObjectOf(menu->background)->GetComponent<Transform>();
    EXPECT_FLOAT_EQ(background->position.z, 1.0f);
    EXPECT_FLOAT_EQ(background->graphicsScale.x, 12.0f);
    EXPECT_FLOAT_EQ(background->graphicsScale.y, 16.0f);

    ASSERT_EQ(menu->buttons.size(), 6u);
    EXPECT_EQ(menu->selected, 0u);
    const char* images[] = {"Resume.png",        "Restart.png",       "HowToPlay.png",
                            "OptionsButton.png", "CreditsButton.png", "QuitGame.png"};
    for (size_t i = 0; i < menu->buttons.size(); ++i) {
        const MenuButton* button = menu->buttons[i];
        const Sprite* sprite = SpriteOf(button->object);
        EXPECT_EQ(sprite->texturePath, images[i]);
        EXPECT_FLOAT_EQ(PositionOf(button->object).z, 2.5f);
        EXPECT_FLOAT_EQ(ObjectOf(button->object)->GetComponent<Transform>()->graphicsScale.x, 4.0f);
        // The highlight shows in three places that must agree: the button's flag, the sprite's
        // shader, and a pure green tint (0, 1, 0) in place of white (1, 1, 1).
        const bool first = i == 0;
        EXPECT_EQ(button->highlighted, first);
        EXPECT_EQ(sprite->shaderName, first ? "fisheye" : "default");
        EXPECT_FLOAT_EQ(sprite->r, first ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(sprite->g, 1.0f);
        EXPECT_FLOAT_EQ(sprite->b, first ? 0.0f : 1.0f);
    }
}

// Down moves to Restart (index 1) and Return opens the confirm menu above the pause menu. The
// pause reason stays a single entry, since the second menu does not push another one.
TEST_F(MenuStack, ConfirmSitsOneLayerUpAndStartsOnCancel)
{
    OpenPauseMenu();
    Press({SDLK_DOWN});
    const int voices = Voices();
    Press({SDLK_RETURN});

    Menu* confirm = Current();
    ASSERT_EQ(confirm->buttons.size(), 2u);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 3.0f);
    EXPECT_FLOAT_EQ(PositionOf(confirm->background).z, 3.0f);
    EXPECT_FLOAT_EQ(PositionOf(confirm->buttons[0]->object).z, 3.5f);
    EXPECT_EQ(SelectedImage(), "Cancel.png");
    EXPECT_FLOAT_EQ(PositionOf(confirm->buttons[0]->object).x, 2.5f);
    EXPECT_EQ(GetPauseReasons(), std::vector<std::string>{"PauseMenu"});
    // The highlight of the new menu (24) and the activation (8).
    EXPECT_EQ(Voices(), voices + 2);

    // Cancel: back on the pause menu with Restart still selected.
    Press({SDLK_RETURN});
    // The pause menu was kept, not rebuilt: a new one would start at index 0, as the first test
    // shows.
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->buttons.size(), 6u);
    EXPECT_EQ(Current()->selected, 1u);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 2.0f);
}

// Six buttons, so going back from 0 gives 5 and going on from 5 gives 0. The button that was left
// must also lose its flag and its shader, not just the selection.
TEST_F(MenuStack, SelectionWrapsBothWays)
{
    OpenPauseMenu();
    Press({SDLK_UP});
    EXPECT_EQ(Current()->selected, 5u);
    EXPECT_EQ(SelectedImage(), "QuitGame.png");
    Press({SDLK_s});
    EXPECT_EQ(Current()->selected, 0u);
    EXPECT_TRUE(Current()->buttons[0]->highlighted);
    EXPECT_FALSE(Current()->buttons[5]->highlighted);
    EXPECT_EQ(SpriteOf(Current()->buttons[5]->object)->shaderName, "default");
}

// With one button, the old and the new selection are the same object. The button must end up lit,
// so taking the highlight off after putting it on would fail here; the move still plays its sound.
TEST_F(MenuStack, SingleButtonMoveRehighlightsWithASound)
{
    OpenPauseMenu();
    OpenInfoMenu("creditslevel");
    ASSERT_EQ(Current()->buttons.size(), 1u);
    const int voices = Voices();
    Press({SDLK_d});
    EXPECT_EQ(Current()->selected, 0u);
    EXPECT_TRUE(Current()->buttons[0]->highlighted);
    EXPECT_EQ(Voices(), voices + 1);
}

TEST_F(MenuStack, KeysOfOneDirectionMoveOnce)
{
    struct Case {
        // The arrays behind these lists live as long as the cases table, so the loop can read them
        // after the table is built.
        std::initializer_list<int32_t> keys;
        uint32_t selected;
    };
    const Case cases[] = {
        {{SDLK_w, SDLK_LEFT}, 5u},
        {{SDLK_a, SDLK_UP, SDLK_w}, 5u},
        {{SDLK_s, SDLK_d, SDLK_DOWN, SDLK_RIGHT}, 1u},
        {{SDLK_SPACE}, 0u},  // Resume: closes the menu
    };
    // Each case starts from a fresh pause menu at index 0, so 5 means one step back with
    // wrap-around and 1 means one step on. Two steps would give 4 or 2.
    for (const Case& c : cases) {
        Reset();
        OpenPauseMenu();
        Press(c.keys);
        // The one-key case is Space. It activates Resume, so there is no current menu left to read
        // a selection from and the 0 in its row is not used.
        if (c.keys.size() == 1) {
            EXPECT_EQ(Current(), nullptr);
            continue;
        }
        EXPECT_EQ(Current()->selected, c.selected);
    }
}

// Both directions are served in the same frame, one step each, so the order does not matter: 0, 5,
// 0 or 0, 1, 0. The two extra voices prove that both moves happened and did not cancel out
// beforehand.
TEST_F(MenuStack, OppositeKeysInOneFrameMoveBackAndForth)
{
    OpenPauseMenu();
    const int voices = Voices();
    Press({SDLK_w, SDLK_s});
    EXPECT_EQ(Current()->selected, 0u);
    EXPECT_EQ(Voices(), voices + 2);
}

TEST_F(MenuStack, EscClosesOnlyTheTopMenu)
{
    OpenPauseMenu();
    // Three steps down reach index 3, the options button, and Return then opens the four-button
    // menu.
    Press({SDLK_DOWN});
    Press({SDLK_DOWN});
    Press({SDLK_DOWN});
    Press({SDLK_RETURN});
    ASSERT_EQ(Current()->buttons.size(), 4u);  // options
    TogglePauseMenu();
    ASSERT_NE(Current(), nullptr);
    // One toggle with two menus open removes just the upper one; the pause menu returns with its
    // old selection, and the game stays paused until that one closes too.
    EXPECT_EQ(Current()->selected, 3u);
    EXPECT_TRUE(IsPaused());
    TogglePauseMenu();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 1.0f);
    EXPECT_TRUE(GetPauseReasons().empty());
}

TEST_F(MenuStack, ClosedMenusLeaveNoObjectsBehind)
{
    OpenPauseMenu();
    OpenOptionsMenu();
    // Without this check the final count of zero would also hold if the menus had never made an
    // object.
    ASSERT_GT(GetObjectManager().ObjectCount(), 0u);
    CloseAllMenus();
    // Closing marks the objects dead; they leave the list at this sweep, so the count is read
    // after it.
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(GetObjectManager().ObjectCount(), 0u);
    EXPECT_TRUE(GetPauseReasons().empty());
}

TEST_F(MenuStack, QuitThroughConfirmEndsTheLoopWithTheMenusOpen)
{
    OpenPauseMenu();
    // Up wraps from Resume to QuitGame, Return opens confirm on Cancel, and Right moves to
    // Confirm.
    Press({SDLK_UP});
    Press({SDLK_RETURN});
    Press({SDLK_RIGHT});
    EXPECT_EQ(SelectedImage(), "Confirm.png");
    Press({SDLK_RETURN});
    EXPECT_FALSE(System::IsRunning());
    EXPECT_NE(Current(), nullptr);
    // The running flag belongs to the whole process, so it is put back for the tests that follow.
    // The checks above do not stop the test, so this line is reached even when one fails.
    System::SetRunning(true);
}

// CloseAllMenus on an empty stack leaves the depth at 1.0. PopMenu still takes its step with
// nothing open: the depth goes from 1.0 to 0.0 and one of the two equal pause reasons is removed,
// leaving the other.
TEST_F(MenuStack, ClosingWithNothingOpen)
{
    CloseAllMenus();
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 1.0f);

    PushPause("PauseMenu");
    PushPause("PauseMenu");
    PopMenu();
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 0.0f);
    EXPECT_EQ(GetPauseReasons(), std::vector<std::string>{"PauseMenu"});
}

TEST_F(MenuStack, MenuWithoutBackgroundWorksAndCloses)
{
    testing::internal::CaptureStdout();
    OpenPauseMenu();
    OpenInfoMenu("no such panel");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("CAN'T FIND YO LEVEL, YA DON GOOFED!"), std::string::npos);
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->background.IsSet());
    // Copied while the menu is open, because after Return the current menu is the pause menu and
    // this button can no longer be reached through it.
    const ObjectRef cancel = Current()->buttons[0]->object;
    Press({SDLK_RETURN});
    EXPECT_EQ(Current()->buttons.size(), 6u);
    // The closed button's object is dead but not yet swept, so the reference still resolves and
    // its flag can be read.
    EXPECT_FALSE(ObjectOf(cancel)->alive);
}

// Closing must not depend on the background: its object is destroyed first, and PopMenu still has
// to mark the buttons dead.
TEST_F(MenuStack, GoneBackgroundStillTakesTheButtonsAway)
{
    OpenPauseMenu();
    Menu* menu = Current();
    const ObjectRef resume = menu->buttons[0]->object;
    ObjectOf(menu->background)->alive = false;
    GetObjectManager().DestroyDeadObjects();
    PopMenu();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(ObjectOf(resume)->alive);
}

TEST_F(MenuStack, ButtonWithoutPictureHighlightsWithoutOne)
{
    OpenPauseMenu();
    const int voices = Voices();
    // Its object lost its Sprite (the editor can do that), another has no object at all.
    ObjectOf(Current()->buttons[1]->object)->RemoveComponent(ComponentType::Sprite);
    // Marked dead and swept, so button 2 keeps a reference to an object that is gone. Moving from
    // 0 through 1 to 2 covers both kinds of damage, and each step must still set the flag and play
    // its sound.
    ObjectOf(Current()->buttons[2]->object)->alive = false;
    GetObjectManager().DestroyDeadObjects();
    Press({SDLK_DOWN});
    Press({SDLK_DOWN});
    EXPECT_EQ(Current()->selected, 2u);
    EXPECT_TRUE(Current()->buttons[2]->highlighted);
    EXPECT_EQ(Voices(), voices + 2);

    MenuButton bare(Vec3(0, 0, 0), nullptr, 0, nullptr, nullptr, false);
    EXPECT_EQ(SpriteOf(bare.object), nullptr);
    bare.Highlight();
    EXPECT_TRUE(bare.highlighted);
}

// Pads, from plain values.
MenuPadInput Stick(float lx, float ly, float rx = 0.0f, float ry = 0.0f)
{
    MenuPadInput in;
    in.leftX = lx;
    in.leftY = ly;
    in.rightX = rx;
    in.rightY = ry;
    return in;
}

TEST_F(MenuStack, StickMovesOncePerPush)
{
    OpenPauseMenu();
    struct Step {
        MenuPadInput in;
        uint32_t selected;
    };
    // The steps build on each other. A move needs a value beyond 0.5, not equal to it; right and
    // down go on, left and up go back. The selection runs 0, 1, 2, 1, 2, 1, with returns inside
    // the bound between the pushes.
    const Step steps[] = {
        {Stick(0.6f, 0.0f), 1u},              // push: one move
        {Stick(0.6f, 0.0f), 1u},              // held: none
        {Stick(0.5f, -0.5f), 1u},             // exactly the bound: no move, re-arms
        {Stick(0.0f, -0.51f), 2u},            // down is next
        {Stick(0.0f, 0.0f), 2u},              // back
        {Stick(0.0f, 0.0f, 0.0f, 0.7f), 1u},  // right stick up: previous
        {Stick(0.0f, 0.0f), 1u},
        {Stick(0.6f, 0.0f, -0.6f, 0.0f), 2u},  // next is tested first
        {Stick(0.0f, 0.0f), 2u},
        {Stick(-0.6f, 0.0f), 1u},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        UpdatePadMenuInput(0, steps[i].in);
        EXPECT_EQ(Current()->selected, steps[i].selected) << "step " << i;
    }
}

TEST_F(MenuStack, GamepadAxesAndButtonsDriveTheFrameStep)
{
    Gamepad& pad = Gamepads()[1];
    pad.simulated = true;
    OpenPauseMenu();
    struct Step {
        int32_t rawX;
        bool dpadUp;
        uint32_t selected;
    };
    // 17384 maps just past 0.5, 17383 just inside it.
    const Step steps[] = {
        {17384, false, 1u}, {17384, false, 1u}, {17383, false, 1u}, {17384, false, 2u},
        {0, true, 1u},      {0, true, 1u},      {0, false, 1u},     {0, true, 0u},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        pad.axes[Gamepad::LeftX] = steps[i].rawX;
        // The old state must be copied before the new one is written. A d-pad held for two steps
        // then counts as pressed once: the selection goes from 2 to 1, stays there, and reaches 0
        // after a release.
        std::copy(std::begin(pad.buttons), std::end(pad.buttons), std::begin(pad.previousButtons));
        pad.buttons[Gamepad::DpadUp] = steps[i].dpadUp;
        UpdateMenuInput();
        EXPECT_EQ(Current()->selected, steps[i].selected) << "step " << i;
    }
    // The pad array is shared by all tests, so a pad left simulated or with a button down would
    // feed input into later ones.
    pad.simulated = false;
    pad.axes[Gamepad::LeftX] = 0;
    pad.buttons[Gamepad::DpadUp] = false;
    pad.previousButtons[Gamepad::DpadUp] = false;
}

// Pad 0 moves 0 to 1 and pad 1 moves 1 to 2 although pad 0 is still pushed. Pad 0's second call is
// then a held stick and does nothing.
TEST_F(MenuStack, LatchIsPerPad)
{
    OpenPauseMenu();
    UpdatePadMenuInput(0, Stick(0.9f, 0.0f));
    UpdatePadMenuInput(1, Stick(0.9f, 0.0f));
    EXPECT_EQ(Current()->selected, 2u);
    UpdatePadMenuInput(0, Stick(0.9f, 0.0f));
    EXPECT_EQ(Current()->selected, 2u);
}

TEST_F(MenuStack, DpadAndA)
{
    OpenPauseMenu();
    MenuPadInput upAndLeft;
    upAndLeft.upPressed = true;
    upAndLeft.leftPressed = true;
    UpdatePadMenuInput(2, upAndLeft);
    EXPECT_EQ(Current()->selected, 5u);

    // Down and up are both served: 5 wraps to 0, then back to 5. Up with left above was one
    // direction and gave one step.
    MenuPadInput downAndUp;
    downAndUp.downPressed = true;
    downAndUp.upPressed = true;
    UpdatePadMenuInput(2, downAndUp);
    EXPECT_EQ(Current()->selected, 5u);

    MenuPadInput right;
    right.rightPressed = true;
    UpdatePadMenuInput(3, right);
    // The d-pad fields mean a fresh press and have no latch, so the same input twice moves twice:
    // 5 to 0 to 1.
    UpdatePadMenuInput(3, right);
    EXPECT_EQ(Current()->selected, 1u);

    // A on Restart opens the confirm menu.
    MenuPadInput a;
    a.aPressed = true;
    UpdatePadMenuInput(3, a);
    EXPECT_EQ(Current()->buttons.size(), 2u);
}

// Start is ignored unless a game has started. It toggles like Esc, without a latch between pads,
// so the flag has to be set before the first opening and cleared again at the end.
TEST_F(MenuStack, StartOpensAndClosesOnlyWhileAGameRuns)
{
    MenuPadInput start;
    start.startPressed = true;

    SetGameStarted(false);
    UpdatePadMenuInput(0, start);
    EXPECT_EQ(Current(), nullptr);

    SetGameStarted(true);
    UpdatePadMenuInput(0, start);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->buttons.size(), 6u);
    // Two pads in one frame: opened, then closed again.
    UpdatePadMenuInput(1, start);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 1.0f);
    EXPECT_TRUE(GetPauseReasons().empty());
    SetGameStarted(false);
}

}  // namespace
