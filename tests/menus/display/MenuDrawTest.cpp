// Menus as a player sees them in the real frame: the highlighted button is
// drawn green, the highlight moves with the keys, the options toggle the
// window mode, and losing the focus pauses and hides the text.
#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "menus/MenuSystem.h"
#include "menus/Menus.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "support/FreshRun.h"
#include "support/GlTestContext.h"
#include "support/ScriptedEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <string>

namespace {

using namespace ScriptedEvents;

// Share of the pixels inside a world box (centre, half extents, depth) that
// are green and not much else: a highlighted button.
double GreenShare(float x, float y, float halfWidth, float halfHeight, float z)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    // Perspective scale for a 1280 x 720 frame with the eye at depth 19 and a half angle of 30
    // degrees (0.5235988 radians). At z 2.5 half the visible height is 16.5 * 0.577 = 9.53 units,
    // which gives about 37.8 pixels per unit. A nearer box at z 3.5 gets about 40.2. z must stay
    // below 19.
    const float pixelsPerUnit = 360.0f / ((19.0f - z) * std::tan(0.5235988f));
    int green = 0;
    int total = 0;
    // Samples 9 x 5 = 45 points. The factor 0.8 keeps them off the border: with a half width of 2
    // they reach 1.6 units to either side of the centre.
    for (int i = -4; i <= 4; ++i) {
        for (int j = -2; j <= 2; ++j) {
            const float wx = x + halfWidth * 0.8f * static_cast<float>(i) / 4.0f;
            const float wy = y + halfHeight * 0.8f * static_cast<float>(j) / 2.0f;
            const int px = static_cast<int>(640.0f + wx * pixelsPerUnit);
            // World y points up while rows count from the top, hence the minus: y 6 at z 2.5 lands
            // near row 133.
            const int py = static_cast<int>(360.0f - wy * pixelsPerUnit);
            const GlTest::Pixel p = GlTest::ReadPixel(px, py, 720);
            // Green has to be more than twice red and blue. With g at 100, both others must be
            // below 50, so white and grey do not count however bright they are.
            green += (p.g > 60 && p.r < p.g / 2 && p.b < p.g / 2) ? 1 : 0;
            ++total;
        }
    }
    return static_cast<double>(green) / total;
}

// One frame sees the key go down and the next sees it come up, so repeated calls are separate
// presses and each moves a menu by one step.
void Hold(int32_t key)
{
    PushKey(key, true);
    RunFrame();
    PushKey(key, false);
    RunFrame();
}

// Starts each test inside a running match with no key held. The output is collected in output_,
// because a test may need to read it before the end.
class MenuDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestObjects::ForgetEarlierRuns();
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
        // Skip the logo to the title, then start.
        PushKey(SDLK_RETURN, true);
        for (int i = 0; i < 76; ++i)
            RunFrame();
        // The title needs to see the key released before it accepts a press, so this frame cannot
        // be merged with the next Hold.
        PushKey(SDLK_RETURN, false);
        RunFrame();
        Hold(SDLK_RETURN);
    }

    void TearDown() override
    {
        // A test that stopped at a failed assertion can leave a menu open.
        CloseAllMenus();
        ShutDown();
        output_ += testing::internal::GetCapturedStdout();
    }

    // Reading the captured text also ends the capture, so it is started again at once; TearDown
    // reads it once more and needs it active. The text is appended, so earlier output is kept.
    std::string TakeOutput()
    {
        output_ += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return output_;
    }

    std::string output_;
};

TEST_F(MenuDraw, HighlightIsDrawnGreenAndFollowsTheKeys)
{
    Hold(SDLK_ESCAPE);
    ASSERT_NE(GetMenuManager().current, nullptr);
    // Resume at y 6, Restart at y 4, both at z 2.5, 4 x 2.
    EXPECT_GT(GreenShare(0, 6, 2, 1, 2.5f), 0.5);
    // With 45 samples, a share above 0.5 means at least 23 green points and one below 0.05 at most
    // 2 (2 / 45 = 0.044). Both buttons are checked, so a highlight that is drawn twice or does not
    // move fails.
    EXPECT_LT(GreenShare(0, 4, 2, 1, 2.5f), 0.05);
    Hold(SDLK_DOWN);
    EXPECT_LT(GreenShare(0, 6, 2, 1, 2.5f), 0.05);
    EXPECT_GT(GreenShare(0, 4, 2, 1, 2.5f), 0.5);

    // The confirm menu over it starts on Cancel (x 2.5, z 3.5).
    Hold(SDLK_RETURN);
    EXPECT_GT(GreenShare(2.5f, 0, 2, 1, 3.5f), 0.5);
    EXPECT_LT(GreenShare(-2.5f, 0, 2, 1, 3.5f), 0.05);
    // One Esc for each open menu: first the confirm menu, then the pause menu under it.
    Hold(SDLK_ESCAPE);
    Hold(SDLK_ESCAPE);
    EXPECT_EQ(GetMenuManager().current, nullptr);
    EXPECT_FALSE(IsPaused());
    EXPECT_LT(GreenShare(0, 4, 2, 1, 2.5f), 0.05);
}

