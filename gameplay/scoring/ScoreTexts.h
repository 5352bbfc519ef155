// The players' score texts: their object names and the pullers that draw
// point bubbles to them.
//
// API:
//   const char* const ScoreTextNames[4]     "ScoreText", "ScoreText2", "ScoreText3", "ScoreText4"
//   VornPhysics::WobblyPuller* ScorePuller(int player)   null outside 0..3 or when none
//   void SetScorePuller(int player, WobblyPuller*)       replaced by every BuildArena
//                                           (generators live for the whole run); no-op outside 0..3
//   void ResetScorePullers()                none for any player
#pragma once

#include "core/PlayerCount.h"

namespace VornPhysics {
class WobblyPuller;
}

extern const char* const ScoreTextNames[MaxPlayers];

VornPhysics::WobblyPuller* ScorePuller(int player);
void SetScorePuller(int player, VornPhysics::WobblyPuller* puller);
void ResetScorePullers();
