// A tour of every minigame in the running game: a test episode with one
// section of each, played frame by frame through the real frame loop and
// skipped on with "shift"+"l" once the section's signature is there: its
// objects in the state the minigame gives them, and their pictures on
// screen (each one drawn, then hidden for a redraw: the pixels it changes
// where the camera puts it). Screenshots go to the build folder.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/minigames/whale/PiratePathing.h"
#include "gameplay/minigames/whale/WhaleBoss.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "gameplay/players/CharacterController.h"
#include "graphics/Graphics.h"
#include "graphics/ResourceLoader.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "support/FreshRun.h"
#include "support/ScenePixels.h"
#include "support/ScriptedEvents.h"
#include "support/StartScreens.h"
#include "support/TempDirHelper.h"
#include "support/TestEpisode.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<GameObject*> Living(const std::string& name)
{
    std::vector<GameObject*> found;
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->alive && object->name == name)
            found.push_back(object);
    return found;
}

bool OnStage(const GameObject* object)
{
    const Vec3& p = object->GetComponent<Transform>()->position;
    return std::fabs(p.x) < 14.0f && std::fabs(p.y) < 9.5f;
}

// The first living object of that name that stands on the stage, or null.
GameObject* OnStageNamed(const std::string& name)
{
    for (GameObject* object : Living(name))
        if (OnStage(object))
            return object;
    return nullptr;
}

// The scene drawn again into the off-screen buffer, as the frame draws it (texts aside).
void RedrawScene()
{
    Graphics::BeginFrame();
    Graphics::DrawSprite(BackgroundObject());
    Graphics::DrawParticles();
    const ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        Graphics::DrawSprite(objects.ObjectAt(i));
}

// The scene's pixels in a square of that radius round where the camera puts a point.
std::vector<unsigned char> SceneBlock(const Vec3& world, int radius)
{
    const GlTest::ScreenPoint centre = GlTest::WhereTheCameraSays(world);
    const int size = 2 * radius + 1;
    std::vector<unsigned char> block(static_cast<size_t>(size * size * 3));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(centre.x - radius, Graphics::FrameViewport().height - 1 - (centre.y + radius), size, size, GL_RGB,
                 GL_UNSIGNED_BYTE, block.data());
    return block;
}

// How many pixels near the object its own picture changes: drawn with and without it.
int PixelsItDraws(GameObject* object, int radius)
{
    Sprite* sprite = object != nullptr ? object->GetComponent<Sprite>() : nullptr;
    if (sprite == nullptr)
        return 0;
    const Vec3 at = object->GetComponent<Transform>()->position;
    RedrawScene();
    const std::vector<unsigned char> with = SceneBlock(at, radius);
    const bool shown = sprite->visibility;
    sprite->visibility = false;
    RedrawScene();
    const std::vector<unsigned char> without = SceneBlock(at, radius);
    sprite->visibility = shown;
    RedrawScene();
    int changed = 0;
    for (size_t i = 0; i < with.size(); i += 3) {
        const int d = std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                      std::abs(with[i + 2] - without[i + 2]);
        changed += d > 24 ? 1 : 0;
    }
    return changed;
}

// "level1" for the tour: one empty ten-minute segment and the sections.
std::string TourEpisode(const std::vector<std::string>& keys)
{
    std::vector<std::string> sections;
    for (const std::string& key : keys) {
        if (key == "CannonFall")
            sections.push_back(key + "\n\t\t\t\tRate: 2\n\t\t\t\tRateVariation: 0\n\t\t\t\tSpeed: 1.5"
                                     "\n\t\t\t\tspeedVariation: 0");
        else
            sections.push_back(key);
    }
    return TestEpisode(sections);
}

// What shows that a minigame runs: a check of its state and of the screen,
// true once both hold; a failed look says why.
struct Stop {
    const char* key;
    const char* banner;
    std::function<bool(std::string& why)> look;
};

