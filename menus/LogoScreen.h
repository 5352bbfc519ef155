// The logo: the first start screen, shown while the sounds and the remaining
// pictures load, with a spinner and a loading text. Once loading is done it
// may be skipped; when its object dies its script's destructor builds the
// splash (or the title after a skip), unless a restart (the demonstration
// key) has started the game meanwhile: then no further screen comes and the
// game is entered as from the title.
//
// API:
//   void CreateLogoScreen()         once at start-up, after the renderer
//   class LogoScreenScript (key "LogoScreenScript"): loads, spins, skips; destructor: next screen
//   bool LogoLoadingInProgress()    true until the sounds and pictures are loaded
//   GameObject* LogoScreenObject(), LogoSpinner(), LogoLoadingText()   while the manager holds them, else null
//   void ResetLogoScreen()          for tests: loading, not skipped, no objects, as at start
#pragma once

#include "objects/Script.h"

class GameObject;

void CreateLogoScreen();

bool LogoLoadingInProgress();
GameObject* LogoScreenObject();
GameObject* LogoSpinner();
GameObject* LogoLoadingText();
void ResetLogoScreen();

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

Script* CreateLogoScreenScript();
