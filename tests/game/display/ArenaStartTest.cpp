// The game as it starts, in a window on Mesa, from a scratch copy of the
// shipped data: the first drawn frame shows the background, the chain walls,
// the four octopuses on their start squares and the four score texts where
// the camera puts them; "d" sends player 1 off to the right. With four-digit
// scores each octopus still shows its colour and every label stays on screen.
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/players/DemoMode.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "support/FreshRun.h"
#include "support/GlTestContext.h"
#include "support/ListedObjects.h"
#include "support/ScriptedEvents.h"
#include "support/StartScreens.h"
#include "support/TempDirHelper.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    GlTest::Pixel At(int x, int y) const
    {
        const size_t i = static_cast<size_t>((y * width + x) * 3);
        return GlTest::Pixel{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Pixels of a kind in a box.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(const GlTest::Pixel&)>& kind) const
    {
        int count = 0;
        for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
                count += kind(At(x, y)) ? 1 : 0;
        return count;
    }
};

// The frame's scene as the screen pass gets it: the off-screen framebuffer.
Shot ReadScene()
{
    Shot shot{Graphics::FrameViewport().width, Graphics::FrameViewport().height, {}};
    std::vector<unsigned char> bottomUp(static_cast<size_t>(shot.width * shot.height * 3));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgb.resize(bottomUp.size());
    for (int row = 0; row < shot.height; ++row)
        std::copy_n(bottomUp.begin() + (shot.height - 1 - row) * shot.width * 3, shot.width * 3,
                    shot.rgb.begin() + row * shot.width * 3);
    return shot;
}

// Where a point of the plane z = 0 lands at 1280x720: 32.82 pixels per unit.
int PixelX(float x)
{
    return static_cast<int>(std::lround(640.0 + x * 1280.0 / 39.0));
}
int PixelY(float y)
{
    return static_cast<int>(std::lround(360.0 - y * 720.0 / 21.94));
}

bool Red(const GlTest::Pixel& p)
{
    return p.r > 170 && p.g < 110 && p.b < 110;
}
bool OctopusWhite(const GlTest::Pixel& p)
{
    return p.r > 200 && p.g > 200 && p.b > 215 && std::abs(p.r - p.b) < 25;
}
bool Blue(const GlTest::Pixel& p)
{
    return p.b > 170 && p.r < 100 && p.g < 140;
}
bool Yellow(const GlTest::Pixel& p)
{
    return p.r > 200 && p.g > 150 && p.b < 80;
}
bool TextBlack(const GlTest::Pixel& p)
{
    return p.r + p.g + p.b < 30;
}
// The chains are blue-grey; sand and stones lean to red and yellow.
bool ChainSteel(const GlTest::Pixel& p)
{
    return p.b > p.r + 12 && p.b > p.g + 4;
}
bool Sand(const GlTest::Pixel& p)
{
    return p.r > 150 && p.g > 130 && p.b > 80 && p.r >= p.b;
}

// Where each octopus starts, and its colour.
struct StartSquare {
    const char* name;
    float x, y;
    bool (*colour)(const GlTest::Pixel&);
};
const StartSquare StartSquares[] = {
    {"red", -2, 2, Red}, {"white", 2, 2, OctopusWhite}, {"blue", -2, -2, Blue}, {"yellow", 2, -2, Yellow}};

class ArenaStart : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestObjects::ForgetEarlierRuns();
        scratch = new TestTempDir();
        const fs::path root = fs::path(scratch->Path()) / "data";
        fs::copy(BRINEWHIRL_DATA_DIR, root, fs::copy_options::recursive);
        fs::current_path(root);
        // What a save killed half-way leaves behind.
        for (const char* unfinished : UnfinishedSaves)
            WriteTestFile(unfinished, "{\n\t1: {\n");
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
        // The arena without the screens before it.
        RemoveStartScreens();
    }
    // Each test starts on the first frame of a new game out of demo mode.
    void SetUp() override
    {
        SetDemoMode(false);
        RestartGame();
    }
    static void TearDownTestSuite()
    {
        ShutDown();
        TestObjects::ClearListedObjects();
        fs::current_path(fs::temp_directory_path());
        delete scratch;
    }
    static TestTempDir* scratch;
    static constexpr const char* UnfinishedSaves[] = {"level1.saving", "autosaves/autosave-3-level1.saving"};
};

