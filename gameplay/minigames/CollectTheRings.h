// "CollectTheRings": rings lie scattered over the arena. A player who swims
// through a free ring ("ringstatic") picks it up; it then trails the player on
// a spring, at the end of the player's chain ("ringfollowing"). Every game
// second each player cashes in the newest ring of its chain for a point, and
// at the end the rings left in a chain are paid in one award. A player rammed
// by a faster one, or who runs into the whale, drops its whole chain.
//
// API:
//   class CollectTheRings : Objective (key "CollectTheRings", 20 s, banner "Collect the Rings")
//     std::array<std::vector<ObjectRef>, 4> chains   rings per player, in pickup order
//     float spawnTime; std::vector<ObjectRef> spawnedRings   every ring spawned here
//     Start()            20 rings, the next two a game second later
//     Update(dt)         two more rings and one cash-in per chain every game second
//     OnTrigger(pair)    a player (index 0..3) through a free ring picks it up
//     OnCollision(c)     the whale, or a faster player, makes the player drop its chain
//     DropRings(i)       chain i free again (grey, no spring)
//     End()              the base End, every ring gone, the chains paid
//     Serialize          the "Objective" line only
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/PlayerCount.h"
#include "gameplay/match/Objective.h"
#include "objects/ObjectRef.h"

class GameObject;

class CollectTheRings : public Objective {
public:
    static constexpr const char* Key = "CollectTheRings";
    static constexpr const char* FreeName = "ringstatic";
    static constexpr const char* ChainedName = "ringfollowing";
    static constexpr int32_t PickupSound = 3;
    static constexpr int32_t LoseSound = 4;

    CollectTheRings();

    void Start() override;
    void Update(float dt) override;
    void End() override;
    void OnTrigger(TriggerPair& pair) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetKey() const override { return Key; }

    void DropRings(int32_t player);

    std::array<std::vector<ObjectRef>, MaxPlayers> chains;
    float spawnTime = 0.0f;
    std::vector<ObjectRef> spawnedRings;

private:
    void SpawnRing();
    void CashIn(int32_t player);
};

Objective* CreateCollectTheRings();
