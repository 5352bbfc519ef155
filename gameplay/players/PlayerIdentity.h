// Who is a player: the name rule, the per-player tables (colours, images),
// the ranking of the four scores, the boss-health lookup and the fast-hit test.
//
// API:
//   int32_t PlayerIndexFromName(const std::string&)   "P...d" with d in 1..5 -> d - 1, else -1
//   bool IsPlayerName(const std::string&)
//   extern const std::array<Vec3, 5> PlayerColors    0..255 per channel
//   Vec3 PlayerColorFromName(const std::string&)       (0, 0, 0) for a non-player name
//   void PlayerTint(int32_t index, float& r, float& g, float& b)
//       the colour as a sprite tint (clamped 0..255, / 255); (0, 0, 0) outside 0..4
//   const char* PlayerSpriteName(int32_t index)        "rp.png".."gp.png"; "" outside 0..3
//   using RankedScore = std::pair<int32_t, int32_t>    (player index, score)
//   constexpr int32_t MissingScore = -1337
//   bool CompareScoreDescending(const RankedScore&, const RankedScore&)
//   std::vector<RankedScore> RankScores(const std::array<int32_t, 4>& scores)
//       highest first, equal scores in index order
//   Script* GetBossHealth(int32_t objectId)           that object's "bosshealth" script, or null
//   bool IsFastPlayerHit(const VornPhysics::Contact&)
//       the first body (A, then B) whose owner has a player name moves faster than 2.0
#pragma once

#include "core/PlayerCount.h"
#include "core/Vec3.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Script;
namespace VornPhysics {
struct Contact;
}

constexpr int32_t PlayerColorCount = 5;
constexpr int32_t MissingScore = -1337;

int32_t PlayerIndexFromName(const std::string& name);
bool IsPlayerName(const std::string& name);

extern const std::array<Vec3, PlayerColorCount> PlayerColors;
Vec3 PlayerColorFromName(const std::string& name);
void PlayerTint(int32_t index, float& r, float& g, float& b);
const char* PlayerSpriteName(int32_t index);

using RankedScore = std::pair<int32_t, int32_t>;
bool CompareScoreDescending(const RankedScore& a, const RankedScore& b);
std::vector<RankedScore> RankScores(const std::array<int32_t, MaxPlayers>& scores);

Script* GetBossHealth(int32_t objectId);

bool IsFastPlayerHit(const VornPhysics::Contact& contact);
