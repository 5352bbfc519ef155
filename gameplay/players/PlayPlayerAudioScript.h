// "ppa": the player's collision sounds, chosen by the name of what it touched.
//
// API:
//   class PlayPlayerAudioScript : Script (key "ppa")
//     OnCollision(contact)   plays every sound whose row matches body B's owner name
//   Script* CreatePlayPlayerAudioScript()
//   std::vector<int> PlayerContactSounds(const std::string& otherName)   the ids, in table order
#pragma once

#include "objects/Script.h"

#include <string>
#include <vector>

constexpr int PlayerCollisionSoundId = 8;
constexpr int BarnacleSoundId = 16;
constexpr int WhaleLaughSoundId = 21;
constexpr int GoldenFishSoundId = 27;
constexpr int ChainHitSoundId = 28;
constexpr int FishLargeSoundId = 32;
constexpr int FishSmallSoundId = 33;

class PlayPlayerAudioScript : public Script {
public:
    static constexpr const char* Key = "ppa";

    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }
};

Script* CreatePlayPlayerAudioScript();
std::vector<int> PlayerContactSounds(const std::string& otherName);