TEST_F(MenuDraw, FullScreenToggleSwitchesTheWindow)
{
    Hold(SDLK_ESCAPE);
    // Three steps down reach the fourth button of the pause menu, which opens the options. Two
    // more steps there reach index 2, counted from 0.
    for (int i = 0; i < 3; ++i)
        Hold(SDLK_DOWN);
    Hold(SDLK_RETURN);
    Hold(SDLK_DOWN);
    Hold(SDLK_DOWN);
    // Guards the key sequence above: if the menu order changes, the test stops here instead of
    // switching some other button.
    ASSERT_EQ(GetMenuManager().current->selected, 2u);
    // The same object is read after each press, because the toggle changes the picture on its
    // button. The picture names the mode that is now active.
    const GameObject* toggle = GetMenuManager().current->buttons[2]->object.Get();
    EXPECT_EQ(toggle->GetComponent<Sprite>()->texturePath, "Fullscreen.png");
    Hold(SDLK_RETURN);
    EXPECT_FALSE(FullscreenSetting());
    EXPECT_FALSE(System::IsFullscreen());
    // SDL's desktop full-screen flag includes the plain full-screen bit, so a zero result rules
    // out both kinds.
    EXPECT_EQ(SDL_GetWindowFlags(System::Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(toggle->GetComponent<Sprite>()->texturePath, "Windowed.png");
    Hold(SDLK_RETURN);
    EXPECT_TRUE(FullscreenSetting());
    EXPECT_NE(SDL_GetWindowFlags(System::Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(toggle->GetComponent<Sprite>()->texturePath, "Fullscreen.png");
}

TEST_F(MenuDraw, FocusLossPausesAndHidesTextAndAMenuKeepsThePause)
{
    // A white text box in the middle of the scene.
    ObjectManager& objects = GetObjectManager();
    GameObject* label = objects.GetObject(objects.CreateObject());
    label->GetComponent<Transform>()->SetPosition(Vec3(0, 0, 0));
    label->GetComponent<Transform>()->SetGraphicsScale(Vec3(0.05f, 0.05f, 0));
    SpriteText* text = label->AddComponent(new SpriteText());
    text->SetText("IIIIIIII");
    text->r = text->g = text->b = 1.0f;
    RunFrame();
    RunFrame();
    // Counts bright points on a grid of 41 x 16 around the frame's centre, where the label stands.
    // All three channels must exceed 200, so only nearly white pixels count.
    auto brightPixels = [] {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
        int bright = 0;
        for (int x = 560; x <= 720; x += 4) {
            for (int y = 330; y <= 390; y += 4) {
                const GlTest::Pixel p = GlTest::ReadPixel(x, y, 720);
                bright += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
            }
        }
        return bright;
    };
    ASSERT_GT(brightPixels(), 5);

    // Read before the event is pushed, so the comparison also covers the frame that handles the
    // focus loss.
    const float clock = GameClock();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, SDL_GetWindowID(System::Window()));
    RunFrame();
    RunFrame();
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(brightPixels(), 0);
    EXPECT_FLOAT_EQ(GameClock(), clock);

    // Menus still take input while the focus is away.
    Hold(SDLK_ESCAPE);
    EXPECT_NE(GetMenuManager().current, nullptr);
    // The focus is back, but the open menu holds a pause of its own. The game runs again only when
    // the menu is closed as well.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(System::Window()));
    RunFrame();
    EXPECT_TRUE(IsPaused());
    Hold(SDLK_ESCAPE);
    EXPECT_FALSE(IsPaused());
    RunFrame();
    EXPECT_GT(brightPixels(), 5);
    const std::string output = TakeOutput();
    EXPECT_NE(output.find("Focus Lost"), std::string::npos);
}

}  // namespace
