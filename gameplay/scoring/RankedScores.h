// The four scores as the score texts hold them now, ranked highest first.
//
// API:
//   std::vector<RankedScore> GetRankedScores()
//     (player index, score) for "ScoreText".."ScoreText4" (the first living
//     object of each name, its "ScoreScript"); a missing text or script scores
//     MissingScore (-1337); equal scores keep index order
#pragma once

#include "gameplay/players/PlayerIdentity.h"

#include <vector>

std::vector<RankedScore> GetRankedScores();