bool Shows(GameObject* object, int radius, int atLeast, std::string& why)
{
    if (object == nullptr) {
        why = "nothing to look at";
        return false;
    }
    const int drawn = PixelsItDraws(object, radius);
    why = object->name + " changes " + std::to_string(drawn) + " pixels";
    return drawn >= atLeast;
}

bool HillLook(std::string& why)
{
    GameObject* hill = GetObjectManager().FindObjectByName("TheHill");
    const auto* sphere = hill != nullptr ? hill->GetComponent<VornPhysics::SphereCollider>() : nullptr;
    if (sphere == nullptr || !sphere->ghost || sphere->radius != 1.75f) {
        why = "no ghost hill of radius 1.75";
        return false;
    }
    return Shows(hill, 60, 2000, why);
}

bool CrownLook(std::string& why)
{
    GameObject* crown = GetObjectManager().FindObjectByName("crown");
    if (crown == nullptr) {
        why = "no crown";
        return false;
    }
    // It rides one unit above one of the players.
    const Vec3 at = crown->GetComponent<Transform>()->position;
    bool riding = false;
    for (int i = 0; i < 4; ++i)
        if (GameObject* player = PlayerObject(i)) {
            const Vec3 p = player->GetComponent<Transform>()->position;
            riding = riding || (std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.y + 1.0f - at.y) < 1e-3f);
        }
    if (!riding) {
        why = "the crown rides on nobody";
        return false;
    }
    return Shows(crown, 16, 150, why);
}

bool RingsLook(std::string& why)
{
    const std::vector<GameObject*> rings = Living("ringstatic");
    if (rings.size() < 20) {
        why = std::to_string(rings.size()) + " rings";
        return false;
    }
    return Shows(OnStageNamed("ringstatic"), 14, 120, why);
}

bool BallLook(std::string& why)
{
    GameObject* ball = GetObjectManager().FindObjectByName("theball");
    const std::string picture = ball != nullptr ? ball->GetComponent<Sprite>()->texturePath : "";
    if (picture.find("ball.png") == std::string::npos) {
        why = "no ball in a player's colour";
        return false;
    }
    return Shows(ball, 26, 400, why);
}

bool CannonballsLook(std::string& why)
{
    if (Living("cannonball").empty()) {
        why = "no cannonball";
        return false;
    }
    return Shows(OnStageNamed("shadow"), 20, 40, why);
}

bool WhaleLook(std::string& why)
{
    GameObject* whale = GetObjectManager().FindObjectByName(WhaleName);
    if (whale == nullptr || !OnStage(whale)) {
        why = "no whale on the stage";
        return false;
    }
    const Transform* transform = whale->GetComponent<Transform>();
    bool inLane = false;
    for (float lane : WhaleLane)
        inLane = inLane || transform->position.y == lane;
    if (!inLane || std::fabs(transform->graphicsScale.x) != 3.0f) {
        why = "the whale is off its lanes";
        return false;
    }
    const std::vector<GameObject*> riders = Living("barnacle");
    int riding = 0;
    for (GameObject* rider : riders) {
        const auto* logic = rider->GetScript<BarnacleLogic>();
        if (logic != nullptr && logic->boss.Id() == whale->id && !logic->fallen && PixelsItDraws(rider, 14) >= 100)
            ++riding;
    }
    if (riding != 4) {
        why = std::to_string(riding) + " barnacles ride on the whale";
        return false;
    }
    return Shows(whale, 40, 3000, why);
}

const Stop Tour[] = {
    {"KingOfTheHill", "Stay in the circle!", HillLook},
    {"Crown", "Steal the Crown!", CrownLook},
    {"CollectTheRings", "Collect the Rings", RingsLook},
    {"lotbb", "Touch The Ball!", BallLook},
    {"CannonFall", "Watch out for the cannonballs!", CannonballsLook},
    {"WhaleBoss", "Knock the barnacles off the whale!", WhaleLook},
};

