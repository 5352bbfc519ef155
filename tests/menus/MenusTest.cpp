// The menus: restart and quit through confirm, the options toggles with their
// pictures and settings, and menus whose building goes wrong.
#include "MenuTestHelpers.h"

#include "core/System.h"
#include "gameplay/match/Arena.h"
#include "menus/ToggleButtonScript.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"

#include <string>

namespace {

using namespace MenuTest;

// If GetMuted writes nothing, the result stays false and the bus reads as not muted.
bool BusMuted(const char* name)
{
    bool muted = false;
    GetAudioState().buses.at(name).GetMuted(&muted);
    return muted;
}

// Each test starts with both settings and both buses unmuted and the options menu open above the
// pause menu. The settings are reset before the menus open, because a toggle takes its picture
// from the setting when its menu is built.
class Options : public Fixture {
protected:
    void SetUp() override
    {
        // Has to come first: it closes all menus and restarts the sound system, which would undo
        // the bus states and the menus set up below.
        Fixture::SetUp();
        ResetMenuSettings();
        SetBusMuted("Music", false);
        SetBusMuted("SFX", false);
        OpenPauseMenu();
        OpenOptionsMenu();
    }

    static std::string ToggleImage(uint32_t position)
    {
        return SpriteOf(Current()->buttons[position]->object)->texturePath;
    }

    // Activates a button by index without any key input. It does the leaving half of a move by
    // hand, taking the highlight off while selected still names the old button; the new button is
    // not lit, which these tests do not look at.
    static void Choose(uint32_t position)
    {
        Menu* menu = Current();
        menu->buttons[menu->selected]->Unhighlight();
        menu->selected = position;
        ActivateSelected();
    }
};

// Labels and toggles share rows at y 4, 1 and -2, with labels at x -2 and toggles at x 2. Cancel
// is the fourth button and has no label, hence three labels for four buttons.
TEST_F(Options, LayoutAndStartingPictures)
{
    Menu* menu = Current();
    ASSERT_EQ(menu->buttons.size(), 4u);
    ASSERT_EQ(menu->labels.size(), 3u);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 3.0f);
    EXPECT_EQ(ToggleImage(0), "Unmuted.png");
    EXPECT_EQ(ToggleImage(1), "Unmuted.png");
    EXPECT_EQ(ToggleImage(2), "Fullscreen.png");
    EXPECT_EQ(ToggleImage(3), "Cancel.png");
    const char* labels[] = {"MuteBackgroundMusicButton.png", "MuteAllSoundButton.png", "ToggleFullScreen.png"};
    const float ys[] = {4.0f, 1.0f, -2.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(SpriteOf(menu->labels[i])->texturePath, labels[i]);
        const Vec3 label = PositionOf(menu->labels[i]);
        EXPECT_FLOAT_EQ(label.x, -2.0f);
        EXPECT_FLOAT_EQ(label.y, ys[i]);
        EXPECT_FLOAT_EQ(label.z, 3.5f);
        const Vec3 toggle = PositionOf(menu->buttons[i]->object);
        EXPECT_FLOAT_EQ(toggle.x, 2.0f);
        EXPECT_FLOAT_EQ(toggle.y, ys[i]);
    }
}

