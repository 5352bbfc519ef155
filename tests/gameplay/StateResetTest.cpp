// Each gameplay module's state behind its functions, and the one call that
// puts it back as at the start of a run.
#include "core/GameTime.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/DemoMode.h"
#include "gameplay/scoring/ScoreTexts.h"
#include "physics/WobblyPuller.h"
#include "tests/objects/ObjectTestHelpers.h"

namespace {

// Moves each module's state away from its starting value through its own functions, checks that
// the change took, then calls the reset and checks the getters again. The first check matters,
// because a setter that did nothing would let the reset pass unnoticed.
TEST(StateReset, DemoModeAndFountainsGoBackToOff)
{
    SetDemoMode(true);
    SetFountainsEnabled(true);
    EXPECT_TRUE(DemoModeOn());
    EXPECT_TRUE(FountainsEnabled());
    ResetDemoMode();
    ResetFountains();
    EXPECT_FALSE(DemoModeOn());
    EXPECT_FALSE(FountainsEnabled());
}

TEST(StateReset, ScorePullersAreKeptPerPlayerAndClearedTogether)
{
    // Only the address is stored and compared. The puller lives on the stack, so the reset also
    // keeps the pointer from outliving it.
    VornPhysics::WobblyPuller puller(nullptr, 2.0f, 1.25f, 0.5f);
    SetScorePuller(2, &puller);
    SetScorePuller(MaxPlayers, &puller);  // no such player: ignored
    EXPECT_EQ(ScorePuller(2), &puller);
    EXPECT_EQ(ScorePuller(1), nullptr);
    EXPECT_EQ(ScorePuller(-1), nullptr);
    EXPECT_EQ(ScorePuller(MaxPlayers), nullptr);
    ResetScorePullers();
    EXPECT_EQ(ScorePuller(2), nullptr);
}

TEST_F(ObjectsTest, ArenaResetForgetsBoardsAndTheStartButKeepsTheBackground)
{
    CreateBackground();
    GameObject* background = BackgroundObject();
    ASSERT_NE(background, nullptr);
    SetScoreBoards({ObjectRef(MakeObject("scoreback1"))});
    SetGameStarted(true);
    ResetArenaState();
    EXPECT_TRUE(ScoreBoards().empty());
    EXPECT_FALSE(GameStarted());
    // Compares addresses, so a background rebuilt by the reset would fail too.
    EXPECT_EQ(BackgroundObject(), background);
}

TEST_F(ObjectsTest, PlayerObjectsAreForgottenByTheReset)
{
    GameObject* player = MakeObject("Player2");
    auto* controller = new CharacterController("P2Force", "ScoreText2", 1, true);
    // No setter is called: adding the controller with index 1 is what makes the object findable as
    // player 1.
    player->AddComponent(new ScriptBox())->AddScript(controller);
    EXPECT_EQ(PlayerObject(1), player);
    EXPECT_EQ(PlayerObjectRefs()[1].Get(), player);
    ResetPlayerObjects();
    EXPECT_EQ(PlayerObject(1), nullptr);
}

TEST_F(ObjectsTest, SlowMotionResetEndsARunningSlowMotion)
{
    StartSlowMotion(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(SlowMotionActive());
    ResetSlowMotion();
    EXPECT_FALSE(SlowMotionActive());
    // The time step is shared by the whole program, so it is put back to nominal for later tests.
    SetTimeStep(NominalTimeStep);
}

}  // namespace
