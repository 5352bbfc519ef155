// Every text a match shows stays inside the screen at 16:9, measured with the
// glyph advances and bitmaps of the atlas the game builds from its shipped
// font: the four score labels with every score up to four digits at the
// payment pulse's peak (each inside its score plate too), every objective
// banner through its whole animation, and the win screen's texts.
#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/Objective.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "graphics/TextLayout.h"
#include "menus/WinScreenLogic.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "support/ScriptedEvents.h"
#include "support/StartScreens.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// What the camera shows of the plane z = 0 at 16:9.
constexpr float VisibleHalfWidth = 19.5f;
constexpr float VisibleHalfHeight = 10.9f;

struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool empty = true;

    void Add(float x, float y)
    {
        if (empty) {
            x0 = x1 = x;
            y0 = y1 = y;
            empty = false;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    bool Inside(const Box& outer) const
    {
        return empty || (x0 >= outer.x0 && x1 <= outer.x1 && y0 >= outer.y0 && y1 <= outer.y1);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "x " << box.x0 << ".." << box.x1 << ", y " << box.y0 << ".." << box.y1;
}

const Box Screen{-VisibleHalfWidth, -VisibleHalfHeight, VisibleHalfWidth, VisibleHalfHeight, false};

const Font& GameFont()
{
    const Font* font = Graphics::FindFont(SpriteText().font);
    EXPECT_NE(font, nullptr);
    static const Font none{};
    return font != nullptr ? *font : none;
}

// Where the glyph quads of an object's text land in the world, as the text program places them.
Box WorldBox(const GameObject& object)
{
    const SpriteText* text = object.GetComponent<SpriteText>();
    float model[16];
    object.GetComponent<Transform>()->GetModelMatrix(model);
    const float sx = text->scale[0][0], sy = text->scale[1][1];
    Box box;
    for (const TextVertex& v : LayoutText(GameFont(), text->text)) {
        const float x = v.x * sx, y = v.y * sy;
        box.Add(model[0] * x + model[1] * y + model[3], model[4] * x + model[5] * y + model[7]);
    }
    return box;
}

void PayOnePoint(GameObject& text)
{
    SentPointsPayload payload{1, 0};
    Message message(SentPointsMessage);
    message.data = &payload;
    text.GetComponent<ScriptBox>()->OnMessage(message);
}

class TextsOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        // A 1280x720 window, whatever full-screen state a test before left.
        System::SetFullscreen(false);
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
        RemoveStartScreens();
        // The preload runs once a process: a later start-up in the same run finds it done.
        if (Graphics::FindFont(SpriteText().font) == nullptr)
            Graphics::LoadFont(SpriteText().font);
    }
    static void TearDownTestSuite() { ShutDown(); }

    void SetUp() override
    {
        RestartGame();
        RunFrame();
        ASSERT_EQ(Graphics::FrameViewport().width * 9, Graphics::FrameViewport().height * 16);
    }
};

TEST_F(TextsOnScreen, TheMeasuredAreaIsWhatTheCameraShows)
{
    // The camera looks down the z axis from its height: what its field of view spans at z = 0.
    const GameObject* cameraObject = GetObjectManager().GetCameraObject();
    const float height = cameraObject->GetComponent<Transform>()->position.z;
    const float halfHeight =
        std::tan(cameraObject->GetComponent<Camera>()->GetFov() * 0.5f * 3.14159265f / 180.0f) * height;
    const float halfWidth = halfHeight * static_cast<float>(Graphics::FrameViewport().width) /
                            static_cast<float>(Graphics::FrameViewport().height);
    EXPECT_NEAR(VisibleHalfWidth, halfWidth, 0.05f);
    EXPECT_LE(VisibleHalfWidth, halfWidth + 0.005f);
    EXPECT_NEAR(VisibleHalfHeight, halfHeight, 0.1f);
    EXPECT_LE(VisibleHalfHeight, halfHeight);
}

