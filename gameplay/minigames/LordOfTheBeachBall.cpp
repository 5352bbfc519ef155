// The beach-ball minigame.
#include "gameplay/minigames/LordOfTheBeachBall.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/PlayerCount.h"
#include "core/Serializer.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PayPoints.h"
#include "gameplay/scoring/RankedScores.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/Transform.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

// Gives a ball to one player at a time and pays that owner at intervals. Start loads the ball, the
// first Update picks an owner from the ranking, and later hits reported to OnCollision replace the
// owner. Both routes go through SetBallColour, which keeps the owner index and the ball's texture
// in step. End marks the ball dead before the base class finishes.
constexpr int BallHitSoundId = 20;

// Indexed by player, so the order must match the player indices and there must be one texture for
// each.
constexpr const char* BallTextures[MaxPlayers] = {"redball.png", "whiteball.png", "blueball.png", "yellowball.png"};

}  // namespace

LordOfTheBeachBall::LordOfTheBeachBall() : Objective("Touch The Ball!", 20), lastAward(GameClock())
{}

void LordOfTheBeachBall::SetBallColour(int32_t index)
{
    // The owner is stored before the range check, so an index outside the four players leaves the
    // ball unowned for payment while its texture stays as it was.
    owner = index;
    if (!IsPlayerIndex(index))
        return;
    GameObject* ballObject = ball.Get();
    if (Sprite* sprite = ballObject != nullptr ? ballObject->GetComponent<Sprite>() : nullptr)
        sprite->SetTexture(BallTextures[index]);
}

void LordOfTheBeachBall::Start()
{
    const std::vector<GameObject*> loaded = LoadLevel("theball");
    ball.Set(loaded.empty() ? nullptr : loaded.front());
    if (GameObject* ballObject = ball.Get()) {
        // The root raises a damping between 0 and 1, for example 0.81 to 0.9. The lower bound of 0
        // keeps a negative value from turning into NaN.
        if (auto* body = ballObject->GetComponent<VornPhysics::RigidBody>())
            body->damping = std::sqrt(std::max(body->damping, 0.0f));
    }
    Objective::Start();
}

void LordOfTheBeachBall::Update(float dt)
{
    (void)dt;
    // The first owner is chosen once, at the first update. An empty ranking uses up that attempt
    // too, and the ball then waits for a hit.
    if (!coloured) {
        const std::vector<RankedScore> ranking = GetRankedScores();
        if (!ranking.empty())
            SetBallColour(ranking.back().first);
        coloured = true;
    }
    // While there is no owner, lastAward stands still, so a player who takes an unowned ball after
    // a long wait is paid at the next update.
    if (GameClock() < lastAward + 1.0f || !IsPlayerIndex(owner))
        return;
    GameObject* player = PlayerObject(owner);
    auto* controller = player != nullptr ? player->GetScript<CharacterController>() : nullptr;
    GameObject* ballObject = ball.Get();
    if (controller != nullptr && ballObject != nullptr)
        PayPoints(*controller, 3, *ballObject->GetComponent<Transform>()->GetPosition());
    // The clock moves on even when the player or the ball was missing, so a skipped payment is not
    // made up later.
    lastAward = GameClock();
}

void LordOfTheBeachBall::OnCollision(VornPhysics::Contact& contact)
{
    if (!IsFastPlayerHit(contact) || contact.bodyA == nullptr || contact.bodyB == nullptr)
        return;
    const GameObject* first = contact.bodyA->owner;
    const GameObject* second = contact.bodyB->owner;
    // The contact counts only with the player as first body and the ball as second.
    if (first == nullptr || second == nullptr || second->name != BallName)
        return;
    // Only the four players can own the ball.
    const int32_t index = PlayerIndexFromName(first->name);
    if (!IsPlayerIndex(index))
        return;
    PlaySound(BallHitSoundId, 0);
    SetBallColour(index);
}

void LordOfTheBeachBall::End()
{
    if (GameObject* ballObject = ball.Get())
        ballObject->alive = false;
    ball.Clear();
    Objective::End();
}

Objective* CreateLordOfTheBeachBall()
{
    return new LordOfTheBeachBall();
}
