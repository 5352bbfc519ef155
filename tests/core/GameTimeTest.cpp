// Pause-reason list semantics.
#include <gtest/gtest.h>

#include "core/GameTime.h"

namespace {

struct PauseFixture : ::testing::Test {
    void SetUp() override
    {
        ClearPauseReasons();
    }
};

TEST_F(PauseFixture, EqualReasonsNeedOnePopEach)
{
    PushPause("FocusLost");
    PushPause("FocusLost");
    PopPause("FocusLost");
    EXPECT_TRUE(Paused());
    PopPause("FocusLost");
    EXPECT_FALSE(Paused());
}

TEST_F(PauseFixture, PopOfAbsentReasonChangesNothing)
{
    PushPause("PauseMenu");
    PopPause("Controller unplugged");
    EXPECT_TRUE(Paused());
    ASSERT_EQ(PauseReasons().size(), 1u);
    EXPECT_EQ(PauseReasons()[0], "PauseMenu");
}

TEST_F(PauseFixture, PopRemovesFirstEqualOnly)
{
    PushPause("A");
    PushPause("B");
    PushPause("A");
    PopPause("A");
    ASSERT_EQ(PauseReasons().size(), 2u);
    EXPECT_EQ(PauseReasons()[0], "B");
    EXPECT_EQ(PauseReasons()[1], "A");
}

}  // namespace
