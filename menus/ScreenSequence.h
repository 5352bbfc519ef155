// The screens from start-up to the first game: the logo (while the sounds and
// the remaining pictures load), the controller-required splash and the title.
// Each screen is an object whose Sprite covers the window; when it dies its
// script's destructor builds the next screen, unless a restart (the
// demonstration key) has started the game meanwhile: then no further screen
// comes and the game is entered as from the title.
//
// API:
//   bool LoadingInProgress (true), LogoSkipped; float SpinnerAngle
//   uint32_t LogoObjectId, SpinnerObjectId, LoadingTextObjectId, SplashObjectId
//   bool TitleInputArmed[4]
//   void CreateLogoScreen()       once at start-up, after the renderer
//   void CreateSplashScreen(); void CreateTitleScreen(); void LeaveStartScreens()
//   class LogoScreenScript  (key "LogoScreenScript"): loads, spins, skips; destructor: next screen
//   class SplashScreenLogic (key "SplashScreenLogic"): skips; destructor: the title
//   class TitleScreenScript (key "TitleScreenScript"): waits for an accept; destructor: the game
#pragma once

#include "objects/Script.h"

#include <cstdint>

extern bool LoadingInProgress;
extern bool LogoSkipped;
extern float SpinnerAngle;
extern uint32_t LogoObjectId;
extern uint32_t SpinnerObjectId;
extern uint32_t LoadingTextObjectId;
extern uint32_t SplashObjectId;
extern bool TitleInputArmed[4];

void CreateLogoScreen();
void CreateSplashScreen();
void CreateTitleScreen();
// What closing the title does for the game besides starting it: the "wave"
// screen effect, the title music off, "esc" bound to the pause menu (once).
void LeaveStartScreens();

class LogoScreenScript : public Script {
public:
    static constexpr const char* Key = "LogoScreenScript";

    LogoScreenScript();
    ~LogoScreenScript() override { Finish(); }

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    // Joins the sound loader and loads every remaining picture now.
    void FinishLoading();
    void Finish();
};

class SplashScreenLogic : public Script {
public:
    static constexpr const char* Key = "SplashScreenLogic";

    ~SplashScreenLogic() override;

    void Update(float dt) override;
    const char* GetName() const override { return Key; }
};

class TitleScreenScript : public Script {
public:
    static constexpr const char* Key = "TitleScreenScript";

    TitleScreenScript();
    ~TitleScreenScript() override { Finish(); }

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    void Finish();

    int32_t joystickCount = 0;
};

Script* CreateLogoScreenScript();
Script* CreateSplashScreenLogic();
Script* CreateTitleScreenScript();

// Whether a screen skip or accept key is held: 'a', "enter", "space" (and
// "esc" for the logo and splash).
bool ScreenAcceptKeyHeld();
// The logo's and splash's skip: pad 0's A or Start held, an accept key or
// "esc" held, or a new left or right click.
bool ScreenSkipInput();
