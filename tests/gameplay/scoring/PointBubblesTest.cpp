// Paying a player in the arena: how many bubbles, their values, pictures,
// tint and places, what pays nothing, and the payment reaching the score text
// exactly once under the real frame.
#include "gameplay/scoring/PayPoints.h"
#include "tests/gameplay/ArenaTestHelpers.h"

#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/PointMovment.h"
#include "gameplay/scoring/RankedScores.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/SpriteText.h"

#include <cmath>

namespace {

// Pays players of a freshly started arena and looks at the bubbles on the stage, then runs real
// frames until the payment shows up in the score texts. Each test calls RestartGame first, because
// that sets up the players, texts and pullers the helpers look up by name. The result is null for
// a missing player or controller, and the tests use it unchecked, so the name has to exist.
CharacterController* ControllerOf(const char* name)
{
    GameObject* player = GetObjectManager().FindObjectByName(name);
    return player != nullptr ? player->GetScript<CharacterController>() : nullptr;
}

// Needs a living text with its ScoreScript: neither lookup is checked before use.
int ScoreOf(const char* text)
{
    return GetObjectManager().FindObjectByName(text)->GetScript<ScoreScript>()->score;
}

// The pointer is good only until the sweep that removes the bubble, so lists are taken afresh
// after frames have run.
struct Bubble {
    GameObject* object;
    int value;
};

std::vector<Bubble> Bubbles()
{
    std::vector<Bubble> found;
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == "APoint") {
            // The value comes from the script that carries the payment, not from the picture. A
            // bubble made without that script is still listed, with value 0.
            const auto* mover = object->GetScript<PointMovment>();
            found.push_back({object, mover != nullptr ? mover->points : 0});
        }
    return found;
}

// The fewest bubbles come from using twos wherever possible, the most from ones until two points
// are left, which then go out as a single two. Five points give 2 + 2 + 1, three bubbles, or 1 + 1
// + 1 + 2, four; twelve give 6 to 11. The split is random, so the count is checked as a range and
// the sum exactly.
TEST_F(ArenaTest, PaymentsMakeBubblesOfOneOrTwo)
{
    RestartGame();
    CharacterController* red = ControllerOf("Player1");
    const Vec3 player = red->owner->GetComponent<Transform>()->position;
    const struct {
        int points;
        size_t fewest, most;
    } cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 2, 2}, {5, 3, 4}, {12, 6, 11}, {0, 0, 0}, {-4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // A zero position means the player's own place, which is why the distance below is
        // measured from the player.
        PayPoints(*red, c.points, Vec3());
        const std::vector<Bubble> made = Bubbles();
        EXPECT_GE(made.size(), c.fewest);
        EXPECT_LE(made.size(), c.most);
        int sum = 0;
        for (const Bubble& bubble : made) {
            sum += bubble.value;
            const Transform* transform = bubble.object->GetComponent<Transform>();
            const Sprite* sprite = bubble.object->GetComponent<Sprite>();
            EXPECT_NEAR((transform->position - player).Length(), 1.0f, 1e-5);
            EXPECT_EQ(sprite->texturePath, bubble.value == 1 ? "pointbubble1.png" : "pointbubble2.png");
            EXPECT_EQ(transform->graphicsScale.x, bubble.value == 1 ? 1.0f : 0.85f);
            EXPECT_EQ(sprite->r, 1.0f);
            EXPECT_EQ(sprite->g, 0.0f);
            EXPECT_EQ(sprite->b, 0.0f);
            EXPECT_EQ(sprite->a, 1.0f);
            const auto* mover = bubble.object->GetScript<PointMovment>();
            ASSERT_NE(mover, nullptr);
            EXPECT_EQ(mover->player, 0);
            EXPECT_EQ(mover->receiver.Id(), Named("ScoreText")->id);
            EXPECT_NE(bubble.object->GetScript(DeathTimer::Key), nullptr);
        }
        // Zero and negative payments make no bubbles, so -4 has to sum to 0 and take nothing away.
        EXPECT_EQ(sum, std::max(c.points, 0));
        // Bubbles() lists whatever is alive, so this case's bubbles must go before the next case
        // counts its own.
        for (const Bubble& bubble : made)
            bubble.object->alive = false;
        GetObjectManager().DestroyDeadObjects();
    }
}

TEST_F(ArenaTest, PaymentAtAPointRingsThatPoint)
{
    RestartGame();
    const Vec3 ring(6.0f, -3.0f, 0.0f);
    PayPoints(*ControllerOf("Player3"), 4, ring);
    const std::vector<Bubble> made = Bubbles();
    // Without this an empty list would skip the loop and the test would pass with nothing checked.
    ASSERT_FALSE(made.empty());
    for (const Bubble& bubble : made) {
        EXPECT_NEAR((bubble.object->GetComponent<Transform>()->position - ring).Length(), 1.0f, 1e-5);
        EXPECT_EQ(bubble.object->GetComponent<Sprite>()->b, 1.0f);  // blue
    }
}

