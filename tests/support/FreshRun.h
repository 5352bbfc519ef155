// The real game started in a test as if in a program of its own: whatever an
// earlier start and shutdown in this process left behind (listed objects, the
// sound system, the window object's flags, menus, the screens before the game, options, pauses, the clock,
// demo mode, slow motion, cached level texts) is gone first. Call it before StartUp.
#pragma once

#include "audio/Audio.h"
#include "audio/SoundLoader.h"
#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Mouse.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/players/DemoMode.h"
#include "graphics/CameraScripts.h"
#include "graphics/ResourceLoader.h"
#include "menus/LogoScreen.h"
#include "menus/MenuSystem.h"
#include "menus/Menus.h"
#include "menus/TitleScreen.h"
#include "menus/WinScreenLogic.h"
#include "support/ListedObjects.h"

#include <vector>

namespace TestObjects {

inline void ForgetEarlierRuns()
{
    JoinSoundLoader();
    ResetMenuSystem();
    ClearListedObjects();
    System::ResetForTests();
    ResetAudioForTests();
    StopSlowMotion();
    ResetGameTimeForTests();
    ScreenShake::ResetShake();
    ResetDemoMode();
    ResetArenaState();
    TextFileCache::Clear();
    // The screens before the game and the options, as at the start of a run
    // (a logo screen swept above may have run the preloader to its end).
    RestartPreload();
    ResetLogoScreen();
    ResetTitleScreen();
    ResetWinScreen();
    ResetMenuSettings();
    // Every key and button up: a test may end with one held.
    for (int32_t key = 'a'; key <= 'z'; ++key)
        Input::SetKeyState(key, false);
    for (int32_t key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LALT, SDLK_RALT, SDLK_LCTRL, SDLK_RCTRL, SDLK_TAB, SDLK_RETURN,
                        SDLK_SPACE, SDLK_ESCAPE, SDLK_DOWN, SDLK_UP, SDLK_RIGHT, SDLK_LEFT})
        Input::SetKeyState(key, false);
    Input::Update();
    // The pause key is bound by the first title of a run.
    if (KeyBinding* esc = Input::FindKeyDownBinding(SDLK_ESCAPE))
        std::erase_if(esc->callbacks, [](const auto& bound) { return bound.first == TogglePauseMenu; });
    ResetMouseForTests();
}

}  // namespace TestObjects
