// "KingOfTheHill": a ghost circle at the centre of the arena. A player alone
// on it is paid a point every half game second and the circle shows that
// player's colour; a contested circle pays nobody; ramming the king hard
// enough leaves the king dizzy.
#pragma once

#include <cstdint>

#include "gameplay/match/Objective.h"
#include "objects/ObjectRef.h"

class KingOfTheHill : public Objective {
public:
    static constexpr const char* Key = "KingOfTheHill";
    static constexpr const char* HillName = "TheHill";
    static constexpr int32_t NoPlayer = -1337;
    static constexpr int32_t Nobody = -1;

    KingOfTheHill();

    void Start() override;
    void Update(float dt) override;
    void End() override;
    void OnTrigger(TriggerPair& pair) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetKey() const override { return Key; }

    ObjectRef hill;
    float awardClock;
    int32_t candidate = NoPlayer;  // who touched the hill during the last frame's physics
    int32_t king = NoPlayer;
    int32_t pointsPerAward = 1;

private:
    void SetHillColour(float r, float g, float b, float a) const;
};

Objective* CreateKingOfTheHill();
