// Paying a player points: bubbles that fly from the player (or a given
// place) to its score text, which counts them in as they arrive.
//
// API:
//   void PayPoints(const CharacterController& player, int32_t points, const Vec3& at)
//       at (0, 0, 0) means around the player. Bubbles worth 1 or 2 until the points are
//       paid; nothing for no points, an inert or unscored player, or while a dead object
//       is being updated. Without the player's score puller a bubble only floats.
#pragma once

#include "core/Vec3.h"

#include <cstdint>

class CharacterController;

void PayPoints(const CharacterController& player, int32_t points, const Vec3& at);
