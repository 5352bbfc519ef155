// The 16:9 viewport for the window sizes players have.
#include <gtest/gtest.h>

#include "core/Letterbox.h"

namespace {

struct LetterboxCase {
    int32_t windowWidth, windowHeight;
    Viewport expected;
};

TEST(Letterbox, ViewportTable)
{
    const LetterboxCase cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        // Taller than 16:9: bars top and bottom.
        {1920, 1200, {0, 60, 1920, 1080}},
        // Wider: bars left and right.
        {2560, 1080, {320, 0, 1920, 1080}},
        // 768 * 16/9 truncates to 1365, one pixel short; the spare column stays at the right.
        {1366, 768, {0, 0, 1365, 768}},
    };
    for (const LetterboxCase& c : cases) {
        const Viewport v = ComputeLetterboxViewport(c.windowWidth, c.windowHeight);
        SCOPED_TRACE(::testing::Message() << c.windowWidth << "x" << c.windowHeight);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

}  // namespace
