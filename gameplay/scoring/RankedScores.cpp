// GetRankedScores: the score texts' scores through the pure ranking.
#include "gameplay/scoring/RankedScores.h"

#include "core/PlayerCount.h"
#include "gameplay/scoring/ScoreScript.h"
#include "gameplay/scoring/ScoreTexts.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

std::vector<RankedScore> GetRankedScores()
{
    std::array<int32_t, MaxPlayers> scores{};
    for (int i = 0; i < MaxPlayers; ++i) {
        const GameObject* text = GetObjectManager().FindObjectByName(ScoreTextNames[i]);
        const Script* script = text != nullptr ? text->GetScript(ScoreScript::Key) : nullptr;
        scores[i] = script != nullptr ? static_cast<const ScoreScript*>(script)->score : MissingScore;
    }
    return RankScores(scores);
}
