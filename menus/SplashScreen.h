// The controller-required splash, between the logo and the title: 1.5 game
// seconds, skippable. When its object dies its script's destructor builds the
// title, unless a restart has started the game meanwhile.
//
// API:
//   void CreateSplashScreen()
//   class SplashScreenLogic (key "SplashScreenLogic"): skips; destructor: the title
#pragma once

#include "objects/Script.h"

void CreateSplashScreen();

class SplashScreenLogic : public Script {
public:
    static constexpr const char* Key = "SplashScreenLogic";

    ~SplashScreenLogic() override;

    void Update(float dt) override;
    const char* GetName() const override { return Key; }
};

Script* CreateSplashScreenLogic();
