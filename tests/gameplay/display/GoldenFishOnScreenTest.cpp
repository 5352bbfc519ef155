// The golden fish minigame in the running game: a test episode whose one
// section it is, played through the real frame; the fish swim in through
// the walls after the dizzy opening and show gold where the camera puts them.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/match/Arena.h"
#include "gameplay/minigames/OctoMiners.h"
#include "gameplay/players/CharacterController.h"
#include "graphics/Graphics.h"
#include "graphics/ResourceLoader.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "support/ScenePixels.h"
#include "support/TestEpisode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool Golden(const GlTest::Pixel& p)
{
    return p.r > 200 && p.g > 150 && p.g < 235 && p.b < 90;
}

std::vector<GameObject*> GoldenFish()
{
    std::vector<GameObject*> fish;
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == "goldfish")
            fish.push_back(object);
    return fish;
}

class GoldenFishOnScreen : public ScratchDataGame {
protected:
    GoldenFishOnScreen() : ScratchDataGame(TestEpisode(OctoMiners::Key)) {}

    void SetUp() override
    {
        ScratchDataGame::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSoundEvents();
        RestartPreload();
        while (!Graphics::LoadNextResource()) {
        }
    }
};

}  // namespace

TEST_F(GoldenFishOnScreen, TheGoldenFishSwimInThroughTheWallsAfterTheDizzyOpening)
{
    RestartGame();
    Frames(2);
    GameObject* player = PlayerObject(0);
    ASSERT_NE(player, nullptr);
    auto* dizzy = player->GetScript<Dizzy>();
    ASSERT_NE(dizzy, nullptr);
    EXPECT_TRUE(dizzy->active) << "every player is dizzy in the opening";

    // The slow motion of the banner, then the rest of the two-second opening.
    int frames = 2;
    while (GoldenFish().empty() && frames < 900) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(GoldenFish().empty()) << "no golden fish after " << frames << " frames";
    EXPECT_GT(frames, 300);
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
    const std::vector<GameObject*> arrived = GoldenFish();
    ASSERT_EQ(arrived.size(), 4u);
    for (GameObject* fish : arrived) {
        const Vec3 p = fish->GetComponent<Transform>()->position;
        EXPECT_TRUE(std::fabs(p.x) > 15.0f || std::fabs(p.y) > 10.0f) << "each starts beyond the walls";
        EXPECT_EQ(GetCollider(fish)->collisionGroup, 0);
    }
    Frames(1);
    EXPECT_FALSE(player->GetScript<CharacterController>()->inputLocked);

    // In through the chains, then ordinary pieces of the stage.
    Frames(150);
    GlTest::SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/minigame-goldenfish.ppm");
    int shown = 0;
    for (GameObject* fish : GoldenFish()) {
        const Vec3 p = fish->GetComponent<Transform>()->position;
        EXPECT_LT(std::fabs(p.x), 15.0f) << p.y;
        EXPECT_LT(std::fabs(p.y), 10.0f) << p.x;
        EXPECT_EQ(GetCollider(fish)->collisionGroup, 1);
        shown += GlTest::ScenePixelsNear(p, 6, Golden) > 20 ? 1 : 0;
    }
    EXPECT_GE(shown, 3) << "gold shows where the fish are";
}
