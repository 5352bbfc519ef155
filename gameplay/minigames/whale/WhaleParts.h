// The whale's own scripts: its health, the barnacles riding on it and the
// spout that sprays cannonballs. None of them saves anything.
//
// API:
//   class BossHealth : Script (key "bosshealth")
//     TakeHit(contact)   a fast player hit on the living boss (through a rider): laugh, one
//                        health less; at 0 or less the boss's PiratePathing is told to leave
//     int32_t health = 7
//   class BarnacleLogic : Script (key "barnaclelogic")
//     Update(dt)         no boss object: the barnacle goes; else, unless fallen, it sits at
//                        the boss's position + offset
//     OnCollision        a fast player hit: sound 16, 5 points to the hitter, the boss takes
//                        the hit; out of hits it falls off (acceleration (0, -2, 0), inverse mass 2)
//     boss (none) and hitsLeft = BarnacleHits until its builder sets them
//   class Fountain : Script (key "fountain")
//     Update(dt)         while FountainsEnabled(): the start trigger begins a spray of
//                        `duration` game seconds, a ball every 0 to `interval` seconds
//     SprayCannonball()  sound 18; one "cannonball" leaving the owner 60 to 120 degrees up
//   bool FountainsEnabled(); void SetFountainsEnabled(bool)   cleared by every new fountain,
//                           set by the whale's passes
//   void ResetFountains()   not enabled
//   void HitBossThroughRider(followed, contact)   the followed object's boss health takes the hit
#pragma once

#include <cstdint>

#include "core/Vec3.h"
#include "objects/ObjectRef.h"
#include "objects/Script.h"

bool FountainsEnabled();
void SetFountainsEnabled(bool enabled);
void ResetFountains();

constexpr int32_t BossStartHealth = 7;
constexpr int32_t BarnacleHits = 2;
constexpr int32_t BarnaclePoints = 5;
constexpr int WhaleSpraySoundId = 18;

class BossHealth : public Script {
public:
    static constexpr const char* Key = "bosshealth";

    void TakeHit(VornPhysics::Contact& contact);
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    int32_t health = BossStartHealth;
};

class BarnacleLogic : public Script {
public:
    static constexpr const char* Key = "barnaclelogic";

    void Update(float dt) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool firstUpdate = false;
    bool fallen = false;
    int32_t hitsLeft = BarnacleHits;
    ObjectRef boss;
    Vec3 offset;
};

class Fountain : public Script {
public:
    static constexpr const char* Key = "fountain";

    Fountain();

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    void SprayCannonball();

    float duration = 1.5f;
    float interval = 0.2f;
    float spread = 30.0f;
    float nextShot = -1337.0f;
    float sprayStart = -1337.0f;
    float speed = 3.0f;
    bool firstUpdate = false;
    bool startTrigger = true;
    bool spraying = false;
};

class GameObject;
void HitBossThroughRider(const GameObject& followed, VornPhysics::Contact& contact);

Script* CreateBossHealth();
Script* CreateBarnacleLogic();
Script* CreateFountain();
