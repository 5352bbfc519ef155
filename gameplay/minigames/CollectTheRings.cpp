// The ring-collecting minigame.
#include "gameplay/minigames/CollectTheRings.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/PlayerCount.h"
#include "core/Random.h"
#include "core/Serializer.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/PayPoints.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"
#include "physics/Spring.h"

namespace {

// Scatters rings over the arena, hangs them on players by springs and turns them into points.
// OnTrigger moves a ring from free to chained by renaming it and appending a reference to the
// player's chain; DropRings reverses that, and CashIn takes references off the back. The object
// name decides whether a ring can be picked up, so name, spring and chain entry have to change
// together. The separate list of spawned rings lets End remove free and chained ones alike.
constexpr int32_t StartRings = 20;
constexpr int32_t RingsPerSecond = 2;
constexpr float SpringConstant = 8.0f;
constexpr float SpringRestLength = 0.1f;
// Least difference between the two players' speeds along the contact normal for a ram to cost
// anyone a chain.
constexpr float HardContact = 1.0f;

// Index 0..3 of a player name; the fifth player's name has no chain.
int32_t ChainIndex(const GameObject* object)
{
    if (object == nullptr)
        return -1;
    const int32_t index = PlayerIndexFromName(object->name);
    return index < MaxPlayers ? index : -1;
}

CharacterController* ControllerOf(int32_t player)
{
    GameObject* object = PlayerObject(player);
    return object != nullptr ? object->GetScript<CharacterController>() : nullptr;
}

GameObject* OwnerOf(VornPhysics::RigidBody* body)
{
    return body != nullptr ? body->owner : nullptr;
}

}  // namespace

CollectTheRings::CollectTheRings() : Objective("Collect the Rings", 20)
{}

void CollectTheRings::SpawnRing()
{
    const std::vector<GameObject*> loaded = LoadLevel(FreeName);
    if (loaded.empty())
        return;
    GameObject* ring = loaded.front();
    // A draw of 0 gives y = -7 and one of 32767 gives y = 7; x runs from -12 to 12 in the same
    // way.
    const float y = static_cast<float>(Random()) / (32767.0f / 14.0f) - 7.0f;
    const float x = static_cast<float>(Random()) / (32767.0f / 24.0f) - 12.0f;
    ring->GetComponent<Transform>()->position = Vec3(x, y, 0.0f);
    spawnedRings.emplace_back(ring);
}

void CollectTheRings::Start()
{
    Objective::Start();
    spawnTime = GameClock() + 1.0f;
    spawnedRings.reserve(30);
    for (int32_t n = 0; n < StartRings; ++n)
        SpawnRing();
}

void CollectTheRings::Update(float dt)
{
    (void)dt;
    if (GameClock() <= spawnTime)
        return;
    for (int32_t n = 0; n < RingsPerSecond; ++n)
        SpawnRing();
    // The next second counts from now, not from the missed deadline, so a long frame delays later
    // spawns and cash-ins instead of causing several at once.
    spawnTime = GameClock() + 1.0f;
    for (int32_t player = 0; player < MaxPlayers; ++player)
        CashIn(player);
}

void CollectTheRings::CashIn(int32_t player)
{
    std::vector<ObjectRef>& chain = chains[player];
    if (chain.empty())
        return;
    // The reference leaves the chain whether or not its ring still exists. A ring that is already
    // gone uses up this second's cash-in without paying.
    GameObject* ring = chain.back().Get();
    chain.pop_back();
    if (ring == nullptr)
        return;
    if (CharacterController* controller = ControllerOf(player))
        PayPoints(*controller, 1, ring->GetComponent<Transform>()->position);
    ring->alive = false;
}

void CollectTheRings::OnTrigger(TriggerPair& pair)
{
    const int32_t p = ChainIndex(pair.self);
    GameObject* ring = pair.other;
    // The name test turns away rings that already hang on a chain, including the player's own.
    if (p < 0 || ring == nullptr || ring->name != FreeName || !GetObjectManager().MayMove(ring))
        return;
    // Renaming comes first among the changes, so a second player touching the ring in the same
    // frame fails the name test above and it cannot join two chains.
    ring->name = ChainedName;
    PlaySound(PickupSound, 0);
    if (Sprite* sprite = ring->GetComponent<Sprite>()) {
        PlayerTint(p, sprite->r, sprite->g, sprite->b);
        sprite->a = std::clamp(sprite->a, 0.0f, 1.0f);
    }
    std::vector<ObjectRef>& chain = chains[p];
    // The spring pulls towards the last ring of the chain, or towards the player when the chain is
    // empty or that ring is gone. The anchor has to be chosen before the new ring is appended, or
    // the ring would be tied to itself.
    GameObject* anchor = chain.empty() ? nullptr : chain.back().Get();
    if (anchor == nullptr)
        anchor = PlayerObject(p);
    if (auto* body = ring->GetComponent<VornPhysics::RigidBody>())
        body->generators.push_back(new VornPhysics::Spring(anchor, SpringConstant, SpringRestLength));
    chain.emplace_back(ring);
}

void CollectTheRings::OnCollision(VornPhysics::Contact& contact)
{
    GameObject* first = OwnerOf(contact.bodyA);
    GameObject* second = OwnerOf(contact.bodyB);
    const int32_t p = ChainIndex(first);
    if (p < 0 || second == nullptr)
        return;
    if (second->name == "whale")
        DropRings(p);
    const int32_t q = ChainIndex(second);
    if (q < 0)
        return;
    // Only motion along the contact normal counts, so a fast graze is weak. With a = 5 and b = 2
    // the difference is 3, and the second player, being slower, drops the chain; with 5 and 4.5
    // nobody does.
    const float a = std::fabs(contact.bodyA->velocity.Dot(contact.normal));
    const float b = std::fabs(contact.bodyB->velocity.Dot(contact.normal));
    if (std::fabs(a - b) < HardContact)
        return;
    DropRings(a > b ? q : p);
    PlaySound(LoseSound, 0);
}

void CollectTheRings::DropRings(int32_t player)
{
    if (!IsPlayerIndex(player))
        return;
    for (const ObjectRef& chained : chains[player]) {
        GameObject* ring = chained.Get();
        if (ring == nullptr)
            continue;
        // Clearing the generators cuts the spring, but it also removes any other force generator
        // on the ring's body.
        if (auto* body = ring->GetComponent<VornPhysics::RigidBody>())
            body->generators.clear();
        // With its free name back, the ring passes the test in OnTrigger again and anyone with a
        // chain may take it.
        ring->name = FreeName;
        if (Sprite* sprite = ring->GetComponent<Sprite>()) {
            sprite->r = sprite->g = sprite->b = 0.25f;
            sprite->a = std::clamp(sprite->a, 0.0f, 1.0f);
        }
    }
    chains[player].clear();
}

void CollectTheRings::End()
{
    Objective::End();
    for (const ObjectRef& spawned : spawnedRings) {
        if (GameObject* ring = spawned.Get())
            ring->alive = false;
    }
    for (int32_t player = 0; player < MaxPlayers; ++player) {
        // The award counts chain entries and needs no ring lookup, so it still works after the
        // loop above has marked the rings dead. Three entries pay 3 points at once.
        const int32_t held = static_cast<int32_t>(chains[player].size());
        if (held == 0)
            continue;
        if (CharacterController* controller = ControllerOf(player))
            PayPoints(*controller, held, Vec3(0.0f, 0.0f, 0.0f));
        chains[player].clear();
    }
}

Objective* CreateCollectTheRings()
{
    return new CollectTheRings();
}
