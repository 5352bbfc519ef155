// The wave's reach: rectangles inside the viewport, none once the ring has
// left it, the whole viewport for terms that are not numbers.
#include "graphics/RippleReach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The non-zero x makes a mix-up of window and viewport coordinates visible: the viewport runs from
// 107 to 1173 across and from 0 to 600 down.
const Viewport Letterboxed{107, 0, 1066, 600};

// Adds up the areas one by one, so overlapping rectangles would be counted twice. An empty list
// gives 0.
long Area(const std::vector<PixelRect>& rects)
{
    long area = 0;
    for (const PixelRect& rect : rects)
        area += static_cast<long>(rect.width) * rect.height;
    return area;
}

TEST(RippleReach, RectanglesStayInsideTheViewport)
{
    // The centres lie in the middle, on a corner and outside the 0 to 1 range, where clipping
    // matters most. An empty result passes too, since this test checks only the rectangles that
    // are returned.
    for (const float gTime : {0.0f, 0.3f, 0.9f, 1.6f})
        for (const Vec3 centre : {Vec3(0.5f, 0.5f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(-0.4f, 1.3f, 0.0f)})
            for (const PixelRect& rect : RippleReach(Letterboxed, centre, gTime)) {
                EXPECT_GE(rect.x, Letterboxed.x);
                EXPECT_GE(rect.y, Letterboxed.y);
                EXPECT_GT(rect.width, 0);
                EXPECT_GT(rect.height, 0);
                EXPECT_LE(rect.x + rect.width, Letterboxed.x + Letterboxed.width);
                EXPECT_LE(rect.y + rect.height, Letterboxed.y + Letterboxed.height);
            }
}

// Follows one wave in time: some area early on, less than half of the viewport's 639600 pixels at
// 1.2, and none at 1.6, when the ring and its margin have passed the farthest corner.
TEST(RippleReach, ShrinksToNothingOnceTheRingHasLeftTheScreen)
{
    const Vec3 centre(0.5f, 0.5f, 0.0f);
    const long whole = static_cast<long>(Letterboxed.width) * Letterboxed.height;
    EXPECT_GT(Area(RippleReach(Letterboxed, centre, 0.2f)), 0);
    EXPECT_LT(Area(RippleReach(Letterboxed, centre, 1.2f)), whole / 2);
    // The farthest corner is 1.02 screen heights out; the reach 0.3 past the ring.
    EXPECT_EQ(Area(RippleReach(Letterboxed, centre, 1.6f)), 0);
}

// A NaN makes every ordered comparison false, so no bounds can be worked out from it. The answer
// is then one rectangle covering the viewport, so that no part of the wave is cut off. An infinite
// centre is treated in the same way.
TEST(RippleReach, TermsThatAreNotNumbersCoverTheWholeViewport)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const auto& [centre, gTime] :
         {std::pair{Vec3(nan, 0.5f, 0.0f), 0.5f}, std::pair{Vec3(0.5f, infinity, 0.0f), 0.5f},
          std::pair{Vec3(0.5f, 0.5f, 0.0f), nan}}) {
        const std::vector<PixelRect> rects = RippleReach(Letterboxed, centre, gTime);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].x, Letterboxed.x);
        EXPECT_EQ(rects[0].width, Letterboxed.width);
        EXPECT_EQ(rects[0].height, Letterboxed.height);
    }
}

}  // namespace
