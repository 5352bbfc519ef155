// The crown minigame.
#include "gameplay/minigames/GetTheCrown.h"

#include "audio/Audio.h"
#include "core/PlayerCount.h"
#include "core/Serializer.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PayPoints.h"
#include "gameplay/scoring/RankedScores.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

// Keeps one crown above a holder and pays that holder over time. Start loads the crown and picks
// the first holder, Update moves the crown and pays, and OnCollision changes the holder. The
// holder index ties these together: while it is no valid player index, nothing is paid, moved or
// stolen. Update also reopens stealing, which OnCollision closes after a successful steal.
constexpr int CrownSoundId = 25;

int32_t PlayerIndexOf(const VornPhysics::RigidBody* body)
{
    return body != nullptr && body->owner != nullptr ? PlayerIndexFromName(body->owner->name) : -1;
}

}  // namespace

GetTheCrown::GetTheCrown() : Objective("Steal the Crown!", 20)
{}

void GetTheCrown::MoveCrownToHolder(int32_t index) const
{
    if (!IsPlayerIndex(index))
        return;
    GameObject* crownObject = crown.Get();
    GameObject* player = players[index].Get();
    // The crown stays where it is when either object is gone or the object manager does not let it
    // be moved.
    if (crownObject == nullptr || player == nullptr || !GetObjectManager().MayMove(crownObject))
        return;
    const Vec3 position = *player->GetComponent<Transform>()->GetPosition();
    crownObject->GetComponent<Transform>()->SetPosition(position + Vec3(0.0f, 1.0f, 0.0f));
}

void GetTheCrown::PayHolder(int32_t points) const
{
    if (!HasHolder())
        return;
    GameObject* player = players[holder].Get();
    auto* controller = player != nullptr ? player->GetScript<CharacterController>() : nullptr;
    if (controller != nullptr)
        PayPoints(*controller, points, Vec3(0.0f, 0.0f, 0.0f));
}

void GetTheCrown::Start()
{
    Objective::Start();
    endBonus = 4;
    awardTime = 0.0f;
    players = PlayerObjectRefs();

    const std::vector<GameObject*> loaded = LoadLevel("starsonfish");
    crown.Set(loaded.empty() ? nullptr : loaded.front());

    GameObject* text = GetObjectManager().FindObjectByName("ScoreText");
    scoreText.Set(text);
    // Without a "ScoreText" object no holder is chosen. The crown then stays unowned, because a
    // steal needs an existing holder.
    if (text == nullptr)
        return;
    const std::vector<RankedScore> ranking = GetRankedScores();
    // The ranking's last entry is the last-placed player.
    if (!ranking.empty())
        holder = ranking.back().first;
    MoveCrownToHolder(holder);
}

void GetTheCrown::Update(float dt)
{
    awardTime += dt;
    stealLock = false;
    if (crown.Get() == nullptr)
        return;
    MoveCrownToHolder(holder);
    if (awardTime >= 1.0f) {
        // The overshoot is dropped: an award at 1.02 seconds restarts from 0, not from 0.02.
        awardTime = 0.0f;
        PayHolder(3);
    }
}

void GetTheCrown::OnCollision(VornPhysics::Contact& contact)
{
    if (stealLock || !IsFastPlayerHit(contact))
        return;
    const int32_t first = PlayerIndexOf(contact.bodyA);
    const int32_t second = PlayerIndexOf(contact.bodyB);
    // Both bodies must belong to players, and somebody must already hold the crown.
    if (first < 0 || second < 0 || !HasHolder())
        return;
    // The crown passes only between the four players.
    if (second == holder && first < MaxPlayers)
        holder = first;
    else if (first == holder && second < MaxPlayers)
        holder = second;
    else
        return;
    // Without the lock, a second contact between the same two players in this frame could hand the
    // crown straight back.
    stealLock = true;
    PlaySound(CrownSoundId, 0);
    MoveCrownToHolder(holder);
}

void GetTheCrown::End()
{
    // The bonus depends on the holder index alone, so it is paid even if the crown object has
    // already gone.
    PayHolder(endBonus);
    if (GameObject* crownObject = crown.Get())
        crownObject->alive = false;
    crown.Clear();
    Objective::End();
}

Objective* CreateGetTheCrown()
{
    return new GetTheCrown();
}
