// The whale's health, riders and spout.
#include "gameplay/minigames/whale/WhaleParts.h"

#include <cmath>
#include <vector>

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "gameplay/minigames/whale/PiratePathing.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PayPoints.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

// Holds the fight around the whale: riders pass player hits on to the boss, the boss counts them
// and tells its pathing to leave, and the spout throws cannonballs. A rider finds its boss through
// a reference and follows it until knocked off; if the boss object is gone, the rider goes too.
// Fountains keep their own timers but share the switch declared here, so one call turns them all
// on or off. A new fountain clears that switch, and it must be set again before any spraying
// starts.
struct FountainState {
    bool enabled = false;
};

FountainState Fountains;

// Gives null for a contact without a second body, which the callers must allow for.
GameObject* SecondObject(const VornPhysics::Contact& contact)
{
    return contact.bodyB != nullptr ? contact.bodyB->owner : nullptr;
}

bool HitByPlayer(const VornPhysics::Contact& contact)
{
    const GameObject* other = SecondObject(contact);
    return other != nullptr && IsPlayerName(other->name);
}

}  // namespace

// A full set of four riders with two hits each can pass on eight hits, and health starts at 7, so
// the seventh sends the whale away with one rider hit to spare.
void BossHealth::TakeHit(VornPhysics::Contact& contact)
{
    if (owner == nullptr || !owner->alive || !IsFastPlayerHit(contact))
        return;
    if (HitByPlayer(contact)) {
        PlaySound(WhaleLaughSoundId, SoundKindEffect);
        --health;
    }
    if (health > 0)
        return;
    // Sets a flag instead of ending the whale, which stays alive until its pathing next changes
    // pass. Further hits meanwhile just set the flag again.
    if (auto* pathing = owner->GetScript<PiratePathing>())
        pathing->stopFlag = true;
}

void BossHealth::DescribeFields(FieldList& fields)
{
    fields.Group("BossHealth");
}

void BarnacleLogic::Update(float dt)
{
    (void)dt;
    firstUpdate = true;
    if (owner == nullptr)
        return;
    const GameObject* whale = boss.Get();
    // Tested before fallen, so a barnacle already dropping disappears with the whale as well.
    if (whale == nullptr) {
        owner->alive = false;
        return;
    }
    // A fallen barnacle is no longer put back on its seat, which lets its body carry it away.
    if (!fallen)
        owner->GetComponent<Transform>()->position = whale->GetComponent<Transform>()->position + offset;
}

void HitBossThroughRider(const GameObject& followed, VornPhysics::Contact& contact)
{
    if (auto* health = followed.GetScript<BossHealth>())
        health->TakeHit(contact);
}

void BarnacleLogic::OnCollision(VornPhysics::Contact& contact)
{
    // The fallen test stops a dropping barnacle from paying points or hurting the boss again.
    if (owner == nullptr || !owner->alive || fallen || !IsFastPlayerHit(contact) || !HitByPlayer(contact))
        return;
    PlaySound(BarnacleSoundId, SoundKindEffect);
    --hitsLeft;
    // Cannot be null here, because HitByPlayer has already found a player's object in this
    // contact.
    GameObject* hitter = SecondObject(contact);
    if (auto* controller = hitter->GetScript<CharacterController>())
        PayPoints(*controller, BarnaclePoints, Vec3());
    const GameObject* whale = boss.Get();
    if (auto* health = whale != nullptr ? whale->GetScript<BossHealth>() : nullptr)
        health->TakeHit(contact);
    // With two hits, the first leaves 1 and returns; the second leaves 0 and goes on to the fall.
    if (hitsLeft >= 1)
        return;
    fallen = true;
    if (auto* body = owner->GetComponent<VornPhysics::RigidBody>()) {
        body->acceleration = Vec3(0.0f, -2.0f, 0.0f);
        // The inverse mass of 2, a mass of 0.5, makes the body movable.
        body->inverseMass = 2.0f;
    }
}

void BarnacleLogic::DescribeFields(FieldList& fields)
{
    fields.Group("barnaclelogic");
}

Fountain::Fountain()
{
    // A new fountain waits for the next pass to switch the spouts on.
    Fountains.enabled = false;
}

// A trigger set while the fountains are off is kept and starts its spray once they are on.
// Switching them off in mid-spray holds back the balls, but the game clock runs on towards the end
// of the spray.
void Fountain::Update(float dt)
{
    (void)dt;
    firstUpdate = true;
    if (!Fountains.enabled)
        return;
    if (startTrigger) {
        // The first ball waits for an update at which the clock has passed this moment, as the
        // test below is strict.
        sprayStart = nextShot = GameClock();
        startTrigger = false;
        spraying = true;
    }
    if (!spraying)
        return;
    if (GameClock() > nextShot) {
        SprayCannonball();
        // The next gap is drawn afresh after a shot: a draw of 0 gives no wait, RandomMax gives
        // the full 0.2 seconds.
        nextShot = GameClock() + interval * static_cast<float>(Random()) / static_cast<float>(RandomMax);
    }
    if (GameClock() > sprayStart + duration)
        spraying = false;
}

void Fountain::SprayCannonball()
{
    PlaySound(WhaleSpraySoundId, SoundKindEffect);
    // Maps the draw to -1 to 1 times the spread around straight up: 0 gives 60 degrees, RandomMax
    // gives 120.
    const float degrees =
        90.0f + spread * (static_cast<float>(Random()) / (static_cast<float>(RandomMax) / 2.0f) - 1.0f);
    const float theta = degrees * 3.1415927f / 180.0f;
    const Vec3 d(std::cos(theta), std::sin(theta), 0.0f);
    const std::vector<GameObject*> balls = LoadLevel("cannonball");
    // The sound has already played by now, even if no ball can be thrown.
    if (balls.empty() || owner == nullptr)
        return;
    GameObject* ball = balls.back();
    ball->GetComponent<Transform>()->position = owner->GetComponent<Transform>()->position + d * 0.1f;
    if (auto* body = ball->GetComponent<VornPhysics::RigidBody>())
        body->velocity = d * speed;
}

void Fountain::DescribeFields(FieldList& fields)
{
    fields.Group("fountain");
    // Points at the shared switch, so changing it on one fountain changes it for all of them.
    fields.Bool("MadeItToTheEditor", &Fountains.enabled).EditorOnly();
}

bool FountainsEnabled()
{
    return Fountains.enabled;
}

void SetFountainsEnabled(bool enabled)
{
    Fountains.enabled = enabled;
}

void ResetFountains()
{
    Fountains = FountainState{};
}

Script* CreateBossHealth()
{
    return new BossHealth();
}

Script* CreateBarnacleLogic()
{
    return new BarnacleLogic();
}

Script* CreateFountain()
{
    return new Fountain();
}
