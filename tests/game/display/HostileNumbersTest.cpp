// A level with one number that is nan, infinite or near the float limit (a
// ball's position, mass, damping or collider size) plays with the scene on
// screen: the camera never follows the broken ball off to nan, and a number
// that was not finite is named with its file in one line.
#include "gameplay/minigames/NullObjective.h"
#include "graphics/Graphics.h"
#include "graphics/ResourceLoader.h"
#include "support/ScenePixels.h"
#include "support/TestEpisode.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>

namespace {

struct HostileCase {
    const char* field;
    const char* shipped;  // the line of the shipped ball the case replaces
    const char* value;
};

// Replaces the first copy of a line of the shipped ball.
std::string BallWith(std::string ball, const std::string& shipped, const std::string& replacement)
{
    const size_t at = ball.find(shipped);
    EXPECT_NE(at, std::string::npos) << shipped;
    if (at != std::string::npos)
        ball.replace(at, shipped.size(), replacement);
    return ball;
}

// The share of the scene, sampled on a grid, that is not black.
double LitShare()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    const int width = Graphics::FrameViewport().width, height = Graphics::FrameViewport().height;
    int lit = 0, samples = 0;
    for (int y = height / 20; y < height; y += height / 10)
        for (int x = width / 40; x < width; x += width / 20, ++samples) {
            const GlTest::Pixel p = GlTest::ReadPixel(x, y, height);
            lit += p.r + p.g + p.b > 30 ? 1 : 0;
        }
    return double(lit) / samples;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class HostileNumbers : public MinigameEpisode {
protected:
    void SetUp() override
    {
        // The pictures again, as an earlier game of this process took them away.
        RestartPreload();
        MinigameEpisode::SetUp();
    }
};

TEST_F(HostileNumbers, AnyBrokenNumberLeavesTheSceneVisibleAndNamesItsFile)
{
    // The ball is given a speed, so a huge damping or mass overflows in play.
    const std::string body = "Component: \"RigidBody\" {\n\t\t\tComponent: \"Vec3\" {\n\t\t\t\tx_: ";
    const std::string moving = BallWith(ReadTestFile("theball"), body + "0", body + "3");
    const HostileCase cases[] = {
        {"x_", "x_: 0\n\t\t\t\ty_: 0.5", "nan"},   {"x_", "x_: 0\n\t\t\t\ty_: 0.5", "inf"},
        {"x_", "x_: 0\n\t\t\t\ty_: 0.5", "1e308"}, {"inverseMass", "inverseMass: 2", "nan"},
        {"inverseMass", "inverseMass: 2", "-inf"}, {"inverseMass", "inverseMass: 2", "1e308"},
        {"damping", "damping: 0.998499", "nan"},   {"damping", "damping: 0.998499", "inf"},
        {"damping", "damping: 0.998499", "1e308"}, {"radius", "radius: 0.75", "nan"},
        {"radius", "radius: 0.75", "inf"},         {"radius", "radius: 0.75", "1e308"},
    };
    for (const HostileCase& hostile : cases) {
        const std::string line = std::string(hostile.field) + ": " + hostile.value;
        SCOPED_TRACE(line);
        const std::string shipped = hostile.shipped;
        const std::string changed =
            line + shipped.substr(shipped.find('\n') == std::string::npos ? shipped.size() : shipped.find('\n'));
        WriteTestFile("emptysegment", BallWith(moving, shipped, changed));
        TextFileCache::Drop("emptysegment");

        testing::internal::CaptureStdout();
        Play(NullObjective::Key);
        Frames(30);
        const std::string printed = testing::internal::GetCapturedStdout();

        const bool finite = std::string(hostile.value) == "1e308";
        EXPECT_EQ(CountOf(printed, "emptysegment: \"" + std::string(hostile.field) + "\" is not a finite number"),
                  finite ? 0u : 1u)
            << printed;
        EXPECT_GT(LitShare(), 0.8) << "the scene is drawn";
        if (std::string(hostile.field) == "damping" && finite)
            GlTest::SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/hostile-damping.ppm");
        ASSERT_NE(PlayerObject(0), nullptr);
        const Vec3 player = PlayerObject(0)->GetComponent<Transform>()->position;
        EXPECT_GT(GlTest::ScenePixelsNear(player, 4, [](const GlTest::Pixel& p) { return p.r + p.g + p.b > 30; }), 40)
            << "player one shows where the camera puts it";
    }
}

}  // namespace
