// GetRankedScores: the score texts' scores through the pure ranking.
#include "gameplay/scoring/RankedScores.h"

#include "core/PlayerCount.h"
#include "gameplay/scoring/ScoreScript.h"
#include "gameplay/scoring/ScoreTexts.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

// Finds the score texts by name on each call, so nothing is cached, and passes their scores to
// RankScores in player order.
std::vector<RankedScore> GetRankedScores()
{
    std::array<int32_t, MaxPlayers> scores{};
    for (int i = 0; i < MaxPlayers; ++i) {
        const GameObject* text = GetObjectManager().FindObjectByName(ScoreTextNames[i]);
        const ScoreScript* script = text != nullptr ? text->GetScript<ScoreScript>() : nullptr;
        // Keeps the slot filled, so an absent player is still ranked, below scores of 0 or more.
        scores[i] = script != nullptr ? script->score : MissingScore;
    }
    return RankScores(scores);
}