bool BannerShows(const std::string& banner)
{
    for (GameObject* object : GetObjectManager().GetObjects()) {
        const auto* text = object->GetComponent<SpriteText>();
        if (object->alive && text != nullptr && text->text == banner)
            return true;
    }
    return false;
}

class MinigameTour : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestObjects::ForgetEarlierRuns();
        // Thousands of software-rendered frames: keep to two of the machine's cores.
        setenv("LP_NUM_THREADS", "2", 0);
        previous = fs::current_path();
        fs::copy(BRINEWHIRL_DATA_DIR, scratch.Path(), fs::copy_options::recursive);
        fs::current_path(scratch.Path());
        std::ofstream("emptysegment") << "{\n}\n";
        testing::internal::CaptureStdout();
        capturing = true;
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
        // What the logo screen loads (pictures and sounds), without the screens.
        RemoveStartScreens();
    }
    void TearDown() override
    {
        StopCapture();
        ShutDown();
        fs::current_path(previous);
    }

    static void Frame()
    {
        RunFrame();
        ClearPauseReasons();
    }
    static void Skip()
    {
        ScriptedEvents::PushKey(SDLK_LSHIFT, true);
        ScriptedEvents::PushKey(SDLK_l, true);
        Frame();
        ScriptedEvents::PushKey(SDLK_l, false);
        ScriptedEvents::PushKey(SDLK_LSHIFT, false);
        Frame();
    }

    // The game's output so far; later lines go to the terminal.
    void StopCapture()
    {
        if (capturing)
            output += testing::internal::GetCapturedStdout();
        capturing = false;
    }

    TestTempDir scratch;
    fs::path previous;
    std::string output;
    bool capturing = false;
};

TEST_F(MinigameTour, EveryMinigameShowsItselfInTurn)
{
    std::vector<const Stop*> stops;
    std::string missing;
    for (const Stop& stop : Tour) {
        if (FindObjectiveCreator(stop.key) != nullptr)
            stops.push_back(&stop);
        else
            missing += std::string(" ") + stop.key;
    }
    if (!missing.empty())
        std::fprintf(stderr, "minigames not in the game yet:%s\n", missing.c_str());
    ASSERT_FALSE(stops.empty());
    std::vector<std::string> keys;
    for (const Stop* stop : stops)
        keys.push_back(stop->key);
    std::ofstream("level1") << TourEpisode(keys);
    TextFileCache::Drop("level1");
    RestartGame();

    // Findings are kept until the game's output is in, so they print.
    struct Finding {
        const char* key;
        bool banner;
        bool seen;
        std::string why;
    };
    std::vector<Finding> findings;
    for (size_t n = 0; n < stops.size(); ++n) {
        const Stop& stop = *stops[n];
        if (n > 0)
            Skip();
        Frame();
        Finding finding{stop.key, BannerShows(stop.banner), false, ""};
        for (int frame = 0; frame < 900 && !finding.seen; ++frame) {
            Frame();
            // Checked every tenth frame: each look draws the scene twice more.
            finding.seen = frame % 10 == 9 && stop.look(finding.why);
        }
        GlTest::SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/tour-" + stop.key + ".ppm");
        findings.push_back(finding);
    }

    StopCapture();
    for (const Finding& finding : findings) {
        EXPECT_TRUE(finding.banner) << finding.key;
        EXPECT_TRUE(finding.seen) << finding.key << ": " << finding.why;
    }
    // Until the spout's cannonball file ships, its skipped loads are the one
    // missing file the whale may report.
    if (fs::exists("cannonball"))
        EXPECT_EQ(output.find("CAN'T FIND YO LEVEL"), std::string::npos) << output.substr(0, 2000);
    else
        std::fprintf(stderr, "no \"cannonball\" in the data yet: the spout's skipped loads are not counted\n");
    EXPECT_EQ(output.find(" could not be found."), std::string::npos) << output.substr(0, 2000);
    EXPECT_EQ(output.find("Error Loading Texture"), std::string::npos) << output.substr(0, 2000);
}

}  // namespace
