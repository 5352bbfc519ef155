// The score texts' names and pullers.
#include "gameplay/scoring/ScoreTexts.h"

const char* const ScoreTextNames[MaxPlayers] = {"ScoreText", "ScoreText2", "ScoreText3", "ScoreText4"};

VornPhysics::WobblyPuller* ScorePullers[MaxPlayers] = {};