TEST_F(ArenaTest, PlayersWithoutAScoreOrAPlayerIndexPayNothing)
{
    RestartGame();
    CharacterController* red = ControllerOf("Player1");
    red->ScoreID = "Errar";
    PayPoints(*red, 5, Vec3());
    EXPECT_TRUE(Bubbles().empty());
    // Puts the valid score name back, so that from here on only the player index can be what stops
    // the payment.
    red->ScoreID = "ScoreText";
    red->Controller = 4;  // "P5": no table entry
    PayPoints(*red, 5, Vec3());
    // Valid indices run from 0 to 3; 4 and -1 are the nearest values outside on either side.
    red->Controller = -1;
    PayPoints(*red, 5, Vec3());
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(ArenaTest, BubblesWithoutAPullerStayAndPayNothing)
{
    RestartGame();
    // The test runs hundreds of frames, and a piece struck meanwhile could pay points that have
    // nothing to do with the payment under test.
    RemovePiecesWorthPoints();
    // Pullers are indexed from 0, so 1 belongs to Player2.
    SetScorePuller(1, nullptr);
    PayPoints(*ControllerOf("Player2"), 3, Vec3());
    const std::vector<Bubble> made = Bubbles();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].object->GetScript(PointMovment::Key), nullptr);
    // The bubbles' four-second timer takes 471 frames of 0.0085 s, so 480 are enough to see them
    // gone.
    for (int frame = 0; frame < 480; ++frame)
        GameFrame();
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(ScoreOf("ScoreText2"), 0);
}

TEST_F(ArenaTest, EveryPlayersPaymentReachesItsOwnTextOnce)
{
    RestartGame();
    RemovePiecesWorthPoints();
    const char* players[4] = {"Player1", "Player2", "Player3", "Player4"};
    const int paid[4] = {5, 1, 7, 2};
    for (int i = 0; i < 4; ++i)
        PayPoints(*ControllerOf(players[i]), paid[i], Vec3());
    int frames = 0;
    while (!Bubbles().empty() && frames < 1000) {
        GameFrame();
        ++frames;
    }
    // Arrival, not the four-second timer (471 frames), ends them.
    EXPECT_LT(frames, 471);
    // Runs on after the last bubble has gone, so that a payment arriving twice or late would show
    // in the totals.
    for (int i = 0; i < 300; ++i)
        GameFrame();
    EXPECT_EQ(ScoreOf("ScoreText"), 5);
    EXPECT_EQ(ScoreOf("ScoreText2"), 1);
    EXPECT_EQ(ScoreOf("ScoreText3"), 7);
    EXPECT_EQ(ScoreOf("ScoreText4"), 2);
    EXPECT_EQ(Named("ScoreText3")->GetComponent<SpriteText>()->text, "Blue Score: 7");

    // The ranking reads the texts.
    const std::vector<RankedScore> ranked = GetRankedScores();
    // Pairs of player index and score, highest score first: Player3, index 2, leads with 7.
    const std::vector<RankedScore> expected = {{2, 7}, {0, 5}, {3, 2}, {1, 1}};
    EXPECT_EQ(ranked, expected);
}

// Both ways of having no score give -1337: a text that is dead and one that has lost its script
// box. That ranks below a real score of 0, and the two that tie stay in player order.
TEST_F(ArenaTest, RankingGivesMissingTextsTheLowestScore)
{
    RestartGame();
    Named("ScoreText2")->alive = false;
    Named("ScoreText4")->RemoveComponent(ComponentType::ScriptBox);
    Named("ScoreText3")->GetScript<ScoreScript>()->score = 3;
    const std::vector<RankedScore> expected = {{2, 3}, {0, 0}, {1, -1337}, {3, -1337}};
    EXPECT_EQ(GetRankedScores(), expected);
}

TEST_F(ArenaTest, RestartWhileBubblesFlyPaysNobody)
{
    RestartGame();
    PayPoints(*ControllerOf("Player1"), 6, Vec3());
    // Ten frames are 0.085 s, well inside the 0.2 s in which a bubble flies outwards, so none has
    // arrived yet.
    for (int i = 0; i < 10; ++i)
        GameFrame();
    RestartGame();
    // Gives a payment left over from before the restart a few frames to arrive; the new text must
    // stay at 0.
    for (int i = 0; i < 5; ++i)
        GameFrame();
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(ScoreOf("ScoreText"), 0);
}

}  // namespace
