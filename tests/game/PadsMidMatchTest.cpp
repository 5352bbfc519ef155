// Pads plugged in and pulled out during a match and during a charge, through
// SDL's virtual joysticks and the real frame: the game goes on, and each
// player switches from its pad to the computer and back.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Random.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "game/Registration.h"
#include "gameplay/match/Arena.h"
#include "gameplay/players/CharacterController.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "support/HeadlessGame.h"
#include "support/VirtualPads.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

bool ChargeSoundPlayingFor(int player)
{
    sound::PlaybackState state = sound::PlaybackState::Stopped;
    GetAudioState().chargeInstances[player].GetState(&state);
    return state == sound::PlaybackState::Playing;
}

CharacterController* Controller(int index)
{
    GameObject* player = PlayerObject(index);
    return player != nullptr ? player->GetScript<CharacterController>() : nullptr;
}

class PadsMidMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SeedRandom(10);
        SetDemoMode(false);
        StartHeadlessGame();
        RestartGame();
    }
    void TearDown() override
    {
        Gamepad::CloseAll();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            ClearPauseReasons();
        }
    }

    const ScratchDataFolder data;
};

TEST_F(PadsMidMatch, PlayersSwitchBetweenPadAndComputerAndTheMatchGoesOn)
{
    Frames(30);
    ASSERT_NE(Controller(1), nullptr);
    EXPECT_TRUE(Controller(1)->AutoPlay) << "no pad yet: the computer drives";

    SDL_Joystick* first = AttachPad("Soak Pad");
    SDL_Joystick* second = AttachPad("Soak Pad");
    Frames(5);
    EXPECT_FALSE(Controller(0)->AutoPlay);
    EXPECT_FALSE(Controller(1)->AutoPlay) << "its pad drives it now";

    // A charge on the second pad, then the pad goes in the middle of it.
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frames(20);
    EXPECT_TRUE(Controller(1)->triggerLatch) << "charging";
    DetachPad(second);
    Frames(5);
    EXPECT_TRUE(Controller(1)->AutoPlay) << "the computer takes over";
    EXPECT_FALSE(Controller(1)->triggerLatch) << "the charge is abandoned";
    EXPECT_FALSE(ChargeSoundPlayingFor(1));

    // The first pad goes too: player 1 falls back to the keyboard, not the computer.
    DetachPad(first);
    Frames(5);
    EXPECT_FALSE(Controller(0)->AutoPlay);

    // Plugged back in, mid-match.
    SDL_Joystick* again = AttachPad("Soak Pad");
    SDL_Joystick* againSecond = AttachPad("Soak Pad");
    Frames(5);
    EXPECT_FALSE(Controller(1)->AutoPlay);
    Frames(600);
    EXPECT_TRUE(GameStarted());
    EXPECT_NE(GetObjectManager().FindObjectByName("segmentmanager"), nullptr) << "the match goes on";
    DetachPad(againSecond);
    DetachPad(again);
    Frames(5);
    EXPECT_TRUE(Controller(1)->AutoPlay);
}

}  // namespace