// The music bus is muted when either setting is on, the SFX bus when the all-sound setting is on.
// Each picture shows its own setting, not the state of the bus.
TEST_F(Options, MuteTogglesFollowTheSettingsTable)
{
    struct Step {
        uint32_t toggle;  // 0 music, 1 all sound
        bool musicBus;
        bool sfxBus;
        const char* musicImage;
        const char* allImage;
    };
    // The steps build on each other. In the third, all sound is switched back on: SFX is freed,
    // but the music bus stays muted because the music setting from the second step still holds.
    const Step steps[] = {
        {1, true, true, "Unmuted.png", "Muted.png"},
        {0, true, true, "Muted.png", "Muted.png"},
        {1, true, false, "Muted.png", "Unmuted.png"},
        {0, false, false, "Unmuted.png", "Unmuted.png"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Choose(steps[i].toggle);
        EXPECT_EQ(BusMuted("Music"), steps[i].musicBus) << "step " << i;
        EXPECT_EQ(BusMuted("SFX"), steps[i].sfxBus) << "step " << i;
        EXPECT_EQ(ToggleImage(0), steps[i].musicImage) << "step " << i;
        EXPECT_EQ(ToggleImage(1), steps[i].allImage) << "step " << i;
    }
}

TEST_F(Options, ReopenedOptionsShowTheSettings)
{
    Choose(0);
    // Closes the options menu alone, leaving the pause menu under it. The next opening builds new
    // buttons, so the muted picture can come only from the setting, which outlives the menu.
    TogglePauseMenu();
    OpenOptionsMenu();
    EXPECT_EQ(ToggleImage(0), "Muted.png");
    EXPECT_EQ(ToggleImage(1), "Unmuted.png");
}

TEST_F(Options, RefusedFullScreenSwitchKeepsSettingAndPicture)
{
    // No window: SDL refuses the switch.
    SDL_Window* window = System::Window();
    System::SetWindow(nullptr);
    System::SetFullscreen(true);
    testing::internal::CaptureStdout();
    Choose(2);
    const std::string output = testing::internal::GetCapturedStdout();
    // The real window goes back before any check runs, so nothing after this point works with a
    // null window.
    System::SetWindow(window);
    // The picture, the stored setting and the system's own flag must still agree after a refusal,
    // so none of them may change before the switch has succeeded.
    EXPECT_TRUE(FullscreenSetting());
    EXPECT_TRUE(System::IsFullscreen());
    EXPECT_EQ(ToggleImage(2), "Fullscreen.png");
    EXPECT_NE(output.find("Could not switch full screen: "), std::string::npos) << output;
}

using ToggleButton = Fixture;

TEST_F(ToggleButton, MadeByKeyShowsTheOffPictureAndNeedsNoSprite)
{
    RegisterScript(ToggleButtonScript::Key, CreateToggleButtonScript);
    ObjectManager& objects = GetObjectManager();
    GameObject* bare = objects.GetObject(objects.CreateObject());
    // The cast relies on Key having been registered just above with the creator for this type.
    auto* script =
        static_cast<ToggleButtonScript*>(bare->AddComponent(new ScriptBox())->AddScriptByName(ToggleButtonScript::Key));
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->GetName(), "ToggleButton");
    // One update of zero length is enough to leave the script initialised, even though this object
    // has no Sprite to put a picture on.
    bare->Update(0.0f);
    EXPECT_TRUE(script->initialised);

    GameObject* shown = objects.GetObject(objects.CreateObject());
    shown->AddComponent(new Sprite())->texturePath = "Resume.png";
    shown->AddComponent(new ScriptBox())->AddScriptByName(ToggleButtonScript::Key);
    shown->Update(0.0f);
    // The picture set by hand is replaced at the first update: a toggle made by key alone has no
    // menu to give it a state.
    EXPECT_EQ(shown->GetComponent<Sprite>()->texturePath, "tspc.png");
}

// A panel whose object closes every menu while it is being loaded.
class MenuCloser : public Script {
public:
    // Runs inside OpenInfoMenu, so the stack is emptied while the new menu is still being built on
    // top of the pause menu.
    void Initialize() override { CloseAllMenus(); }
    const char* GetName() const override { return "menuclosertest"; }
};

// Hands a new script to the caller, as the creator registered for the key in the test below.
Script* CreateMenuCloser()
{
    return new MenuCloser();
}

using BrokenMenus = Fixture;

// When building the menu closes the stack, the half-built menu must not be pushed afterwards.
// Depth is back at 1.0 and the pause reason is gone, as after a normal close.
TEST_F(BrokenMenus, MenuWhoseBuildingClosesTheStackIsDropped)
{
    RegisterScript("menuclosertest", CreateMenuCloser);
    // Built from the test folder's path, because the working directory is the game's data folder.
    const std::string panel = std::string(BRINEWHIRL_TEST_DIR) + "/menus/fixtures/closing_panel";
    OpenPauseMenu();
    OpenInfoMenu(panel.c_str());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FLOAT_EQ(GetMenuManager().depth, 1.0f);
    EXPECT_TRUE(GetPauseReasons().empty());
    // Nothing of either menu is left alive.
    for (GameObject* object : GetObjectManager().GetObjects())
        EXPECT_FALSE(object->alive) << object->name;

    // The stack works as before.
    OpenPauseMenu();
    EXPECT_EQ(Current()->buttons.size(), 6u);
}

TEST_F(BrokenMenus, EmptyPanelFileGivesAMenuWithoutBackground)
{
    const std::string panel = std::string(BRINEWHIRL_TEST_DIR) + "/menus/fixtures/empty_panel";
    testing::internal::CaptureStdout();
    OpenPauseMenu();
    OpenInfoMenu(panel.c_str());
    // Ends the capture before the checks: an assertion that left the test early would otherwise
    // keep standard output captured.
    testing::internal::GetCapturedStdout();
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->background.IsSet());
    EXPECT_EQ(Current()->buttons.size(), 1u);
    // The menu still has its one button, and activating it returns to the six buttons of the pause
    // menu.
    Press({SDLK_RETURN});
    EXPECT_EQ(Current()->buttons.size(), 6u);
}

}  // namespace
