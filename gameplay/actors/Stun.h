// Stuns: "dizzy" locks a player's controls for a moment, spins it and puts
// stars over it; "stunsonhit" on a stage actor stuns every player touching it.
//
// API:
//   class Dizzy : Script (key "dizzy")
//     Stun()        sound 10, controls locked, spin (0, 0, +-spin) alternating, and one
//                   "stunstars" object following the owner: loaded when none is up, else
//                   its timer starts again
//     Update(dt)    once the game clock is past stunStart + duration: controls back, not active
//   class StunsOnHit : Script (key "stunsonhit")
//     OnCollision / OnTrigger   the other object, when it has a player name and "dizzy", is stunned
//   constexpr float NotStunned = -1337
// Steps whose part is missing (no controller, no body, no stars) are skipped.
#pragma once

#include "objects/ObjectRef.h"
#include "objects/Script.h"

#include <string>

constexpr float NotStunned = -1337.0f;
constexpr int DizzySoundId = 10;

class Dizzy : public Script {
public:
    static constexpr const char* Key = "dizzy";

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    void Stun();

    float stunStart = NotStunned;
    float duration = 1.0f;
    float spin = 6.0f;
    bool active = false;
    bool spinDirection = false;
    ObjectRef stars;  // the stars shown for the running stun

private:
    void ShowStars();
};

class StunsOnHit : public Script {
public:
    static constexpr const char* Key = "stunsonhit";

    void OnCollision(VornPhysics::Contact& contact) override;
    void OnTrigger(TriggerPair& pair) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    // Shown in the editor as "Script Name"; nothing reads it.
    std::string scriptName = Key;
};

Script* CreateDizzy();
Script* CreateStunsOnHit();
