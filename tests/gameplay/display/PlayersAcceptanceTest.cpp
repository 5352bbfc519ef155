// Four players built as the arena builds them, played through the real
// start-up and frame: two virtual pads charge, release, unplug and come back,
// the keyboard hops player 1, the computer drives the rest, and the picture
// shows the charge bar and the octopuses where the camera puts them.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Random.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayerIdentity.h"
#include "graphics/Camera.h"
#include "graphics/CameraScripts.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/RigidBody.h"
#include "support/FreshRun.h"
#include "support/ScenePixels.h"
#include "support/ScriptedEvents.h"
#include "support/StartScreens.h"
#include "support/VirtualPads.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fifteen damped sub-steps keep this much of a velocity.
constexpr float FrameDamping = 0.97772f;

std::string Name(const char* prefix, int index, const char* suffix = "")
{
    std::string name(prefix);
    name += static_cast<char>('1' + index);
    name += suffix;
    return name;
}

// As the arena: the player at its start, its controller and "ppa", then its
// meter after it in the list, off-screen and invisible.
void BuildPlayer(int index, Vec3 position)
{
    ObjectManager& objects = GetObjectManager();
    GameObject* player = objects.GetObject(objects.CreateObject());
    player->name = Name("Player", index);
    PhysicsDef def;
    def.restitution = 3.0f;
    def.scale = Vec3(0.5f, 0.5f, 0.0f);
    def.position = position;
    AttachPhysics(player, def);
    player->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);
    player->AddComponent(new Sprite())->SetTexture(PlayerSpriteName(index));
    ScriptBox* box = player->AddComponent(new ScriptBox());
    box->AddScript(new CharacterController(Name("P", index, "Force"), Name("ScoreText", index), index, false));
    box->AddScriptByName("ppa");

    GameObject* meter = objects.GetObject(objects.CreateObject());
    meter->name = Name("P", index, "Force");
    meter->GetComponent<Transform>()->position = Vec3(-999.0f, 0.0f, 0.0f);
    meter->GetComponent<Transform>()->graphicsScale = Vec3(0.0f, 0.0f, 0.0f);
    Sprite* bar = meter->AddComponent(new Sprite());
    bar->SetTexture("RedBox.png");
    bar->visibility = false;
    meter->AddComponent(new ScriptBox())->AddScript(new ForceCurrency(index, player->name, 10, 0.75f));
}

GameObject* Player(int index)
{
    return GetObjectManager().FindObjectByName(Name("Player", index));
}

CharacterController* ControllerOf(int index)
{
    return Player(index)->GetScript<CharacterController>();
}

Vec3 VelocityOf(int index)
{
    return Player(index)->GetComponent<VornPhysics::RigidBody>()->velocity;
}

Vec3 PositionOf(int index)
{
    return Player(index)->GetComponent<Transform>()->position;
}

int CountSprites(const char* texture)
{
    int count = 0;
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const Sprite* sprite = object->GetComponent<Sprite>();
        count += sprite != nullptr && object->alive && sprite->texturePath == texture ? 1 : 0;
    }
    return count;
}

const GameObject* FindSprite(const char* texture)
{
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const Sprite* sprite = object->GetComponent<Sprite>();
        if (sprite != nullptr && object->alive && sprite->texturePath == texture)
            return object;
    }
    return nullptr;
}

using GlTest::SaveScene;
using GlTest::ScenePixel;

// How many pixels within 10 of where the camera puts a world point pass a test.
template <class Test>
int PixelsNear(const Vec3& world, Test test)
{
    return GlTest::ScenePixelsNear(world, 10, test);
}

bool Reddish(const GlTest::Pixel& p)
{
    return p.r > 150 && p.g < 90 && p.b < 90;
}

bool Bluish(const GlTest::Pixel& p)
{
    return p.b > 150 && p.r < 120 && p.g < 160;
}

bool Yellowish(const GlTest::Pixel& p)
{
    return p.r > 150 && p.g > 150 && p.b < 100;
}

bool Bright(const GlTest::Pixel& p)
{
    return p.r > 180 && p.g > 180 && p.b > 180;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

void Log(int frame)
{
    std::printf("frame %d:", frame);
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = PositionOf(i);
        const Vec3 v = VelocityOf(i);
        std::printf(" P%d (%.3f %.3f) v(%.3f %.3f) %s;", i + 1, p.x, p.y, v.x, v.y,
                    ControllerOf(i)->AutoPlay ? "computer" : "pad/keys");
    }
    std::printf(" screen %s gTime %.4f\n", Graphics::ScreenProgram().c_str(), Graphics::WaveClock());
}

class PlayersInTheGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestObjects::ForgetEarlierRuns();
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        // Pads keep talking to a window that lacks focus (SDL's own hint).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(StartUp());
        // The players on an empty stage, without the screens before a game.
        RemoveStartScreens();
        System::SetFpsCap(1000);
        for (const char* texture : {"rp.png", "wp.png", "bp.png", "gp.png", "BlueBox.png", "bluetriangle.png"})
            Graphics::LoadTexture(texture);
        // Let the window settle and drain what the window system sent.
        for (int i = 0; i < 3; ++i)
            RunFrame();
        ClearPauseReasons();
    }
    void TearDown() override { ShutDown(); }

    // One frame of the game; it must not be paused by the window system.
    void Frame()
    {
        ++frame;
        RunFrame();
        ASSERT_FALSE(IsPaused()) << "frame " << frame << " paused";
    }
    void RunTo(int last)
    {
        while (frame < last && !HasFatalFailure())
            Frame();
    }

    int frame = 0;
};

TEST_F(PlayersInTheGame, PadsKeyboardAndComputerPlayTogether)
{
    SDL_Joystick* first = AttachPad();
    SDL_Joystick* second = AttachPad();
    const Vec3 starts[4] = {Vec3(-2, 2, 0), Vec3(2, 2, 0), Vec3(-2, -2, 0), Vec3(2, -2, 0)};
    for (int i = 0; i < 4; ++i)
        BuildPlayer(i, starts[i]);
    SeedRandom(10);
    Graphics::SetWaveClock(2.0f);
    ScreenShake::ResetShake();

    Frame();  // 1
    EXPECT_FALSE(ControllerOf(0)->AutoPlay);
    EXPECT_FALSE(ControllerOf(1)->AutoPlay);
    EXPECT_TRUE(ControllerOf(2)->AutoPlay);
    EXPECT_TRUE(ControllerOf(3)->AutoPlay);

    Frame();  // 2: the computer players' first launches, after one frame of damping
    ExpectNear(VelocityOf(2), Vec3(-7.96533f, 0.2519684f, 0) * FrameDamping, 2e-3f, "Player3's launch");
    ExpectNear(VelocityOf(3), Vec3(-1.313068f, -1.311604f, 0) * FrameDamping, 2e-3f, "Player4's launch");

    // The pad's input takes effect in the frame whose pump reads it.
    RunTo(9);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);
    Frame();  // 10
    EXPECT_TRUE(ControllerOf(1)->triggerLatch) << "the trigger pulled before frame 10 charges in frame 10";
    EXPECT_EQ(CountSprites("BlueBox.png"), 1);
    EXPECT_EQ(CountSprites("bluetriangle.png"), 1);
    const Sprite* barSprite = FindSprite("BlueBox.png")->GetComponent<Sprite>();
    EXPECT_EQ(Vec3(barSprite->r, barSprite->g, barSprite->b), Vec3(1, 1, 1));
    sound::PlaybackState charge = sound::PlaybackState::Stopped;
    GetAudioState().chargeInstances[1].GetState(&charge);
    EXPECT_EQ(charge, sound::PlaybackState::Playing);

    RunTo(40);
    Log(frame);
    SaveScene(std::string(BRINEWHIRL_BINARY_DIR) + "/players_frame40.ppm");
    // The bar runs left from Player2's centre: 30 steps of 10/45 long, halved.
    const Transform* bar = FindSprite("BlueBox.png")->GetComponent<Transform>();
    ExpectNear(bar->position, Vec3(2.0f - 1.6666667f, 2.0f, -0.002f), 1e-3f, "bar centre");
    EXPECT_NEAR(bar->graphicsScale.x, 3.333334f, 1e-3f);
    EXPECT_TRUE(Bright(ScenePixel(Vec3(0.0f, 2.0f, 0.0f)))) << "the white bar at world (0, 2)";
    EXPECT_TRUE(Bright(ScenePixel(Vec3(-1.0f, 2.0f, 0.0f)))) << "the white bar at world (-1, 2)";
    EXPECT_FALSE(Bright(ScenePixel(Vec3(0.0f, 3.0f, 0.0f)))) << "above the bar";
    EXPECT_FALSE(Bright(ScenePixel(Vec3(0.0f, 0.0f, 0.0f)))) << "the middle of the empty stage";
    // Each octopus in its colour where the camera puts its player.
    EXPECT_GT(PixelsNear(PositionOf(0), Reddish), 20) << "the red octopus at Player1";
    EXPECT_GT(PixelsNear(PositionOf(2), Bluish), 20) << "the blue octopus at Player3";
    EXPECT_GT(PixelsNear(PositionOf(3), Yellowish), 20) << "the yellow octopus at Player4";
    EXPECT_EQ(PixelsNear(PositionOf(1) + Vec3(3.0f, 0.0f, 0.0f), Bright), 0) << "nothing right of Player2";
    EXPECT_EQ(PixelsNear(Vec3(-2.0f, -2.0f, 0.0f), Bluish), 0) << "Player3 has left its start";
    ExpectNear(PositionOf(0), starts[0], 1e-6f, "Player1 stays");
    EXPECT_LT(PositionOf(2).x, -3.0f) << "Player3 has flown off";

    RunTo(54);
    EXPECT_NEAR(ControllerOf(1)->force, 10.0000038f, 1e-6f);
    Frame();  // 55
    EXPECT_EQ(ControllerOf(1)->force, 10.0f);

    RunTo(96);
    Frame();  // 97: Player3's second launch
    ExpectNear(VelocityOf(2), Vec3(-4.717573f, -6.529207f, 0) * FrameDamping, 2e-3f, "Player3's second launch");

    RunTo(129);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Frame();  // 130: released
    EXPECT_EQ(CountSprites("BlueBox.png"), 0);
    EXPECT_EQ(CountSprites("bluetriangle.png"), 0);
    EXPECT_EQ(GetObjectManager().FindObjectByName("P2Force")->GetScript<ForceCurrency>()->force, 0.0f);
    ExpectNear(VelocityOf(1), Vec3(-10.000325f, 0, 0) * FrameDamping, 2e-3f, "Player2's launch");
    GetAudioState().chargeInstances[1].GetState(&charge);
    EXPECT_NE(charge, sound::PlaybackState::Playing);

    // Player2 strikes the resting Player1 seven frames after its launch.
    RunTo(136);
    EXPECT_EQ(Graphics::ScreenProgram(), "screen");
    Frame();  // 137
    Log(frame);
    EXPECT_EQ(Graphics::ScreenProgram(), "wave");
    EXPECT_NEAR(Graphics::WaveClock(), ScreenPassTimeStep, 1e-6f);
    EXPECT_NEAR(Graphics::WaveCentre().y, 0.5912f, 2e-3f);
    EXPECT_NEAR(Graphics::WaveCentre().z, 0.927f, 2e-3f);
    EXPECT_TRUE(ScreenShake::IsActive());
    ExpectNear(ScreenShake::Direction(), Vec3(-1, 0, 0), 1e-5f, "shake along Player2's flight");
    EXPECT_LT(VelocityOf(0).x, -10.0f) << "Player1 knocked away";
    EXPECT_GT(VelocityOf(1).x, 5.0f) << "Player2 bounced back";
    RunTo(139);
    EXPECT_FALSE(ScreenShake::IsActive());

    // Keyboard: a "w" hop replaces player 1's flight.
    RunTo(149);
    const float xBefore = PositionOf(0).x;
    ScriptedEvents::PushKey(SDLK_w, true);
    Frame();  // 150
    ExpectNear(VelocityOf(0), Vec3(0, 3, 0) * FrameDamping, 2e-3f, "the w hop");
    EXPECT_NEAR(PositionOf(0).x, xBefore, 1e-4f);
    const Quaternion hopFacing = Player(0)->GetComponent<Transform>()->orientation;
    EXPECT_NEAR(2.0f * std::atan2(hopFacing.k, hopFacing.r), -0.8726649f, 1e-5f);
    ScriptedEvents::PushKey(SDLK_w, false);
    Frame();  // 151
    const Quaternion stickFacing = Player(0)->GetComponent<Transform>()->orientation;
    EXPECT_NEAR(2.0f * std::atan2(stickFacing.k, stickFacing.r), 0.6981317f, 1e-5f);

    // The down arrow hops every frame while held.
    RunTo(159);
    ScriptedEvents::PushKey(SDLK_DOWN, true);
    RunTo(169);
    ExpectNear(VelocityOf(0), Vec3(0, -3, 0) * FrameDamping, 2e-3f, "held down arrow");
    ScriptedEvents::PushKey(SDLK_DOWN, false);
    Frame();

    // Player2's pad is unplugged: the computer takes over at once and launches next frame.
    RunTo(199);
    DetachPad(second);
    Frame();  // 200
    EXPECT_FALSE(Gamepads()[1].HasController());
    EXPECT_TRUE(ControllerOf(1)->AutoPlay);
    const float timerBefore = ControllerOf(1)->aiTimer;
    Frame();  // 201
    EXPECT_LT(timerBefore, 0.0f);
    EXPECT_GT(ControllerOf(1)->aiTimer, 0.4f) << "Player2 launched in frame 201";
    Log(frame);

    // A new pad at index 1 gives the player back.
    RunTo(259);
    SDL_Joystick* again = AttachPad();
    Frame();  // 260
    EXPECT_TRUE(Gamepads()[1].HasController());
    EXPECT_FALSE(ControllerOf(1)->AutoPlay);
    EXPECT_FALSE(ControllerOf(1)->triggerLatch);
    EXPECT_TRUE(Gamepads()[0].HasController());
    EXPECT_FALSE(ControllerOf(0)->AutoPlay);

    DetachPad(again);
    DetachPad(first);
    Frame();
    EXPECT_FALSE(ControllerOf(0)->AutoPlay) << "player 1 falls back to the keyboard";
    EXPECT_TRUE(ControllerOf(1)->AutoPlay);
}

}  // namespace
