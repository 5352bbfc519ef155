// The pause, end, confirm, information and options menus and their callbacks.
#include "menus/Menus.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/System.h"
#include "gameplay/match/Arena.h"
#include "graphics/Sprite.h"
#include "menus/MenuSystem.h"
#include "menus/ToggleButtonScript.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

#include <SDL.h>

#include <cstdio>

namespace {

// Builds the concrete menus on top of the shared stack and holds the settings their options
// change. Each opener takes a token, begins a base or overlay menu, adds buttons and labels, and
// passes it to PushMenu, which may delete it. Base menus push the pause reason, while overlays
// rely on the menu beneath them for it. Activated buttons come back through the callbacks, which
// close the top menu, open another, or flip a setting and then refresh the toggle's picture.
struct MenuSettings {
    bool musicMuted = false;
    bool allSoundMuted = false;
    bool fullscreen = true;
};

MenuSettings& Settings()
{
    // The options menu hands out pointers to these fields, so the object must stay in place;
    // ResetMenuSettings assigns into it rather than replacing it.
    static MenuSettings settings;
    return settings;
}

const char* const BackgroundArchetype = "menubackground";
// Stable storage for the information buttons' arguments.
const char* const HowToPlayArchetype = "howtoplaylevel";
const char* const CreditsArchetype = "creditslevel";

// PushMenu sorts by index, so that field sets the order of selection, while x and y only place the
// picture. The two should agree for movement to follow the screen.
struct ButtonRow {
    const char* image;
    float x;
    float y;
    uint32_t index;
    MenuCallback callback;
    void* argument;
    bool needsConfirm;
};

MenuButton* AddButton(Menu& menu, const ButtonRow& row)
{
    // Half a layer above the current depth: a pause menu has its background at 1 and its buttons
    // at 2.5, an overlay on it has 3 and 3.5.
    const float z = GetMenuManager().depth + 0.5f;
    auto* button =
        new MenuButton(Vec3(row.x, row.y, z), row.callback, row.index, row.argument, row.image, row.needsConfirm);
    // From here the menu owns the button and deletes it in its destructor.
    menu.buttons.push_back(button);
    return button;
}

// Pause and end menus: the pause reason, the background at the current depth,
// then one layer up.
Menu* BeginBaseMenu()
{
    // Paired with holdsPause = true in PushMenu, which gives the reason back if the menu is
    // dropped; otherwise closing the last menu does.
    PushPause("PauseMenu");
    auto* menu = new Menu(BackgroundArchetype, GetMenuManager().depth);
    RaiseMenuDepth();
    return menu;
}

// Menus opened over another: one layer up, then the background there.
Menu* BeginOverlayMenu(const char* archetype)
{
    // The raise comes first, unlike in BeginBaseMenu, so the new background lies above the buttons
    // of the menu below: 3 over 2.5.
    RaiseMenuDepth();
    return new Menu(archetype, GetMenuManager().depth);
}

// Updates the toggle button's object once so its picture shows the setting.
void RefreshToggle(void* argument)
{
    const auto* button = static_cast<const ObjectRef*>(argument);
    // A null argument or an object that is already gone is skipped, so a toggle callback can also
    // run without its button.
    if (GameObject* object = button != nullptr ? button->Get() : nullptr)
        object->Update(0.0f);
}

void ApplyMusicMute()
{
    // Either setting mutes the music: turning the all-sound mute off keeps it silent while
    // musicMuted is still set.
    SetBusMuted("Music", Settings().musicMuted || Settings().allSoundMuted);
}

}  // namespace

