// Paying points as bubbles that fly to the player's score text.
#include "gameplay/scoring/PayPoints.h"

#include "core/GameTime.h"
#include "core/Random.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/ScoreTexts.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

#include <cmath>

namespace {

// Splits a payment into bubbles worth 1 or 2 and sets each on its way to the score. PayPoints
// places and tints a bubble, then gives it a PointMovment carrying its share. The score does not
// change here: that share is sent when the mover is destroyed.
constexpr float BubbleLifetime = 4.0f;
constexpr float TwoPi = 6.2831855f;

GameObject* MakeBubble()
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* bubble = objects.GetObject(objects.CreateObject());
    bubble->name = "APoint";
    bubble->AddComponent(new Sprite());
    // Limits the life of a bubble that never arrives. If it has a mover, running out of time still
    // pays, since the mover pays from its destructor.
    bubble->AddComponent(new ScriptBox())->AddScript(new DeathTimer(BubbleLifetime));
    bubble->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));
    return bubble;
}

}  // namespace

void PayPoints(const CharacterController& player, int32_t points, const Vec3& at)
{
    // Nothing to pay, nobody to pay it to, or a dead object paying.
    if (player.ScoreID == "Errar" || points <= 0 || !player.HasValidController() || player.owner == nullptr ||
        GetObjectManager().ActorIsDead())
        return;
    // An exact comparison, so a payment meant for the origin itself also lands around the player.
    const bool aroundPlayer = at.x == 0.0f && at.y == 0.0f && at.z == 0.0f;
    const Vec3 centre = aroundPlayer ? player.owner->GetComponent<Transform>()->position : at;

    while (points != 0) {
        GameObject* bubble = MakeBubble();
        const float angle = static_cast<float>(Random()) * TwoPi / static_cast<float>(RandomMax);
        Transform* transform = bubble->GetComponent<Transform>();
        // Starts the bubble on a circle of radius 1; the mover gets the same angle and so flies
        // straight outwards.
        transform->position = centre + Vec3(std::cos(angle), std::sin(angle), 0.0f);
        transform->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);

        // A rest of 1 or 2 goes out whole, so the loop lands exactly on 0: 5 may split into 2, 1
        // and 2.
        const int32_t value = points > 2 ? 1 + Random() % 2 : points;
        points -= value;
        Sprite* sprite = bubble->GetComponent<Sprite>();
        if (value == 1) {
            sprite->SetTexture("pointbubble1.png");
        } else {
            sprite->SetTexture("pointbubble2.png");
            transform->graphicsScale = Vec3(0.85f, 0.85f, 0.0f);
        }
        PlayerTint(player.Controller, sprite->r, sprite->g, sprite->b);
        sprite->a = 1.0f;

        if (ScorePuller(player.Controller) == nullptr)
            continue;  // never moves, never pays, gone after its lifetime
        auto* mover = new PointMovment();
        mover->points = value;
        mover->player = player.Controller;
        mover->stateStart = GameClock();
        mover->stateDuration = 0.2f;
        mover->launchAngle = angle;
        mover->state = 0;
        // Left empty because the mover finds its target by name on its first update; the receiver
        // comes from the player's scoreObject instead.
        mover->target.Clear();
        mover->receiver.Set(player.scoreObject.Get());
        bubble->GetComponent<ScriptBox>()->AddScript(mover);
    }
}
