// A player's force meter: holds the force, refills or charges it one step per
// update and reports to the player by the force messages (ForceMessages.h).
//
// API:
//   class ForceCurrency : Script (key "ForceCurrency")
//     ForceCurrency(int32_t team, std::string target, int32_t max, float resetSpeed)   force := max
//     std::string target; int32_t Max; int32_t Team; float force; float ResetSpeed;
//     float baseY; float baseScaleY; float refillStep; bool resetting; bool ChargeRules;
//     Initialize()   base position and scale from the owner; refillStep := Max / ResetSpeed / 60
//     Update(dt)     the sprite goes clear; one refill step; the bar follows the force
//     OnMessage      the meter's side of the protocol
//     Serialize / Deserialize   "Team", "Max", "ResetSpeed", "ChargeRules"
//   Script* CreateForceCurrency()   (9, "Errar", 10, 2.0)
#pragma once

#include "objects/Script.h"

#include <cstdint>
#include <string>

class ForceCurrency : public Script {
public:
    static constexpr const char* Key = "ForceCurrency";

    ForceCurrency(int32_t team, std::string target, int32_t max, float resetSpeed);

    void Update(float dt) override;
    void Initialize() override;
    void OnMessage(Message& message) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    std::string target;
    int32_t Max;
    int32_t Team;
    float force;
    float ResetSpeed;
    float baseY = 0.0f;
    float baseScaleY = 0.0f;
    float refillStep = 0.0f;
    bool resetting = false;
    bool ChargeRules = false;
    // The refill in progress was asked for with "ResetForceEvent": its end is
    // reported even under charge rules, so the player does not wait forever.
    bool refillRequested = false;

private:
    void StepRefill();
    void FollowForce();
};

Script* CreateForceCurrency();
