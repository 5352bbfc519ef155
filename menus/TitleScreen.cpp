// The title: waits for an accept that was released since it appeared, then
// starts the first game.
#include "menus/TitleScreen.h"
#include "core/PlayerCount.h"

#include "audio/Audio.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "gameplay/match/Arena.h"
#include "graphics/Graphics.h"
#include "menus/Menus.h"
#include "menus/StartScreenParts.h"
#include "objects/GameObject.h"
#include "objects/ScriptBox.h"

#include <SDL.h>

namespace {

struct TitleScreenState {
    // Per pad: its accept was released since the title appeared.
    bool inputArmed[MaxPlayers] = {};
};

TitleScreenState& State()
{
    static TitleScreenState state;
    return state;
}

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

void CreateTitleScreen()
{
    GameObject* title = CreateScreenObject("QualityTitleBrinewhirlScreen.png");
    title->AddComponent(new ScriptBox())->AddScript(new TitleScreenScript());
    ResetTitleScreen();
}

bool TitleInputArmed(int pad)
{
    return pad >= 0 && pad < MaxPlayers && State().inputArmed[pad];
}

void ResetTitleScreen()
{
    State() = TitleScreenState{};
}

TitleScreenScript::TitleScreenScript()
{
    ResetTitleScreen();
    joystickCount = SDL_NumJoysticks();
}

void TitleScreenScript::Update(float dt)
{
    (void)dt;
    bool* const armed = State().inputArmed;
    for (int pad = 0; pad < MaxPlayers; ++pad) {
        const bool held = AcceptHeld(pad);
        if (armed[pad] && held) {
            if (owner != nullptr)
                owner->alive = false;
        } else if (!held) {
            armed[pad] = true;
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
    if (!GameStarted())
        RestartGame();
}

Script* CreateTitleScreenScript()
{
    return new TitleScreenScript();
}
