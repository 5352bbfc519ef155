// Rings and falling cannonballs in the running game: a test episode whose one
// section is the minigame, played through the real frame, with the picture
// read back where the camera puts things.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/minigames/CannonFall.h"
#include "gameplay/minigames/CollectTheRings.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/ResourceLoader.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"
#include "support/ScenePixels.h"
#include "support/TestEpisode.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using GlTest::SaveScene;

// How many pixels within 6 of where the camera puts a world point pass a test.
template <class Test>
int PixelsNear(const Vec3& world, Test test)
{
    return GlTest::ScenePixelsNear(world, 6, test);
}

bool Bright(const GlTest::Pixel& p)
{
    return p.r > 170 && p.g > 170 && p.b > 170;
}

bool Reddish(const GlTest::Pixel& p)
{
    return p.r > 150 && p.g < 110 && p.b < 110;
}

// Well below the sand (about 200 a channel), as under a half-clear shadow.
bool Shaded(const GlTest::Pixel& p)
{
    return p.r + p.g + p.b < 420;
}

class RingsAndBallsOnScreen : public MinigameEpisode {};

TEST_F(RingsAndBallsOnScreen, WhiteRingsLieOnTheSeaFloor)
{
    Play(CollectTheRings::Key);
    Frames(3);
    std::vector<Vec3> rings;
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == CollectTheRings::FreeName)
            rings.push_back(object->GetComponent<Transform>()->position);
    ASSERT_EQ(rings.size(), 20u);
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/rings.ppm");
    int shown = 0;
    for (const Vec3& at : rings)
        shown += PixelsNear(at, Bright) > 10 ? 1 : 0;
    // A few may lie under a player or a score board.
    EXPECT_GE(shown, 16);

    // Once the banner's slow motion is over, Red swims through a ring and on
    // to a clear spot: the ring turns red and follows on its spring.
    Frames(250);
    const Vec3 ring = rings.front();
    bool found = false;
    Vec3 clear;
    for (float y = -6.0f; y <= 6.0f && !found; y += 1.0f) {
        for (float x = -11.0f; x <= 11.0f && !found; x += 1.0f) {
            clear = Vec3(x, y, 0.0f);
            found = (ring - clear).Length() > 6.0f;
            for (const Vec3& at : rings)
                found = found && (at - clear).Length() > 2.5f;
        }
    }
    ASSERT_TRUE(found) << "no clear spot on the stage";
    for (int frame = 0; frame < 3; ++frame) {
        Hold(0, ring);
        Frames(1);
    }
    GameObject* first = GetObjectManager().FindObjectByName(CollectTheRings::ChainedName);
    ASSERT_NE(first, nullptr);
    const uint32_t firstId = first->id;
    // Two more, so that the cash-ins of the next second leave the first one.
    for (size_t n = 1; n < 3; ++n) {
        for (int frame = 0; frame < 3; ++frame) {
            Hold(0, rings[n]);
            Frames(1);
        }
    }
    for (int frame = 0; frame < 150; ++frame) {
        Hold(0, clear);
        Frames(1);
    }
    first = GetObjectManager().GetObject(firstId);
    ASSERT_NE(first, nullptr) << "the oldest ring of the chain is cashed in last";
    const Vec3 trailing = first->GetComponent<Transform>()->position;
    EXPECT_LT((trailing - clear).Length(), 2.0f) << "from " << (ring - clear).Length() << " away";
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/ringchain.ppm");
    EXPECT_GT(PixelsNear(trailing, Reddish), 10);
}

TEST_F(RingsAndBallsOnScreen, BallsFallOntoTheirGrowingShadows)
{
    // Two balls a game second, all at the one speed.
    Play(std::string(CannonFall::Key) + "\n\t\t\t\tRate: 2\n\t\t\t\tRateVariation: 0\n\t\t\t\tSpeed: 1.5"
                                        "\n\t\t\t\tspeedVariation: 0");
    int frames = 0;
    GameObject* shadow = nullptr;
    while (shadow == nullptr && frames < 600) {
        Frames(1);
        ++frames;
        shadow = GetObjectManager().FindObjectByName("shadow");
    }
    ASSERT_NE(shadow, nullptr);
    const uint32_t shadowId = shadow->id;
    // Most of the way down: the shadow is large and the ball in view above it.
    Frames(250);
    shadow = GetObjectManager().GetObject(shadowId);
    ASSERT_NE(shadow, nullptr);
    const Vec3 at = shadow->GetComponent<Transform>()->position;
    EXPECT_LT(shadow->GetComponent<Transform>()->graphicsScale.x, -1.0f);
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/cannonfall.ppm");
    EXPECT_GT(PixelsNear(at, Shaded), 100);
    // The ball itself, drawn larger while it is still high.
    GameObject* ball = nullptr;
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == "cannonball")
            ball = object;
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(ball->GetComponent<Transform>()->position.z, 0.0f);
    EXPECT_GT(PixelsNear(ball->GetComponent<Transform>()->position, Shaded), 100);
    Frames(80);
    EXPECT_EQ(GetObjectManager().GetObject(shadowId), nullptr) << "the ball has landed";
}

}  // namespace
