// The game's menus: pause, end, confirm, information panels and options, their
// button callbacks and the in-memory settings the options change.
//
// API:
//   bool MusicMuted(), AllSoundMuted() (false), FullscreenSetting() (true)   the settings
//   void ResetMenuSettings()        for tests: the settings as at start
//   void OpenPauseMenu(); void OpenEndMenu(); void OpenConfirmMenu(MenuButton* confirmed)
//   void OpenInfoMenu(const char* archetype); void OpenOptionsMenu()
//   void TogglePauseMenu()          PopMenu when a menu is open, else OpenPauseMenu
//   callbacks (argument as the button gives it):
//     ResumeCallback, RestartCallback, ConfirmCallback (MenuButton*),
//     ShowInfoCallback (const char* archetype), OptionsCallback, QuitGameCallback,
//     ToggleMusicMute, ToggleAllSoundMute, ToggleFullscreen (ObjectRef* the toggle's object)
//   GameObject* AddMenuLabel(Menu&, const char* image, Vec3 position)   a picture the menu kills with itself
#pragma once

#include "core/Vec3.h"

#include <cstdint>

class GameObject;
class Menu;
class MenuButton;

// The options' settings, kept in memory only.
bool MusicMuted();
bool AllSoundMuted();
bool FullscreenSetting();
void ResetMenuSettings();

void OpenPauseMenu();
void OpenEndMenu();
void OpenConfirmMenu(MenuButton* confirmed);
void OpenInfoMenu(const char* archetype);
void OpenOptionsMenu();
void TogglePauseMenu();

void ResumeCallback(void* argument);
void RestartCallback(void* argument);
void ConfirmCallback(void* argument);
void ShowInfoCallback(void* argument);
void OptionsCallback(void* argument);
void QuitGameCallback(void* argument);
void ToggleMusicMute(void* argument);
void ToggleAllSoundMute(void* argument);
void ToggleFullscreen(void* argument);

GameObject* AddMenuLabel(Menu& menu, const char* image, Vec3 position);
