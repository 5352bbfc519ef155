// GivePoints: payments for fast hits, chests and breaking.
#include "gameplay/scoring/GivePoints.h"

#include <cmath>
#include <limits>

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PayPoints.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

namespace {

// Turns fast player hits into payments and, for breakable objects, into a countdown to breaking.
// OnCollision counts the hit and pays the hitter through PayPoints; Break, called from there or by
// a DeathTimer, only marks the object and notes the time. Update then drives the flight and ends
// the object.
constexpr float DegreesToRadians = 3.14159265f / 180.0f;

void PlayEffect(int soundId)
{
    PlaySound(soundId, SoundKindEffect);
}

// While this is null, chest sounds go to PlayEffect.
GivePointsSoundPlayer soundPlayer = nullptr;

void PlayChestSound(int soundId)
{
    (soundPlayer != nullptr ? soundPlayer : PlayEffect)(soundId);
}

}  // namespace

void SetGivePointsSoundPlayer(GivePointsSoundPlayer player)
{
    soundPlayer = player;
}

GivePoints::GivePoints(int32_t points, bool treasureChest, int32_t hits)
    : Component(ComponentType::GivePoints),
      PointsGiven(points),
      isTreasureChest(treasureChest),
      hitsToBreak(hits)
{}

Component* CreateGivePoints()
{
    return new GivePoints();
}

void GivePoints::OnCollision(VornPhysics::Contact& contact)
{
    if (!IsFastPlayerHit(contact) || owner == nullptr || !owner->alive)
        return;

    if (isTreasureChest) {
        // The count is read before this hit lowers it. A chest with 3 hits and 10 points puffs
        // twice for 1 point each, then exhales and pays 10.
        if (hitsToBreak == 3)
            PlayChestSound(ChestPuffSoundId);
        else if (hitsToBreak == 2)
            PlayChestSound(ChestSecondPuffSoundId);
    }
    // The breaking hit pays in full.
    if (hitsToBreak == 1)
        isTreasureChest = false;
    // A negative count never comes to 0; it stops at the lowest value instead of wrapping.
    if (hitsToBreak != 0 && hitsToBreak != std::numeric_limits<int32_t>::min()) {
        // A count of 0 means hits never break the object, so it must not be lowered.
        --hitsToBreak;
        if (hitsToBreak == 0) {
            PlayChestSound(ChestExhaleSoundId);
            Break();
        }
    }

    GameObject* hitter = contact.bodyB != nullptr ? contact.bodyB->owner : nullptr;
    if (hitter == nullptr || !IsPlayerName(hitter->name))
        return;
    // The zero position makes the bubbles start around the player, not at the object hit.
    if (auto* controller = hitter->GetScript<CharacterController>())
        PayPoints(*controller, isTreasureChest ? 1 : PointsGiven, Vec3(0.0f, 0.0f, 0.0f));
}

void GivePoints::Break()
{
    // Later calls must not move breakTime: an expired DeathTimer calls Break on each of its
    // updates, which would otherwise put off the end forever.
    if (broken || owner == nullptr)
        return;
    broken = true;
    if (VornPhysics::Collider* collider = GetCollider(owner))
        collider->ghost = true;
    breakTime = GameClock();
}

void GivePoints::Update(float dt)
{
    (void)dt;
    if (!broken || owner == nullptr)
        return;
    if (auto* body = owner->GetComponent<VornPhysics::RigidBody>()) {
        Vec3 velocity = body->velocity;
        // A body nearly at rest has no usable direction and could divide by zero below, so it gets
        // a random one.
        if (velocity.LengthSquared() <= 0.00001f) {
            const float angle =
                static_cast<float>(Random()) * 360.0f / static_cast<float>(RandomMax) * DegreesToRadians;
            velocity = Vec3(std::cos(angle), std::sin(angle), 0.0f);
        }
        // Rescaled on each update, so other forces can turn the object but not slow it for long:
        // (3, 4, 0) has length 5 and becomes (6, 8, 0).
        body->velocity = velocity * (BrokenSpeed / velocity.Length());
        body->damping = 1.0f;
        body->angularVelocity = Vec3(0.0f, 0.0f, 10.0f);
    }
    // Outside the body check, so an object without a body ends too.
    if (GameClock() >= breakTime + BrokenLifetime)
        owner->alive = false;
}

void GivePoints::DescribeFields(FieldList& fields)
{
    fields.Group(Name);
    fields.Int("PointsGiven", &PointsGiven).Label("Points Given");
    fields.Int("Hits To Break", &hitsToBreak);
    fields.Bool("Is Treasure Chest", &isTreasureChest);
}
