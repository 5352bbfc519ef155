// The force meter.
#include "gameplay/players/ForceCurrency.h"

#include "gameplay/players/ForceMessages.h"
#include "graphics/Sprite.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/Transform.h"

#include <cmath>

// Keeps one player's force and moves it in fixed steps per update, not by elapsed time. Messages
// set the flags and the force; the next update then takes a refill step and redraws the bar from
// the result. Reports go back to the object named by target. Initialize has to run before the
// first update, because the step size and the bar's resting place are taken there.
ForceCurrency::ForceCurrency(int32_t team, std::string target_, int32_t max, float resetSpeed)
    : target(std::move(target_)),
      Max(max),
      Team(team),
      force(static_cast<float>(max)),
      ResetSpeed(resetSpeed)
{}

void ForceCurrency::Initialize()
{
    if (owner != nullptr) {
        const Transform* transform = owner->GetComponent<Transform>();
        baseY = transform->position.y;
        baseScaleY = transform->graphicsScale.y;
    }
    // With Max 10 and ResetSpeed 2 the step is 10 / 2 / 60, about 0.083, so a refill from zero
    // takes about 120 updates. A ResetSpeed of zero gives a non-finite step, which StepRefill
    // checks for.
    refillStep = static_cast<float>(Max) / ResetSpeed / 60.0f;
}

void ForceCurrency::StepRefill()
{
    const float max = static_cast<float>(Max);
    // Without a full force above zero or a length to count the steps by
    // there is nothing to step through: the refill ends in this update,
    // whatever the force was.
    const bool stepped = Max > 0 && ResetSpeed > 0.0f && std::isfinite(refillStep) && refillStep > 0.0f;
    if (stepped && max > force) {
        // The last step may pass max slightly; the following update sets force to exactly max and
        // ends the refill.
        force += refillStep;
        SendForceMessage(target, ForceMessage::CurrForce, ForceValue{force});
        return;
    }
    resetting = false;
    force = max;
    const bool report = !ChargeRules || refillRequested;
    // The flags and the force are settled before the send, since the player answers FinishedReset
    // with RequestForce and must be told the full value.
    refillRequested = false;
    if (report)
        SendForceMessage(target, ForceMessage::FinishedReset);
}

void ForceCurrency::FollowForce()
{
    Transform* transform = owner->GetComponent<Transform>();
    if (Max > 0) {
        const float max = static_cast<float>(Max);
        // With baseScaleY 4 and force 5 of 10, the bar sits 0.5 below baseY with a vertical scale
        // of 1; at full force it sits at baseY with a scale of 2.
        transform->position.y = baseY - 0.25f * baseScaleY * (max - force) / max;
        transform->graphicsScale.y = 0.5f * baseScaleY * force / max;
    } else {
        // No full force to measure against: an empty bar.
        transform->position.y = baseY - 0.25f * baseScaleY;
        transform->graphicsScale.y = 0.0f;
    }
}

void ForceCurrency::Update(float dt)
{
    (void)dt;
    // FollowForce uses the owner unchecked, so this guard must stay ahead of it.
    if (owner == nullptr)
        return;
    if (Sprite* sprite = owner->GetComponent<Sprite>()) {
        sprite->r = 0.0f;
        sprite->g = 0.0f;
        sprite->b = 0.0f;
        sprite->a = 0.0f;
    }
    if (resetting)
        StepRefill();
    FollowForce();
}

void ForceCurrency::OnMessage(Message& message)
{
    if (const ForceRequest* request = ReadForceMessage(message, ForceMessage::RequestForce)) {
        if (request->team == Team)
            SendForceMessage(target, ForceMessage::ReturnForce, ForceReport{Team, force});
    } else if (const ForceUse* use = ReadForceMessage(message, ForceMessage::UsedForce)) {
        if (use->team == Team)
            force -= use->amount;
    } else if (IsForceMessage(message, ForceMessage::ResetForce)) {
        resetting = true;
        refillRequested = true;
    } else if (IsForceMessage(message, ForceMessage::SetCharge)) {
        ChargeRules = true;
        force = 0.0f;
    } else if (IsForceMessage(message, ForceMessage::StartCharge)) {
        resetting = true;
        // A charge that replaces a requested refill drops the request, so reaching max under
        // charge rules sends no FinishedReset.
        refillRequested = false;
        force = 0.0f;
    } else if (IsForceMessage(message, ForceMessage::Launch)) {
        // Fire has to carry the charge built up so far, so it goes out before force is zeroed.
        SendForceMessage(target, ForceMessage::Fire, ForceValue{force});
        force = 0.0f;
        resetting = false;
        refillRequested = false;
    }
}

void ForceCurrency::DescribeFields(FieldList& fields)
{
    fields.Int("Team", &Team).SavedOnly();
    fields.Int("Max", &Max).SavedOnly();
    fields.Float("ResetSpeed", &ResetSpeed).SavedOnly();
    fields.Bool("ChargeRules", &ChargeRules).SavedOnly();
}

Script* CreateForceCurrency()
{
    return new ForceCurrency(9, "Errar", 10, 2.0f);
}