void OpenPauseMenu()
{
    // Taken before the background loads, because the load itself may close menus and PushMenu has
    // to notice that.
    const uint32_t token = BeginMenu();
    Menu* menu = BeginBaseMenu();
    const ButtonRow rows[] = {
        {"Resume.png", 0.0f, 6.0f, 0, ResumeCallback, nullptr, false},
        {"Restart.png", 0.0f, 4.0f, 1, RestartCallback, nullptr, true},
        {"HowToPlay.png", 0.0f, 2.0f, 2, ShowInfoCallback, const_cast<char*>(HowToPlayArchetype), false},
        {"OptionsButton.png", 0.0f, 0.0f, 3, OptionsCallback, nullptr, false},
        {"CreditsButton.png", 0.0f, -2.0f, 4, ShowInfoCallback, const_cast<char*>(CreditsArchetype), false},
        {"QuitGame.png", 0.0f, -5.0f, 5, QuitGameCallback, nullptr, true},
    };
    for (const ButtonRow& row : rows)
        AddButton(*menu, row);
    PushMenu(menu, token, true);
}

void OpenEndMenu()
{
    const uint32_t token = BeginMenu();
    Menu* menu = BeginBaseMenu();
    AddButton(*menu, {"Restart.png", 2.5f, 0.0f, 0, RestartCallback, nullptr, false});
    AddButton(*menu, {"QuitGame.png", -2.5f, 0.0f, 1, QuitGameCallback, nullptr, false});
    PushMenu(menu, token, true);
    // PushMenu may have deleted the menu, so the pointer is only compared and never followed. A
    // dropped end menu leaves the music playing.
    if (GetMenuManager().current == menu)
        StopCurrentMusic();
}

void OpenConfirmMenu(MenuButton* confirmed)
{
    const uint32_t token = BeginMenu();
    Menu* menu = BeginOverlayMenu(BackgroundArchetype);
    // The argument is the button being confirmed, not its argument. It belongs to the menu
    // underneath, so it is valid only while that menu exists.
    AddButton(*menu, {"Confirm.png", -2.5f, 0.0f, 1, ConfirmCallback, confirmed, false});
    AddButton(*menu, {"Cancel.png", 2.5f, 0.0f, 0, ResumeCallback, nullptr, false});
    PushMenu(menu, token, false);
}

void OpenInfoMenu(const char* archetype)
{
    const uint32_t token = BeginMenu();
    Menu* menu = BeginOverlayMenu(archetype);
    AddButton(*menu, {"Cancel.png", 0.0f, -6.0f, 0, ResumeCallback, nullptr, false});
    PushMenu(menu, token, false);
}

void OpenOptionsMenu()
{
    struct ToggleRow {
        ButtonRow button;
        bool* setting;
        const char* offImage;
        const char* onImage;
        const char* label;
        float labelY;
    };
    // Each row pairs a button with the setting it shows. The image in the button part is only a
    // starting picture, whatever the setting is at that moment.
    const ToggleRow toggles[] = {
        {{"Unmuted.png", 2.0f, 4.0f, 0, ToggleMusicMute, nullptr, false},
         &Settings().musicMuted,
         "Unmuted.png",
         "Muted.png",
         "MuteBackgroundMusicButton.png",
         4.0f},
        {{"Unmuted.png", 2.0f, 1.0f, 1, ToggleAllSoundMute, nullptr, false},
         &Settings().allSoundMuted,
         "Unmuted.png",
         "Muted.png",
         "MuteAllSoundButton.png",
         1.0f},
        {{"Fullscreen.png", 2.0f, -2.0f, 2, ToggleFullscreen, nullptr, false},
         &Settings().fullscreen,
         "Windowed.png",
         "Fullscreen.png",
         "ToggleFullScreen.png",
         -2.0f},
    };

    const uint32_t token = BeginMenu();
    Menu* menu = BeginOverlayMenu(BackgroundArchetype);
    const float z = GetMenuManager().depth + 0.5f;
    for (const ToggleRow& toggle : toggles) {
        const ButtonRow& row = toggle.button;
        auto* button = new MenuButton(Vec3(row.x, row.y, z), row.callback, row.index, nullptr, row.image, false);
        // Points into the button itself, so it can only be set once the button exists, and it
        // lives exactly as long as the button. RefreshToggle reads it as an ObjectRef.
        button->argument = &button->object;
        GameObject* object = button->object.Get();
        auto* scripts = object->AddComponent(new ScriptBox());
        scripts->AddScript(new ToggleButtonScript(toggle.setting, toggle.offImage, toggle.onImage));
        // Runs the new script once before the menu is shown, so a muted setting does not appear
        // with the fixed starting picture.
        object->Update(0.0f);
        menu->buttons.push_back(button);
        AddMenuLabel(*menu, toggle.label, Vec3(-2.0f, toggle.labelY, z));
    }
    AddButton(*menu, {"Cancel.png", 0.0f, -6.0f, 3, ResumeCallback, nullptr, false});
    PushMenu(menu, token, false);
}

