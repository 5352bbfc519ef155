// The players' score texts: their object names and the pullers that draw
// point bubbles to them.
//
// API:
//   const char* const ScoreTextNames[4]     "ScoreText", "ScoreText2", "ScoreText3", "ScoreText4"
//   VornPhysics::WobblyPuller* ScorePullers[4]   by player index; replaced by every BuildArena
//                                           (generators live for the whole run)
#pragma once

#include "core/PlayerCount.h"

namespace VornPhysics {
class WobblyPuller;
}

extern const char* const ScoreTextNames[MaxPlayers];

extern VornPhysics::WobblyPuller* ScorePullers[MaxPlayers];
