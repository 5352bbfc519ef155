// The shipped match's two whirlpools: every player the exit one takes out of
// the stage is back, whole-sized and solid, while at least half of the last
// segment is still to come, whether it steers or not.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "gameplay/match/SegmentManager.h"
#include "physics/Collider.h"

namespace {

bool Whole(const GameObject& player)
{
    const auto* collider = player.GetComponent<VornPhysics::SphereCollider>();
    return player.GetComponent<Transform>()->graphicsScale == Vec3(1.0f, 1.0f, 0.0f) && collider != nullptr &&
           !collider->ghost;
}

struct MatchCase {
    const char* name;
    bool demo;       // the computer drives every player without a pad
    bool stillPads;  // every player has a pad that is never touched
    int seed;
};

class WhirlpoolReturn : public ArenaTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(WhirlpoolReturn, EveryPlayerTakenOutIsBackEarlyInTheLastSegment)
{
    const MatchCase& row = GetParam();
    SetDemoMode(row.demo);
    for (Gamepad& pad : Gamepads())
        pad.simulated = row.stillPads;
    SeedRandom(row.seed);
    RestartGame();
    GameFrame();
    GameObject* episode = Named("segmentmanager");
    ASSERT_NE(episode, nullptr);
    auto* segments = episode->GetScript<SegmentManager>();
    ASSERT_NE(segments, nullptr);
    const uint32_t last = static_cast<uint32_t>(segments->segments.size() - 1);
    const float lastLength = segments->segments[last].duration_;

    // Game time into the last segment at which each player was last seen
    // whole again after being shrunk or made a ghost; -1 while it is not.
    bool takenOut[4] = {};
    float backAt[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    int takenOutCount = 0;
    float intoLast = 0.0f;
    const int frameLimit = static_cast<int>(segments->EpisodeLength() / NominalTimeStep) + 600;
    for (int frame = 0; frame < frameLimit && segments->currentSegment <= last; ++frame) {
        GameFrame();
        if (segments->currentSegment == last)
            intoLast += NominalTimeStep;
        for (int p = 0; p < 4; ++p) {
            GameObject* player = Named(PlayerName(p));
            ASSERT_NE(player, nullptr);
            if (!Whole(*player)) {
                takenOutCount += takenOut[p] ? 0 : 1;
                takenOut[p] = true;
                backAt[p] = -1.0f;
            } else if (takenOut[p] && backAt[p] < 0.0f) {
                backAt[p] = intoLast;
            }
        }
    }
    ASSERT_GT(segments->currentSegment, last) << "the episode ran to its end";
    EXPECT_GT(takenOutCount, 0) << "the exit whirlpool took nobody";
    for (int p = 0; p < 4; ++p) {
        if (!takenOut[p])
            continue;
        SCOPED_TRACE(PlayerName(p));
        EXPECT_GE(backAt[p], 0.0f) << "still out when the match ended";
        EXPECT_LT(backAt[p], 0.5f * lastLength);
    }
}

const MatchCase Cases[] = {
    {"FourPlayersWhoNeverSteer", false, true, 1},
    {"PlayerOneStillTheOthersComputers", false, false, 15},
    {"FourComputers", true, false, 16},
};

INSTANTIATE_TEST_SUITE_P(ShippedMatch, WhirlpoolReturn, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
