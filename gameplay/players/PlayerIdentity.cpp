// Player names, colours, images, ranking and the fast-hit test.
#include "gameplay/players/PlayerIdentity.h"

#include "core/PlayerCount.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

#include <algorithm>

// Decides from an object's name whether it is a player, and derives colour, tint and the fast-hit
// test from that index. The colour table has one entry more than there are players, so name and
// colour lookups accept index 4 while sprite names and score ranking stop at MaxPlayers.
const std::array<Vec3, PlayerColorCount> PlayerColors = {
    Vec3(255.0f, 0.0f, 0.0f),      // red
    Vec3(255.0f, 255.0f, 255.0f),  // white
    Vec3(0.0f, 0.0f, 255.0f),      // blue
    Vec3(255.0f, 255.0f, 0.0f),    // yellow
    Vec3(1.0f, 1.0f, 1.0f),        // near black
};

int32_t PlayerIndexFromName(const std::string& name)
{
    if (name.empty() || name.front() != 'P')
        return -1;
    // Only the first and last characters count: "P1" gives 0 and "Pearl5" gives 4, while "P10"
    // gives -1 because '0' - '1' is below zero. A lone "P" yields 31 and is refused too.
    const int32_t digit = name.back() - '1';
    return digit >= 0 && digit <= 4 ? digit : -1;
}

bool IsPlayerName(const std::string& name)
{
    return PlayerIndexFromName(name) != -1;
}

Vec3 PlayerColorFromName(const std::string& name)
{
    const int32_t index = PlayerIndexFromName(name);
    return index >= 0 ? PlayerColors[index] : Vec3();
}

void PlayerTint(int32_t index, float& r, float& g, float& b)
{
    const Vec3 color = index >= 0 && index < PlayerColorCount ? PlayerColors[index] : Vec3();
    r = std::clamp(color.x, 0.0f, 255.0f) / 255.0f;
    g = std::clamp(color.y, 0.0f, 255.0f) / 255.0f;
    b = std::clamp(color.z, 0.0f, 255.0f) / 255.0f;
}

const char* PlayerSpriteName(int32_t index)
{
    static const char* const names[MaxPlayers] = {"rp.png", "wp.png", "bp.png", "gp.png"};
    return IsPlayerIndex(index) ? names[index] : "";
}

bool CompareScoreDescending(const RankedScore& a, const RankedScore& b)
{
    // The comparison must stay strict: with >=, equal scores would break the ordering
    // std::stable_sort requires.
    return a.second > b.second;
}

// Scores {3, 7, 7, 1} come back as (1, 7), (2, 7), (0, 3), (3, 1).
std::vector<RankedScore> RankScores(const std::array<int32_t, MaxPlayers>& scores)
{
    std::vector<RankedScore> ranked;
    for (int32_t i = 0; i < MaxPlayers; ++i)
        ranked.emplace_back(i, scores[i]);
    // Stable: equal scores keep index order.
    std::stable_sort(ranked.begin(), ranked.end(), CompareScoreDescending);
    return ranked;
}

Script* GetBossHealth(int32_t objectId)
{
    // A negative id would turn into a huge unsigned one in the cast below.
    if (objectId < 0)
        return nullptr;
    const GameObject* object = GetObjectManager().GetObject(static_cast<uint32_t>(objectId));
    return object != nullptr ? object->GetScript("bosshealth") : nullptr;
}

namespace {

bool OwnedByPlayer(const VornPhysics::RigidBody* body)
{
    return body != nullptr && body->owner != nullptr && IsPlayerName(body->owner->name);
}

}  // namespace

bool IsFastPlayerHit(const VornPhysics::Contact& contact)
{
    // Body A wins when both are players, so a slow player A hides a fast player B. A speed of
    // exactly 2.0 does not count.
    const VornPhysics::RigidBody* body = nullptr;
    if (OwnedByPlayer(contact.bodyA))
        body = contact.bodyA;
    else if (OwnedByPlayer(contact.bodyB))
        body = contact.bodyB;
    return body != nullptr && body->velocity.Length() > 2.0f;
}