TestTempDir* ArenaStart::scratch = nullptr;

TEST_F(ArenaStart, StartUpClearsUnfinishedSaves)
{
    for (const char* unfinished : UnfinishedSaves)
        EXPECT_FALSE(fs::exists(unfinished)) << unfinished;
    EXPECT_TRUE(fs::exists("level1"));
}

TEST_F(ArenaStart, FirstFrameShowsTheArena)
{
    RunFrame();
    const Shot shot = ReadScene();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // Sand below everything, away from the banner and the props.
    EXPECT_GT(shot.Count(PixelX(-8), PixelY(-8.5f), PixelX(-6), PixelY(-9.5f), Sand), 1000);

    // The chain walls along the inner faces x = +-15, y = +-10.
    const int left = PixelX(-15.5f), right = PixelX(15.5f), top = PixelY(10.5f), bottom = PixelY(-10.5f);
    const int sideRows = PixelY(-9.0f) - PixelY(9.0f);
    EXPECT_GT(shot.Count(left - 6, PixelY(9.0f), left + 6, PixelY(-9.0f), ChainSteel), sideRows * 3) << "left";
    EXPECT_GT(shot.Count(right - 6, PixelY(9.0f), right + 6, PixelY(-9.0f), ChainSteel), sideRows * 3) << "right";
    const int topColumns = PixelX(13.0f) - PixelX(-13.0f);
    EXPECT_GT(shot.Count(PixelX(-13), top - 6, PixelX(13), top + 6, ChainSteel), topColumns * 3) << "top";
    EXPECT_GT(shot.Count(PixelX(-13), bottom - 6, PixelX(13), bottom + 6, ChainSteel), topColumns * 3) << "bottom";

    // The four octopuses on their start squares, each in its colour.
    for (const StartSquare& p : StartSquares) {
        const int cx = PixelX(p.x), cy = PixelY(p.y);
        EXPECT_GT(shot.Count(cx - 20, cy - 20, cx + 20, cy + 20, p.colour), 20) << p.name;
    }

    // The four score texts in black over their boards, left and right of the walls.
    const struct {
        const char* name;
        const char* text;
        float x, y;
    } texts[] = {{"ScoreText", "Red Score: 0", -16, 5},
                 {"ScoreText2", "White Score: 0", 16, 5},
                 {"ScoreText3", "Blue Score: 0", -16, -5},
                 {"ScoreText4", "Yellow Score: 0", 16, -5}};
    for (const auto& t : texts) {
        const GameObject* object = GetObjectManager().FindObjectByName(t.name);
        ASSERT_NE(object, nullptr) << t.name;
        EXPECT_EQ(object->GetComponent<SpriteText>()->text, t.text);
        // Glyphs stand on the baseline at the object's y, about one unit tall;
        // the chain's column is left out.
        const int cx = PixelX(t.x), baseline = PixelY(t.y);
        const int nearSide = t.x < 0 ? PixelX(-15.0f) : PixelX(15.0f);
        const int x0 = t.x < 0 ? cx - 90 : nearSide + 10, x1 = t.x < 0 ? nearSide - 10 : cx + 90;
        EXPECT_GT(shot.Count(x0, baseline - 30, x1, baseline + 2, TextBlack), 300) << t.name;
    }
}

