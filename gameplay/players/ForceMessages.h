// The messages between a player and its force meter: names and payloads.
// Each payload lives on the sender's stack for the length of the delivery.
//
//   RequestForce   player -> meter   ForceRequest   meter answers ReturnForce if team matches
//   ReturnForce    meter -> player   ForceReport    player takes force if team matches
//   UsedForce      player -> meter   ForceUse       meter subtracts amount if team matches
//   ResetForce     player -> meter   none           meter starts a refill
//   FinishedReset  meter -> player   none           player asks RequestForce, stops waiting
//   SetCharge      player -> meter   none           meter: charge rules, force 0
//   StartCharge    player -> meter   none           meter: refilling from 0
//   CurrForce      meter -> player   ForceValue     player's force := value
//   Launch         player -> meter   none           meter answers Fire, then force 0, idle
//   Fire           meter -> player   ForceValue     player launches with aim * value
#pragma once

#include <cstdint>
#include <string>

namespace ForceMessage {

constexpr const char* RequestForce = "RequestForceEvent";
constexpr const char* ReturnForce = "ReturnForceEvent";
constexpr const char* UsedForce = "UsedForceEvent";
constexpr const char* ResetForce = "ResetForceEvent";
constexpr const char* FinishedReset = "FinishedResetEvent";
constexpr const char* SetCharge = "SetChargeEvent";
constexpr const char* StartCharge = "StartChargeEvent";
constexpr const char* CurrForce = "CurrForceEvent";
constexpr const char* Launch = "LaunchEvent";
constexpr const char* Fire = "FireEvent";

}  // namespace ForceMessage

struct ForceRequest {
    int32_t team = 0;
};

struct ForceReport {
    int32_t team = 0;
    float force = 0.0f;
};

struct ForceUse {
    int32_t team = 0;
    float amount = 0.0f;
};

struct ForceValue {
    float value = 0.0f;
};

// Delivers a message with that name and payload to the first living object
// named target; dropped when there is none.
void SendForceMessage(const std::string& target, const char* name, void* payload = nullptr);
