// The players' score texts: their object names and the pullers that draw
// point bubbles to them.
//
// API:
//   constexpr int ScorePlayerCount = 4
//   const char* const ScoreTextNames[4]     "ScoreText", "ScoreText2", "ScoreText3", "ScoreText4"
//   VornPhysics::WobblyPuller* ScorePullers[4]   by player index; replaced by every BuildArena
//                                           (generators live for the whole run)
#pragma once

namespace VornPhysics {
class WobblyPuller;
}

constexpr int ScorePlayerCount = 4;
extern const char* const ScoreTextNames[ScorePlayerCount];

extern VornPhysics::WobblyPuller* ScorePullers[ScorePlayerCount];
