// The messages between a player and its force meter, each defined with the
// payload it carries. A payload is copied for the sending and lives on the
// stack for the length of the delivery.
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
//
// API:
//   ForceMessageType<Payload> { const char* name; }   NoPayload for the bare ones
//   void SendForceMessage(target, type)               a bare message
//   void SendForceMessage(target, type, payload)      a message with its payload
//       to the first living object named target; dropped when there is none
//   bool IsForceMessage(const Message&, type)         the message has that name
//   const Payload* ReadForceMessage(const Message&, type)
//       the payload when the message has that name and carries one, else null
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "objects/Message.h"

struct NoPayload {};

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

template <class Payload>
struct ForceMessageType {
    const char* name;
};

namespace ForceMessage {

inline constexpr ForceMessageType<ForceRequest> RequestForce{"RequestForceEvent"};
inline constexpr ForceMessageType<ForceReport> ReturnForce{"ReturnForceEvent"};
inline constexpr ForceMessageType<ForceUse> UsedForce{"UsedForceEvent"};
inline constexpr ForceMessageType<NoPayload> ResetForce{"ResetForceEvent"};
inline constexpr ForceMessageType<NoPayload> FinishedReset{"FinishedResetEvent"};
inline constexpr ForceMessageType<NoPayload> SetCharge{"SetChargeEvent"};
inline constexpr ForceMessageType<NoPayload> StartCharge{"StartChargeEvent"};
inline constexpr ForceMessageType<ForceValue> CurrForce{"CurrForceEvent"};
inline constexpr ForceMessageType<NoPayload> Launch{"LaunchEvent"};
inline constexpr ForceMessageType<ForceValue> Fire{"FireEvent"};

}  // namespace ForceMessage

// Delivers a message of that name carrying payload (null for none).
void DeliverForceMessage(const std::string& target, const char* name, void* payload);

inline void SendForceMessage(const std::string& target, ForceMessageType<NoPayload> type)
{
    DeliverForceMessage(target, type.name, nullptr);
}

template <class Payload>
void SendForceMessage(const std::string& target, ForceMessageType<Payload> type, std::type_identity_t<Payload> payload)
{
    DeliverForceMessage(target, type.name, &payload);
}

template <class Payload>
bool IsForceMessage(const Message& message, ForceMessageType<Payload> type)
{
    return message.Name() == type.name;
}

template <class Payload>
const Payload* ReadForceMessage(const Message& message, ForceMessageType<Payload> type)
{
    return IsForceMessage(message, type) ? static_cast<const Payload*>(message.data) : nullptr;
}