TEST_F(ArenaStart, OctopusesReadAtPlaySizeAndFourDigitLabelsStayOnScreen)
{
    RestartGame();
    // Four-digit scores on every label, paid this frame: the texts at their pulse's peak.
    for (const char* name : ScoreTextNames) {
        SentPointsPayload payload{9999, 0};
        Message message(SentPointsMessage);
        message.data = &payload;
        GetObjectManager().FindObjectByName(name)->GetComponent<ScriptBox>()->OnMessage(message);
    }
    RunFrame();
    const Shot shot = ReadScene();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // Each octopus shows a good patch of its own colour within its circle's reach.
    for (const StartSquare& p : StartSquares) {
        const int cx = PixelX(p.x), cy = PixelY(p.y);
        const int own = shot.Count(cx - 20, cy - 20, cx + 20, cy + 20, p.colour);
        EXPECT_GE(own, 120) << p.name;
        std::printf("%-6s octopus: %d pixels of its colour\n", p.name, own);
    }

    // Every label drawn, its lettering clear of the screen's side edge.
    const struct {
        const char* name;
        float x, y;
    } labels[] = {{"ScoreText", -16, 5}, {"ScoreText2", 16, 5}, {"ScoreText3", -16, -5}, {"ScoreText4", 16, -5}};
    for (const auto& label : labels) {
        const GameObject* object = GetObjectManager().FindObjectByName(label.name);
        ASSERT_NE(object, nullptr);
        const std::string& text = object->GetComponent<SpriteText>()->text;
        EXPECT_EQ(text.substr(text.size() - 6), ": 9999") << text;
        const int baseline = PixelY(label.y), top = baseline - 34, bottom = baseline + 12;
        const int nearSide = label.x < 0 ? PixelX(-15.0f) - 10 : PixelX(15.0f) + 10;
        const int x0 = label.x < 0 ? 0 : nearSide, x1 = label.x < 0 ? nearSide : shot.width - 1;
        EXPECT_GT(shot.Count(x0, top, x1, bottom, TextBlack), 400) << label.name;
        const int edge = label.x < 0 ? 0 : shot.width - 12;
        EXPECT_EQ(shot.Count(edge, top, edge + 11, bottom, TextBlack), 0) << label.name << " runs off the screen";
    }
    GlTest::SaveFramebufferPpm(std::string(BRINEWHIRL_BINARY_DIR) + "/arena-four-digit-scores.ppm",
                               Graphics::FrameBuffer(), shot.width, shot.height);
}

TEST_F(ArenaStart, PausedFramesHideTheBoardsThatRemain)
{
    RunFrame();
    ASSERT_EQ(ScoreBoards().size(), 4u);
    // A board killed elsewhere (the win screen, the editor) is swept while listed.
    ScoreBoards()[1].Get()->alive = false;
    RunFrame();
    ASSERT_EQ(ScoreBoards()[1].Get(), nullptr);
    PushPause("test");
    RunFrame();
    for (const ObjectRef& board : ScoreBoards()) {
        if (GameObject* object = board.Get()) {
            EXPECT_FALSE(object->GetComponent<Sprite>()->visibility) << object->name;
        }
    }
    PopPause("test");
    RunFrame();
    for (const ObjectRef& board : ScoreBoards()) {
        if (GameObject* object = board.Get()) {
            EXPECT_TRUE(object->GetComponent<Sprite>()->visibility) << object->name;
        }
    }
}

TEST_F(ArenaStart, KeyPTwiceRestartsOnce)
{
    const uint32_t before = GetObjectManager().FindObjectByName("Player1")->id;
    for (bool down : {true, false}) {
        ScriptedEvents::PushKey(SDLK_p, down);
        RunFrame();
    }
    EXPECT_TRUE(DemoModeOn());
    const uint32_t restarted = GetObjectManager().FindObjectByName("Player1")->id;
    EXPECT_NE(restarted, before);
    for (bool down : {true, false}) {
        ScriptedEvents::PushKey(SDLK_p, down);
        RunFrame();
    }
    EXPECT_FALSE(DemoModeOn());
    EXPECT_EQ(GetObjectManager().FindObjectByName("Player1")->id, restarted);
}

TEST_F(ArenaStart, KeyDSendsPlayerOneRight)
{
    GameObject* player = GetObjectManager().FindObjectByName("Player1");
    ASSERT_NE(player, nullptr);
    // Past the first section's slow motion, so that the frames move things.
    for (int i = 0; i < 240; ++i)
        RunFrame();
    const float before = player->GetComponent<Transform>()->position.x;
    ScriptedEvents::PushKey(SDLK_d, true);
    RunFrame();
    ScriptedEvents::PushKey(SDLK_d, false);
    for (int i = 0; i < 60; ++i)
        RunFrame();
    EXPECT_GT(player->GetComponent<Transform>()->position.x, before + 0.3f);
}

}  // namespace
