// The title: the last start screen. It waits for an accept that was released
// since it appeared; when its object dies its script's destructor starts the
// first game, unless a restart (the demonstration key) has started it meanwhile.
//
// API:
//   void CreateTitleScreen()
//   class TitleScreenScript (key "TitleScreenScript"): waits for an accept; destructor: the game
//   bool TitleInputArmed(int pad)   the pad's accept was released since the title appeared
//   void LeaveStartScreens()        what closing the title does for the game besides starting it
//   void ResetTitleScreen()         for tests: no pad armed, as a new title sets it
#pragma once

#include "objects/Script.h"

#include <cstdint>

void CreateTitleScreen();
// The "wave" screen effect, the title music off, "esc" bound to the pause
// menu (once).
void LeaveStartScreens();

bool TitleInputArmed(int pad);
void ResetTitleScreen();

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

Script* CreateTitleScreenScript();
