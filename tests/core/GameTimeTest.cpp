// Pause-reason list semantics.
#include <gtest/gtest.h>

#include "core/GameTime.h"

namespace {

// Checks the global list of pause reasons: pushes append, a pop removes the first equal entry, and
// the game is paused while the list is not empty. The fixture clears the list before each test
// because it outlives them.
struct PauseFixture : ::testing::Test {
    void SetUp() override { ClearPauseReasons(); }
};

TEST_F(PauseFixture, EqualReasonsNeedOnePopEach)
{
    PushPause("FocusLost");
    PushPause("FocusLost");
    PopPause("FocusLost");
    EXPECT_TRUE(IsPaused());
    PopPause("FocusLost");
    EXPECT_FALSE(IsPaused());
}

TEST_F(PauseFixture, PopOfAbsentReasonChangesNothing)
{
    PushPause("PauseMenu");
    // Popping a reason that was never pushed must not lift the pause.
    PopPause("Controller unplugged");
    EXPECT_TRUE(IsPaused());
    ASSERT_EQ(GetPauseReasons().size(), 1u);
    EXPECT_EQ(GetPauseReasons()[0], "PauseMenu");
}

TEST_F(PauseFixture, PopRemovesFirstEqualOnly)
{
    PushPause("A");
    PushPause("B");
    PushPause("A");
    PopPause("A");
    ASSERT_EQ(GetPauseReasons().size(), 2u);
    EXPECT_EQ(GetPauseReasons()[0], "B");
    // From A, B, A the first A goes, leaving B, A in their order.
    EXPECT_EQ(GetPauseReasons()[1], "A");
}

}  // namespace