void TogglePauseMenu()
{
    // Closes just the top menu: with the options open over the pause menu, the first toggle
    // returns to the pause menu and the second resumes the game.
    if (AnyMenuOpen())
        PopMenu();
    else
        OpenPauseMenu();
}

GameObject* AddMenuLabel(Menu& menu, const char* image, Vec3 position)
{
    GameObject* object = CreateMenuPicture(position, image);
    // The menu keeps only a reference; Destroy uses its id to kill the label.
    menu.labels.emplace_back(object);
    return object;
}

bool MusicMuted()
{
    return Settings().musicMuted;
}

bool AllSoundMuted()
{
    return Settings().allSoundMuted;
}

bool FullscreenSetting()
{
    return Settings().fullscreen;
}

void ResetMenuSettings()
{
    Settings() = MenuSettings{};
}

void ResumeCallback(void* argument)
{
    (void)argument;
    // Serves Cancel as well as Resume, since it closes whichever menu is on top.
    PopMenu();
}

void RestartCallback(void* argument)
{
    (void)argument;
    RestartGame();
}

void ConfirmCallback(void* argument)
{
    const auto* confirmed = static_cast<const MenuButton*>(argument);
    if (confirmed == nullptr || confirmed->callback == nullptr)
        return;
    // Copied first: the callback may delete the confirmed button.
    const MenuCallback callback = confirmed->callback;
    void* const confirmedArgument = confirmed->argument;
    // Called directly, past the needsConfirm test in ActivateSelected, which would otherwise open
    // another confirm menu.
    callback(confirmedArgument);
}

void ShowInfoCallback(void* argument)
{
    // The const was cast away only to fit the void* argument; the string is read, never written.
    OpenInfoMenu(static_cast<const char*>(argument));
}

void OptionsCallback(void* argument)
{
    (void)argument;
    OpenOptionsMenu();
}

void QuitGameCallback(void* argument)
{
    (void)argument;
    System::SetRunning(false);
}

void ToggleMusicMute(void* argument)
{
    // The setting changes before the refresh, because the picture is drawn from it.
    Settings().musicMuted = !Settings().musicMuted;
    ApplyMusicMute();
    RefreshToggle(argument);
}

void ToggleAllSoundMute(void* argument)
{
    Settings().allSoundMuted = !Settings().allSoundMuted;
    RefreshToggle(argument);
    SetBusMuted("SFX", Settings().allSoundMuted);
    // The music bus depends on this setting too, so it is worked out again rather than set
    // directly, which would lose a separate music mute.
    ApplyMusicMute();
}

void ToggleFullscreen(void* argument)
{
    // Held in a local until the switch succeeds, which SDL reports with 0. The desktop flag covers
    // the screen at its current resolution, and a flag of 0 returns to a window.
    const bool toFullscreen = !Settings().fullscreen;
    // The setting and the picture follow only a switch SDL made.
    if (SDL_SetWindowFullscreen(System::Window(), toFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::printf("Could not switch full screen: %s\n", SDL_GetError());
        std::fflush(stdout);
        return;
    }
    Settings().fullscreen = toFullscreen;
    System::SetFullscreen(toFullscreen);
    RefreshToggle(argument);
}
