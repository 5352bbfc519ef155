// The title: waits for an accept that was released since it appeared, then
// starts the first game.
#include "menus/ScreenSequence.h"

#include "audio/Audio.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "gameplay/match/Arena.h"
#include "graphics/Graphics.h"
#include "menus/Menus.h"
#include "objects/GameObject.h"

#include <SDL.h>

namespace {

constexpr int TitleMusicId = 0;

bool AcceptHeld(int pad)
{
    const Gamepad& gamepad = Gamepads()[pad];
    return gamepad.IsDown(Gamepad::A) || gamepad.IsDown(Gamepad::Start) || ScreenAcceptKeyHeld();
}

// "esc" opens the pause menu from the first game on; bound once per run
// however many titles are made.
void BindPauseKeyOnce()
{
    if (const KeyBinding* esc = Input::FindKeyDownBinding(SDLK_ESCAPE)) {
        for (const auto& [callback, order] : esc->callbacks)
            if (callback == TogglePauseMenu)
                return;
    }
    Input::BindKeyDown(SDLK_ESCAPE, TogglePauseMenu);
}

}  // namespace

TitleScreenScript::TitleScreenScript()
{
    for (bool& armed : TitleInputArmed)
        armed = false;
    joystickCount = SDL_NumJoysticks();
}

void TitleScreenScript::Update(float dt)
{
    (void)dt;
    for (int pad = 0; pad < GamepadCount; ++pad) {
        const bool held = AcceptHeld(pad);
        if (TitleInputArmed[pad] && held) {
            if (owner != nullptr)
                owner->alive = false;
        } else if (!held) {
            TitleInputArmed[pad] = true;
        }
    }
    const int32_t count = SDL_NumJoysticks();
    if (count != joystickCount) {
        Gamepad::OpenAll();
        joystickCount = count;
    }
}

void LeaveStartScreens()
{
    Graphics::SetScreenProgram("wave");
    StopMusic(TitleMusicId);
    BindPauseKeyOnce();
}

void TitleScreenScript::Finish()
{
    LeaveStartScreens();
    // A restart (the demonstration key) that ended the title has started the game already.
    if (!GameStarted)
        RestartGame();
}
