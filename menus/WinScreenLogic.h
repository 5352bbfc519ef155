// The win screen: after the match clock runs out it fades the stage out,
// clears the players and the level, ranks the players with their pictures and
// scores, shows the decoration with the jingle and the closing music, then
// opens the end menu on an accept.
//
// API:
//   class WinScreenLogic : Script (key "wsl"; not saved)
//     WinScreenLogic()        state 0, next event at clock + 2.0, loads "finish"
//     Update(dt)              per-frame action of the state, then its timed action;
//                             nothing once its object is dead
//     LayoutResults()         the ranking; clears GameStarted
//     int32_t state; float nextEventTime; ObjectRef fader
//   bool EndMenuArmed()    an accept released on the results arms the end menu
//   bool EndMenuShown()    the next accept opened it ("esc" clears this)
//   void ResetWinScreen()  for tests: both false, as a new win screen sets them
//   Script* CreateWinScreenLogic()
#pragma once

#include "objects/ObjectRef.h"
#include "objects/Script.h"

#include <cstdint>

bool EndMenuArmed();
bool EndMenuShown();
void ResetWinScreen();

class WinScreenLogic : public Script {
public:
    static constexpr const char* Key = "wsl";

    WinScreenLogic();

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    void LayoutResults();

    int32_t state = 0;
    float nextEventTime;
    ObjectRef fader;

private:
    void RunTimedAction();
    void ClearStage();
    void EndMenuInput();
    void FadeBy(float amount);
};

Script* CreateWinScreenLogic();
