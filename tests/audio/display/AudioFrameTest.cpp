// The frame's sound stages: start-up loads the music, each frame updates the
// sound system, and paused frames pause the music bus but not the effects.
#include "audio/Audio.h"
#include "audio/SoundLoader.h"
#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

bool BusPaused(const char* name)
{
    bool paused = false;
    EXPECT_EQ(GetAudioState().buses.at(name).GetPaused(&paused), sound::Result::Ok);
    return paused;
}

TEST(AudioFrame, PausedFramesPauseOnlyTheMusicBus)
{
    ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(StartUp());
    System::SetFpsCap(1000);
    StartSoundLoader();
    JoinSoundLoader();
    PlaySound(0, SoundKindMusic);

    PushPause("PauseMenu");
    RunFrame();
    EXPECT_TRUE(BusPaused("Music"));
    EXPECT_FALSE(BusPaused("SFX"));

    PopPause("PauseMenu");
    RunFrame();
    EXPECT_FALSE(BusPaused("Music"));
    EXPECT_FALSE(BusPaused("SFX"));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("FMOD error!"), std::string::npos) << output;
    ShutDown();
}

}  // namespace
