// The hill, the crown and the beach ball in the running game: a test
// episode whose one section is the minigame, played frame by frame through
// the real frame, with the picture read back where the camera puts things.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/minigames/GetTheCrown.h"
#include "gameplay/minigames/KingOfTheHill.h"
#include "gameplay/minigames/LordOfTheBeachBall.h"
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

bool Reddish(const GlTest::Pixel& p)
{
    return p.r > 150 && p.g < 110 && p.b < 110;
}

bool Yellowish(const GlTest::Pixel& p)
{
    return p.r > 170 && p.g > 140 && p.b < 110;
}

bool Bluish(const GlTest::Pixel& p)
{
    return p.b > 150 && p.r < 130;
}

class MinigamesOnScreen : public MinigameEpisode {};

TEST_F(MinigamesOnScreen, APlayerAloneOnTheHillTurnsItRedAndScores)
{
    Play(KingOfTheHill::Key);
    Frames(2);
    ASSERT_NE(GetObjectManager().FindObjectByName(KingOfTheHill::HillName), nullptr);
    for (int frame = 0; frame < 700; ++frame) {
        Hold(0, Vec3(0.0f, 0.0f, 0.0f));
        Frames(1);
    }
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/minigame-hill.ppm");
    EXPECT_GT(Score(0), 3) << "a point every half second, once the bubbles have flown";
    EXPECT_EQ(Score(1) + Score(2) + Score(3), 0);
    // The red hill shows around the red player, clear of the octopus itself.
    EXPECT_GT(PixelsNear(Vec3(1.6f, 0.0f, 0.0f), Reddish), 20);
}

TEST_F(MinigamesOnScreen, TheCrownFloatsAboveTheLastPlacedPlayerWhoScores)
{
    Play(GetTheCrown::Key);
    Frames(600);
    const Vec3 holder = PlayerObject(3)->GetComponent<Transform>()->position;
    const Vec3 crown = PositionOf("crown");
    EXPECT_NEAR(crown.x, holder.x, 1e-4f);
    EXPECT_NEAR(crown.y, holder.y + 1.0f, 1e-4f);
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/minigame-crown.ppm");
    EXPECT_GT(PixelsNear(crown, Yellowish), 15) << "the gold crown is drawn there";
    EXPECT_GE(Score(3), 3);
    EXPECT_EQ(Score(0) + Score(1) + Score(2), 0);
}

TEST_F(MinigamesOnScreen, TheBallTakesItsOwnersColour)
{
    Play(LordOfTheBeachBall::Key);
    Frames(3);
    GameObject* ball = GetObjectManager().FindObjectByName(LordOfTheBeachBall::BallName);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetComponent<Sprite>()->texturePath, "yellowball.png");

    // Once the opening slow motion is over, player 3 (blue) rams the resting ball.
    Frames(220);
    ball->GetComponent<Transform>()->position = Vec3(0.0f, -3.0f, 0.0f);
    ball->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3();
    Hold(2, Vec3(-2.5f, -3.0f, 0.0f));
    PlayerObject(2)->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(8.0f, 0.0f, 0.0f);
    Frames(60);
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/minigame-ball.ppm");
    EXPECT_EQ(ball->GetComponent<Sprite>()->texturePath, "blueball.png");
    EXPECT_GT(PixelsNear(ball->GetComponent<Transform>()->position, Bluish), 20);
    Frames(400);
    EXPECT_GE(Score(2), 3);
}

}  // namespace
