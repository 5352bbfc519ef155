// "HitObjects": a section whose only rule is the banner; the players score
// by hitting things as always. Base Start and End; saves only its key.
#pragma once

#include "gameplay/match/Objective.h"

class HitObjects : public Objective {
public:
    static constexpr const char* Key = "HitObjects";

    HitObjects();

    void Update(float dt) override { (void)dt; }
    const char* GetKey() const override { return Key; }
};

Objective* CreateHitObjects();
