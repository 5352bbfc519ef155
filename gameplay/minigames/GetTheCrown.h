// "Crown": a crown floats above its holder, who is paid every game second;
// a fast hit between the holder and another player passes it on, and the
// last holder gets a bonus at the end. It goes first to the last-placed player.
#pragma once

#include <array>
#include <cstdint>

#include "core/PlayerCount.h"
#include "gameplay/match/Objective.h"
#include "objects/ObjectRef.h"

class GetTheCrown : public Objective {
public:
    static constexpr const char* Key = "Crown";
    static constexpr int32_t NoHolder = -1337;

    GetTheCrown();

    void Start() override;
    void Update(float dt) override;
    void End() override;
    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetKey() const override { return Key; }

    // Places the crown one unit above player i; nothing for no player.
    void MoveCrownToHolder(int32_t index) const;

    int32_t endBonus = 4;
    int32_t holder = NoHolder;
    float awardTime = 0.0f;
    bool stealLock = true;  // at most one steal per frame, none before the first update
    std::array<ObjectRef, MaxPlayers> players;
    ObjectRef crown;
    ObjectRef scoreText;

private:
    bool HasHolder() const { return IsPlayerIndex(holder); }
    void PayHolder(int32_t points) const;
};

Objective* CreateGetTheCrown();
