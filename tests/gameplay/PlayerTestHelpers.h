// Shared set-up for the player tests: pads under the test's control, keys,
// sound, and players with their meters built as the arena builds them.
#pragma once

#include "tests/objects/ObjectTestHelpers.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/Random.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/DemoMode.h"
#include "gameplay/players/ForceCurrency.h"
#include "graphics/CameraScripts.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/RigidBody.h"

#include <SDL.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

// Every key up, in both the current and the previous state.
inline void ReleaseAllKeys()
{
    for (char c = 'a'; c <= 'z'; ++c)
        Input::SetKeyState(c, false);
    for (int32_t key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LALT, SDLK_RALT, SDLK_LCTRL, SDLK_RCTRL, SDLK_TAB, SDLK_RETURN,
                        SDLK_SPACE, SDLK_ESCAPE, SDLK_DOWN, SDLK_UP, SDLK_RIGHT, SDLK_LEFT})
        Input::SetKeyState(key, false);
    Input::Update();
}

// Pads with no SDL device behind them; a test connects one as simulated and
// writes its simulatedInput.
inline void ResetPads()
{
    ResetGamepadsForTests();
}

inline bool ChargeSoundPlaying(int player)
{
    sound::PlaybackState state = sound::PlaybackState::Stopped;
    GetAudioState().chargeInstances[player].GetState(&state);
    return state == sound::PlaybackState::Playing;
}

class PlayersTest : public ObjectsTest {
protected:
    void SetUp() override
    {
        ObjectsTest::SetUp();
        ResetPads();
        ReleaseAllKeys();
        PendingKeys().clear();
        ResetDemoMode();
        ClearPauseReasons();
        SeedRandom(10);
        ScreenShake::ResetShake();
        Graphics::SetWaveClock(0.0f);
        Graphics::SetScreenProgram("screen");
        LoadSounds();
    }
    void TearDown() override
    {
        ObjectsTest::TearDown();
        ResetPads();
        ReleaseAllKeys();
        ResetDemoMode();
    }

    // The real banks, once for the whole program, so the charge sounds exist.
    static void LoadSounds()
    {
        static bool loaded = false;
        if (loaded)
            return;
        loaded = true;
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        AudioInit();
        RegisterSoundEvents();
    }

    static std::string PlayerName(int32_t index) { return std::string("Player") + static_cast<char>('1' + index); }
    static std::string MeterName(int32_t index) { return std::string("P") + static_cast<char>('1' + index) + "Force"; }

    // A player as the arena makes one: a sphere of radius 0.5, restitution 3,
    // its controller, then its meter object (after it in the list) at (-999, 0, 0).
    static CharacterController* MakePlayer(int32_t index, Vec3 position, bool charge = true)
    {
        GameObject* player = MakeObject(PlayerName(index));
        PhysicsDef def;
        def.restitution = 3.0f;
        def.scale = Vec3(0.5f, 0.5f, 0.0f);
        def.position = position;
        AttachPhysics(player, def);
        player->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);
        ScriptBox* box = player->AddComponent(new ScriptBox());
        auto* controller = new CharacterController(MeterName(index), "ScoreText", index, false);
        controller->Charge = charge;
        box->AddScript(controller);

        GameObject* meter = MakeObject(MeterName(index));
        meter->GetComponent<Transform>()->position = Vec3(-999.0f, 0.0f, 0.0f);
        meter->GetComponent<Transform>()->graphicsScale = Vec3(0.0f, 0.0f, 0.0f);
        meter->AddComponent(new Sprite())->visibility = false;
        meter->AddComponent(new ScriptBox())->AddScript(new ForceCurrency(index, PlayerName(index), 10, 0.75f));
        return controller;
    }

    static ForceCurrency* MeterOf(int32_t index)
    {
        GameObject* meter = GetObjectManager().FindObjectByName(MeterName(index));
        return meter != nullptr ? meter->GetScript<ForceCurrency>() : nullptr;
    }

    static VornPhysics::RigidBody* BodyOf(const CharacterController* controller)
    {
        return controller->owner->GetComponent<VornPhysics::RigidBody>();
    }

    // One frame as far as the players see it: key states roll over, the
    // pads are sampled, every object updates once and the dead are swept.
    // Key changes asked for before a frame arrive as that frame's events.
    static void Frame(float dt = NominalTimeStep)
    {
        Input::Update();
        for (const auto& [key, down] : PendingKeys())
            Input::SetKeyState(key, down);
        PendingKeys().clear();
        SampleGamepads();
        GetObjectManager().UpdateObjects(dt);
        GetObjectManager().DestroyDeadObjects();
    }

    static void Connect(int32_t index) { Gamepads()[index].simulated = true; }
    static void Unplug(int32_t index)
    {
        Gamepad& pad = Gamepads()[index];
        pad.simulated = false;
        pad.simulatedInput = SimulatedInput{};
    }
    static std::vector<std::pair<int32_t, bool>>& PendingKeys()
    {
        static std::vector<std::pair<int32_t, bool>> keys;
        return keys;
    }
    static void Press(int32_t key) { PendingKeys().emplace_back(key, true); }
    static void Lift(int32_t key) { PendingKeys().emplace_back(key, false); }

    // Objects in the list with a sprite of that texture.
    static int CountSprites(const std::string& texture)
    {
        int count = 0;
        for (const GameObject* object : GetObjectManager().GetObjects()) {
            const Sprite* sprite = object->GetComponent<Sprite>();
            if (sprite != nullptr && sprite->texturePath == texture && object->alive)
                ++count;
        }
        return count;
    }
    static GameObject* FindSprite(const std::string& texture)
    {
        for (GameObject* object : GetObjectManager().GetObjects()) {
            const Sprite* sprite = object->GetComponent<Sprite>();
            if (sprite != nullptr && sprite->texturePath == texture && object->alive)
                return object;
        }
        return nullptr;
    }
};
