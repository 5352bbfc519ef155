// The component that makes a stage object worth hitting: a fast player hit
// pays points, and a breakable object (a number of hits, or its DeathTimer
// running out) breaks: its collider turns ghost, it flies off spinning at
// speed 10 and is gone 3 game seconds later. A treasure chest pays one point
// per hit with rising puffs and pays in full only with the hit that breaks it.
//
// API:
//   class GivePoints : Component (factory name "GivePoints")
//     GivePoints(int32_t points = 1, bool treasureChest = false, int32_t hitsToBreak = 0)
//     OnCollision(contact)   a fast player hit: chest sounds, count, break, pay body B's player
//     Break()                ghost collider, breakTime = game clock; once only
//     Update(dt)             while broken: speed 10, damping 1, spin (0, 0, 10); dead 3 s after breaking
//     Serialize / Deserialize   "PointsGiven", "Hits To Break", "Is Treasure Chest"
//   Component* CreateGivePoints()
//   SetGivePointsSoundPlayer(player)   where the chest sounds go (null: the game's effects)
#pragma once

#include <cstdint>

#include "objects/Component.h"

constexpr int ChestExhaleSoundId = 34;
constexpr int ChestPuffSoundId = 35;
constexpr int ChestSecondPuffSoundId = 36;

class GivePoints : public Component {
public:
    static constexpr ComponentType Type = ComponentType::GivePoints;
    static constexpr const char* Name = "GivePoints";
    // Speed and lifetime of a broken object.
    static constexpr float BrokenSpeed = 10.0f;
    static constexpr float BrokenLifetime = 3.0f;

    explicit GivePoints(int32_t points = 1, bool treasureChest = false, int32_t hitsToBreak = 0);

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetName() const { return Name; }

    void Break();

    int32_t PointsGiven;
    bool isTreasureChest;
    float breakTime = 0.0f;
    int32_t hitsToBreak;
    bool broken = false;
};

Component* CreateGivePoints();

using GivePointsSoundPlayer = void (*)(int soundId);
void SetGivePointsSoundPlayer(GivePointsSoundPlayer player);
