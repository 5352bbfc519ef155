// The camera's numbers without a window: projection entries and the mouse
// mapped to the world plane.
#include "graphics/CameraMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the camera's matrix functions as plain arithmetic, with the eye at z = 19 looking down -z
// through a 60 degree field of view. The tests share these two matrices and the half extents below
// and never change them. Expected world points are built from the half extents, so a change to the
// eye distance, angle or aspect here has to be made there too.
const glm::mat4 GameProjection = CameraPerspective(60.0f, 1.7777778f, 1.0f, 60.0f);
const glm::mat4 GameView = CameraLookAt({0, 0, 19}, {0, 0, 18}, {0, 1, 0});

// Half the visible world at z = 0 from 19 units away with a 60 degree fov.
const float HalfHeight = 19.0f * std::tan(30.0f * 3.14159265f / 180.0f);  // 10.9697
const float HalfWidth = HalfHeight * 1.7777778f;                          // 19.5016

// glm indexes by column first. The scale entries are 1 / tan(30°) = 1.732051 and that divided by
// the aspect, 0.974279. The depth entries follow from near 1 and far 60: -(60 + 1) / (60 - 1) and
// -2 * 60 * 1 / (60 - 1).
TEST(CameraMath, ProjectionEntries)
{
    struct Entry {
        int column, row;
        float value;
    };
    const Entry table[] = {
        {0, 0, 0.974279f},       {1, 1, 1.732051f}, {2, 2, -61.0f / 59.0f}, {2, 3, -1.0f},
        {3, 2, -120.0f / 59.0f}, {0, 1, 0.0f},      {3, 3, 0.0f},           {2, 0, 0.0f},
    };
    for (const Entry& e : table)
        EXPECT_NEAR(GameProjection[e.column][e.row], e.value, 1e-4f) << e.column << "," << e.row;
}

TEST(CameraMath, ViewLooksDownMinusZFromTheEye)
{
    const glm::vec4 origin = GameView * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(origin.z, -19.0f, 1e-5f);
    const glm::vec4 right = GameView * glm::vec4(1, 2, 0, 1);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(right.y, 2.0f, 1e-5f);
}

// Mouse y grows downwards and world y upwards, so pixel (0, 0) is the top left with positive y.
// (960, 180) lies halfway from the centre to the right and top edges and gives half of each
// extent.
TEST(CameraMath, ScreenToWorldCornersAt1280x720)
{
    struct Case {
        float mx, my;
        float x, y;
    };
    const Case table[] = {
        {640, 360, 0, 0},
        {0, 0, -HalfWidth, HalfHeight},
        {1280, 0, HalfWidth, HalfHeight},
        {0, 720, -HalfWidth, -HalfHeight},
        {1280, 720, HalfWidth, -HalfHeight},
        {960, 180, HalfWidth / 2, HalfHeight / 2},
    };
    for (const Case& c : table) {
        const glm::vec3 p = ScreenToWorldPoint(GameProjection, GameView, c.mx, c.my, 1280, 720, 0.0f);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << c.mx << "," << c.my;
        EXPECT_NEAR(p.y, c.y, 1e-3f) << c.mx << "," << c.my;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(CameraMath, ScreenToWorldOnAnotherPlaneKeepsThatZ)
{
    // The plane z = 9.5 is 9.5 units from the eye, half of 19, so the visible extents are halved
    // too.
    const glm::vec3 p = ScreenToWorldPoint(GameProjection, GameView, 0, 0, 1280, 720, 9.5f);
    EXPECT_EQ(p.z, 9.5f);
    EXPECT_NEAR(p.x, -HalfWidth / 2, 1e-3f);
    EXPECT_NEAR(p.y, HalfHeight / 2, 1e-3f);
}

// Dividing the mouse position by a zero width or height would give infinity or NaN. With no size
// at all the answer is the centre, wherever the mouse is.
TEST(CameraMath, ZeroSizeWindowGivesTheCentreNotNaN)
{
    const float sizes[][2] = {{0, 0}, {0, 720}, {1280, 0}};
    for (const auto& size : sizes) {
        const glm::vec3 p = ScreenToWorldPoint(GameProjection, GameView, 100, 50, size[0], size[1], 0.0f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    const glm::vec3 p = ScreenToWorldPoint(GameProjection, GameView, 100, 50, 0, 0, 0.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST(CameraMath, InvalidPerspectives)
{
    EXPECT_TRUE(IsValidPerspective(60, 1.7777778f, 1, 60));
    EXPECT_FALSE(IsValidPerspective(60, 0, 1, 60));
    EXPECT_FALSE(IsValidPerspective(60, 1.7777778f, 5, 5));
    EXPECT_FALSE(IsValidPerspective(0, 1.7777778f, 1, 60));
    // NaN makes every ordered comparison false, so a check that only rejects aspect <= 0 would let
    // it through.
    EXPECT_FALSE(IsValidPerspective(60, NAN, 1, 60));
}

}  // namespace