TEST_F(TextsOnScreen, EveryScoreUpToFourDigitsFitsTheScreenAndItsPlateAtThePulsePeak)
{
    ASSERT_EQ(ScoreBoards().size(), static_cast<size_t>(MaxPlayers));
    for (int i = 0; i < MaxPlayers; ++i) {
        GameObject* text = GetObjectManager().FindObjectByName(ScoreTextNames[i]);
        ASSERT_NE(text, nullptr) << ScoreTextNames[i];
        auto* score = text->GetScript<ScoreScript>();
        ASSERT_NE(score, nullptr);
        ASSERT_TRUE(score->labelInitialized);

        // The plate picture leaves a thin clear margin round its drawn plate.
        const GameObject* board = ScoreBoards()[i].Get();
        ASSERT_NE(board, nullptr);
        const Transform& at = *board->GetComponent<Transform>();
        const float halfX = at.graphicsScale.x * 0.5f, halfY = at.graphicsScale.y * 0.5f;
        const Box quad{at.position.x - halfX, at.position.y - halfY, at.position.x + halfX, at.position.y + halfY,
                       false};
        const Box plate{quad.x0 + halfX * 0.08f, quad.y0 + halfY * 0.16f, quad.x1 - halfX * 0.08f,
                        quad.y1 - halfY * 0.16f, false};
        EXPECT_TRUE(quad.Inside(Screen)) << board->name << ": " << quad;

        Box widest;
        std::string widestText;
        for (int points = 0; points <= 9999; ++points) {
            score->score = points - 1;
            PayOnePoint(*text);
            score->Update(0.0f);
            const Box box = WorldBox(*text);
            ASSERT_FALSE(box.empty) << text->GetComponent<SpriteText>()->text;
            if (widest.empty || box.x1 - box.x0 > widest.x1 - widest.x0) {
                widest = box;
                widestText = text->GetComponent<SpriteText>()->text;
            }
            if (!box.Inside(Screen) || !box.Inside(plate)) {
                ADD_FAILURE() << "\"" << text->GetComponent<SpriteText>()->text << "\" at " << box << " leaves "
                              << (box.Inside(Screen) ? "its plate " : "the screen ") << plate;
                break;
            }
        }
        EXPECT_NEAR(text->GetComponent<Transform>()->graphicsScale.x, score->baseScale * score->pulsePeak, 1e-6f);
        std::printf("widest: \"%s\", %.2f units to x = %.2f\n", widestText.c_str(), widest.x1 - widest.x0,
                    widest.x0 < 0.0f ? widest.x0 : widest.x1);
    }
}

TEST_F(TextsOnScreen, EveryBannerFitsThroughItsWholeAnimation)
{
    int banners = 0;
    for (const std::string& key : RegisteredObjectiveKeys()) {
        const std::unique_ptr<Objective> objective(CreateObjective(key));
        ASSERT_NE(objective, nullptr) << key;
        if (objective->bannerText.empty())
            continue;
        ++banners;
        // The base start alone: the banner and its animators, without the minigame's pieces.
        objective->Objective::Start();
        GameObject* banner = objective->banner.Get();
        ASSERT_NE(banner, nullptr) << key;
        Transform* transform = banner->GetComponent<Transform>();
        float largest = 0.0f;
        // Past the growth, the shrink and the slide into its resting place.
        for (int step = 0; step < 400; ++step) {
            banner->GetComponent<ScriptBox>()->Update(TimeStep());
            transform->Update(0.0f);
            largest = std::max(largest, transform->graphicsScale.x);
            const Box box = WorldBox(*banner);
            if (!box.Inside(Screen)) {
                ADD_FAILURE() << "\"" << objective->bannerText << "\" at scale " << transform->graphicsScale.x
                              << " covers " << box;
                break;
            }
        }
        EXPECT_GT(largest, 0.02f) << key << ": the banner never grew";
        objective->Objective::End();
    }
    EXPECT_GE(banners, 8);
}

TEST_F(TextsOnScreen, WinScreenTextsFitWithFourDigitScores)
{
    for (int i = 0; i < MaxPlayers; ++i) {
        GameObject* text = GetObjectManager().FindObjectByName(ScoreTextNames[i]);
        ASSERT_NE(text, nullptr);
        text->GetScript<ScoreScript>()->score = 9999 - 1111 * i;
    }
    // The developer keys end the match; the win screen runs to its end menu.
    using ScriptedEvents::PushKey;
    PushKey(SDLK_RALT, true);
    PushKey(SDLK_RSHIFT, true);
    RunFrame();
    for (const bool down : {true, false}) {
        PushKey(SDLK_e, down);
        RunFrame();
    }
    PushKey(SDLK_RALT, false);
    PushKey(SDLK_RSHIFT, false);
    RunFrame();
    const WinScreenLogic* screen = nullptr;
    for (int i = 0; i < 1200 && (screen == nullptr || screen->state < 4); ++i) {
        RunFrame();
        for (GameObject* object : GetObjectManager().GetObjects())
            if (const WinScreenLogic* script = object->alive ? object->GetScript<WinScreenLogic>() : nullptr)
                screen = script;
    }
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->state, 4);

    int shown = 0;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        const SpriteText* text = object->GetComponent<SpriteText>();
        if (!object->alive || text == nullptr || !text->active || text->text.empty())
            continue;
        ++shown;
        const Box box = WorldBox(*object);
        EXPECT_TRUE(box.Inside(Screen)) << "\"" << text->text << "\" at " << box;
    }
    EXPECT_EQ(shown, MaxPlayers);
}

}  // namespace
