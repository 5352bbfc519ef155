// The octopus player: who drives it (its gamepad, the keyboard for the first
// player, or the computer), the aim and facing from the left stick, and the
// launches, charged on the right trigger through the player's force meter
// (ForceCurrency, spoken to only by the force messages). Its contact handling
// lives in PlayerContacts.cpp; PayPoints (scoring/) pays it points.
//
// API:
//   class CharacterController : Script (key "CharacterController")
//     CharacterController(std::string currencyId, std::string scoreId, int32_t controller, bool autoPlay)
//     fields below, public; Controller outside 0..3 makes the controller inert
//     Update(dt); Initialize(); OnMessage (meter answers); OnCollision / OnTrigger
//     Serialize / Deserialize   "ScoreID", "CurrencyID", "AutoPlay", "Controller", "Charge"
//     void Launch(const Vec3& velocity)   sets the body's velocity; force mode books the force
//     bool HasValidController() const
//   Script* CreateCharacterController()   ("Errar", "Errar", 0, true)
//   GameObject* PlayerObject(int32_t index)  the player object by index, set by its controller's
//                                            Initialize, cleared when it goes; null outside 0..3
//                                            or when gone
//   const std::array<ObjectRef, 4>& PlayerObjectRefs()   all four
//   void ResetPlayerObjects()                none
#pragma once

#include "core/PlayerCount.h"
#include "core/Vec3.h"
#include "objects/ObjectRef.h"
#include "objects/Script.h"

#include <array>
#include <cstdint>
#include <string>

class CharacterController : public Script {
public:
    static constexpr const char* Key = "CharacterController";

    CharacterController(std::string currencyId, std::string scoreId, int32_t controller, bool autoPlay);
    ~CharacterController() override;

    void Update(float dt) override;
    void Initialize() override;
    void OnMessage(Message& message) override;
    void OnTrigger(TriggerPair& pair) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    void Launch(const Vec3& velocity);
    bool HasValidController() const { return IsPlayerIndex(Controller); }

    bool inputLocked = false;
    std::string ScoreID;
    std::string CurrencyID;
    ObjectRef scoreObject;
    ObjectRef chargeBox;
    ObjectRef chargeTriangle;
    bool triggerLatch = false;
    bool AutoPlay;
    bool resetting = false;
    bool infiniteForce = false;
    bool keyboardEnabled = false;
    bool Charge = true;
    bool initialized = false;
    bool noLock = false;
    int32_t Controller;
    float aiTimer = 0.0f;
    float force = 10.0f;
    Vec3 aim{1.0f, 0.0f, 0.0f};
    Vec3 lastAim{1.0f, 0.0f, 0.0f};

private:
    bool Charging() const { return Charge && triggerLatch; }
    void SetFacing(float angle);
    void ToggleCheats();
    void DropCharge();
    void KillIndicators();
    void RunComputer(float dt);
    void RunKeyboard();
    void RunCharge();
    void RunForceMode();
    void StartCharge();
    void PlaceIndicators();
    void ReleaseCharge();
    void ForwardToObjectives(VornPhysics::Contact* contact, TriggerPair* pair);
    float TriggerValue() const;
};

Script* CreateCharacterController();

GameObject* PlayerObject(int32_t index);
const std::array<ObjectRef, MaxPlayers>& PlayerObjectRefs();
void ResetPlayerObjects();
