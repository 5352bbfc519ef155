// PointMovment: the states of a point bubble's flight and its one payment.
#include "gameplay/scoring/PointMovment.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/PlayerCount.h"
#include "gameplay/scoring/ScoreScript.h"
#include "gameplay/scoring/ScoreTexts.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"
#include "physics/WobblyPuller.h"

#include <cmath>

namespace {

// Flies a point bubble to its player's score text and pays on destruction. Update finds the text
// once, checks for arrival, steers by the current state and only then may move to the next one.
// Arrival merely marks the bubble dead; the message leaves from the destructor.
enum BubbleState : int32_t { FlyOut = 0, Pause = 1, AttachPuller = 2, Pulled = 3 };

// Within this squared distance of its score text a bubble has arrived.
constexpr float ArrivalDistanceSquared = 0.1f;

bool IsScoringPlayer(int32_t player)
{
    return IsPlayerIndex(player);
}

}  // namespace

PointMovment::PointMovment() : stateStart(GameClock())
{}

PointMovment::~PointMovment()
{
    // Comes before the player check, so a bubble that pays nobody is still heard.
    PlaySound(PointBubbleSoundId, SoundKindEffect);
    if (!IsScoringPlayer(player))
        return;
    // The payload lives on this stack frame, so a receiver must read it during the call and not
    // keep the pointer.
    SentPointsPayload payload{points, player};
    Message message(SentPointsMessage);
    message.data = &payload;
    // The receiver is sent to only while it exists and has a ScriptBox.
    SendMessageToObject(receiver.Get(), message);
}

void PointMovment::Update(float dt)
{
    (void)dt;  // the states run on the game clock
    if (owner == nullptr)
        return;
    // Done here and not in the constructor because player is set after construction. A failed
    // search is not repeated.
    if (!targetResolved) {
        target.Set(IsScoringPlayer(player) ? GetObjectManager().FindObjectByName(ScoreTextNames[player]) : nullptr);
        targetResolved = true;
    }
    const GameObject* text = target.Get();
    if (text == nullptr)
        return;

    const Vec3 position = owner->GetComponent<Transform>()->position;
    const Vec3 toTarget = text->GetComponent<Transform>()->position - position;
    // The limit is squared: 0.1 means a distance of about 0.32.
    if (toTarget.LengthSquared() < ArrivalDistanceSquared) {
        owner->alive = false;
        return;
    }
    const Vec3 direction =
        launchAngle != StraightToTarget ? Vec3(std::cos(launchAngle), std::sin(launchAngle), 0.0f) : toTarget;

    if (auto* body = owner->GetComponent<VornPhysics::RigidBody>()) {
        switch (state) {
        case FlyOut: {
            const float length = direction.Length();
            // Scaled to length 1, so the bubble leaves at speed 1 however far away the text is.
            body->velocity = length > 0.0f ? direction * (1.0f / length) : direction;
            break;
        }
        case Pause:
            body->velocity = Vec3();
            break;
        case AttachPuller:
            // Must run only once, or the puller would be added again. The state's duration of 0
            // ensures that: the same update moves on to Pulled.
            if (VornPhysics::WobblyPuller* puller = ScorePuller(player))
                body->generators.push_back(puller);
            break;
        default:
            break;  // the puller alone moves the bubble
        }
    }

    if (GameClock() >= stateStart + stateDuration) {
        // Counts from now, so a long frame delays the later states but skips none.
        stateStart = GameClock();
        switch (state) {
        case FlyOut:
            state = Pause;
            stateDuration = 0.3f;
            break;
        case Pause:
            state = AttachPuller;
            stateDuration = 0.0f;
            break;
        case AttachPuller:
            state = Pulled;
            // Running out would change nothing, as Pulled has no next state.
            stateDuration = 9999999.0f;
            break;
        default:
            break;
        }
    }
}

void PointMovment::DescribeFields(FieldList& fields)
{
    fields.Group("pointmovment");
    fields.Float("state duration", &stateDuration).EditorOnly();
}

Script* CreatePointMovment()
{
    return new PointMovment();
}
