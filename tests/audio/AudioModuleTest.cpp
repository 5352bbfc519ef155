// The game's audio module over the real banks: start-up and the loader,
// error lines, the charge sounds, the music rule, buses and the device.
#include "audio/Audio.h"
#include "audio/SoundLoader.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using sound::PlaybackState;
using sound::Result;

// Drives the audio module through its free functions and judges the outcome from GetAudioState and
// from captured standard output, where failures appear as error lines. The audio state is shared
// by the whole process, so each test begins with EnterDataFolder; the fixture then runs AudioInit,
// starts the loader and joins it. ErrorLine builds the expected text from a result, and an empty
// capture means that nothing was reported. Work that could block on the audio lock or the loader
// runs under a time limit on a second thread.
std::string ErrorLine(Result result)
{
    return "FMOD error!" + std::to_string(sound::ResultCode(result)) + " " + sound::ResultText(result) + "\n";
}

// Runs work on another thread; a hang (a lock waiting on itself) ends the test program.
void RunWithin(const std::function<void()>& work, int seconds = 20)
{
    // The async policy forces a real thread; a deferred task would never become ready in wait_for.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        std::printf("audio work did not finish: deadlock\n");
        std::fflush(stdout);
        // A normal return or exception would hang too, because the future's destructor waits for
        // the stuck thread. _Exit skips destructors and does not have to flush stdio, hence the
        // explicit fflush before it.
        std::_Exit(1);
    }
}

// The sound driver the test program was started with.
const std::string StartingDriver = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";

// The data folder, with no sound system yet: whatever an earlier test started,
// loaded or left playing is gone, and the starting driver is back.
void EnterDataFolder()
{
    ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
    // The loader is joined before the reset, so no thread is still filling the state that is about
    // to be cleared.
    JoinSoundLoader();
    ResetAudioForTests();
    // StartingDriver was copied into a string at program start, before a test could change the
    // variable. An unset and an empty variable look the same here, and both end up unset.
    if (StartingDriver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", StartingDriver.c_str(), 1);
}

// The call's own result is checked as well, so an invalid handle fails the test instead of passing
// as Stopped.
PlaybackState State(const sound::Playback& playback)
{
    PlaybackState state = PlaybackState::Stopped;
    EXPECT_EQ(playback.GetState(&state), Result::Ok);
    return state;
}

// The count starts at -1 so that a failed query cannot be mistaken for zero voices.
int Voices()
{
    int count = -1;
    EXPECT_EQ(GetAudioState().system.GetVoiceCount(&count), Result::Ok);
    return count;
}

TEST(AudioStartUp, InitAndLoaderRegisterEverySoundWithoutErrors)
{
    EnterDataFolder();
    testing::internal::CaptureStdout();
    // The lock is already held here, as it is by an operation calling another.
    RunWithin([] {
        std::lock_guard<std::recursive_mutex> lock(AudioLock());
        // AudioInit runs on the thread that already owns the lock, so this returns only if its own
        // locking is recursive. A hang ends the program through RunWithin.
        AudioInit();
    });
    RunWithin([] {
        StartSoundLoader();
        JoinSoundLoader();
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const AudioState& audio = GetAudioState();
    EXPECT_EQ(SoundEventTable().size(), 29u);
    for (const SoundEventEntry& entry : SoundEventTable()) {
        const auto found = audio.descriptions.find(entry.id);
        // This must be an ASSERT, since the next line dereferences the iterator.
        ASSERT_NE(found, audio.descriptions.end()) << entry.name;
        // A registered id alone is not enough: a failed lookup also leaves an entry, but one with
        // a null engine.
        EXPECT_NE(found->second.engine, nullptr) << entry.name;
    }
    // The barnacle's knock has its own event.
    EXPECT_EQ(audio.descriptions.count(16), 1u);
    EXPECT_EQ(audio.musicInstances.size(), 4u);
    // These are the four ids that have a music instance. They exist but must not be playing after
    // start-up.
    for (const int id : {0, 1, 2, 5}) {
        EXPECT_EQ(State(audio.musicInstances.at(id)), PlaybackState::Stopped) << id;
    }
    for (const sound::Playback& charge : audio.chargeInstances) {
        EXPECT_EQ(State(charge), PlaybackState::Stopped);
    }
    EXPECT_EQ(State(audio.pulseWave), PlaybackState::Stopped);
    EXPECT_EQ(State(audio.winJingle), PlaybackState::Stopped);
    EXPECT_EQ(audio.buses.count("SFX"), 1u);
    EXPECT_EQ(audio.buses.count("Music"), 1u);
}

TEST(AudioStartUp, BusCallsBeforeTheLoaderFetchedThemDoNothing)
{
    EnterDataFolder();
    AudioInit();
    // The test needs an empty bus table; with the buses present the calls below would act on them.
    if (!GetAudioState().buses.empty()) {
        GTEST_SKIP() << "the buses were fetched by an earlier test in this process";
    }
    // A bus that was never looked up is skipped silently, unlike one whose lookup failed, which
    // prints a line.
    testing::internal::CaptureStdout();
    SetBusPaused("Music", true);
    SetBusMuted("SFX", true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AudioStartUp, SecondLoaderWaitsForTheFirst)
{
    EnterDataFolder();
    AudioInit();
    testing::internal::CaptureStdout();
    RunWithin([] {
        StartSoundLoader();
        // The second start comes while the first loader may still be running. It must neither
        // deadlock nor print errors, and the second join must return although the loader has
        // already been joined.
        StartSoundLoader();
        JoinSoundLoader();
        JoinSoundLoader();
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Two loader runs still leave one entry per bus.
    EXPECT_EQ(GetAudioState().buses.size(), 2u);
}

TEST(AudioStartUp, FramesGoOnWhileTheLoaderWorks)
{
    EnterDataFolder();
    AudioInit();
    RunWithin([] {
        StartSoundLoader();
        // Updates, bus calls and music starts compete with the loader for the audio state; the
        // music is started at frames 0, 50, 100 and 150. Whether a bus is there yet depends on
        // timing, so only completion within the limit and the final tables are checked.
        for (int frame = 0; frame < 200; ++frame) {
            UpdateAudio();
            SetBusPaused("Music", frame % 2 == 0);
            SetBusPaused("SFX", false);
            if (frame % 50 == 0) {
                PlaySound(0, SoundKindMusic);
            }
        }
        JoinSoundLoader();
    });
    EXPECT_EQ(GetAudioState().buses.size(), 2u);
    EXPECT_EQ(GetAudioState().descriptions.size(), 29u);
}

TEST(AudioStartUp, NoSoundDeviceRunsSilentAndQuiet)
{
    EnterDataFolder();
    // The driver variable matters only when the device is opened, so a running system would make
    // this test meaningless.
    if (GetAudioState().system.engine != nullptr) {
        GTEST_SKIP() << "audio was started by an earlier test in this process";
    }
    // SDL has no driver of this name, so the device cannot be opened and the module has to go on
    // without one.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    testing::internal::CaptureStdout();
    AudioInit();
    StartSoundLoader();
    JoinSoundLoader();
    bool silent = false;
    EXPECT_EQ(GetAudioState().system.IsSilent(&silent), Result::Ok);
    EXPECT_TRUE(silent);

    PlaySound(8, SoundKindEffect);
    EXPECT_EQ(Voices(), 1);
    // Allows up to 100 frames of 10 ms, about one second, for the sound to end. Without a device,
    // voices must still advance, or they would pile up until the voice limit.
    for (int frame = 0; frame < 100 && Voices() > 0; ++frame) {
        UpdateAudio();
        SetBusPaused("SFX", false);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Voices(), 0) << "the one-shot still ends in time";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AudioStartUp, DiskDriverReceivesTheMix)
{
    EnterDataFolder();
    if (GetAudioState().system.engine != nullptr) {
        GTEST_SKIP() << "audio was started by an earlier test in this process";
    }
    // The process id keeps test programs running side by side from writing to the same file.
    const std::string file =
        std::string(BRINEWHIRL_BINARY_DIR) + "/audio_disk_output_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // SDL's disk driver takes its output path from this variable when it opens the device, so it
    // has to be set before AudioInit.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    AudioInit();
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL can be built without this driver, so the one actually in use is checked before the file
    // is expected.
    if (driver == nullptr || std::string(driver) != "disk") {
        GTEST_SKIP() << "SDL's disk audio driver is not available";
    }
    PlaySound(0, SoundKindMusic);
    // The mix is written as real time passes, so the test has to wait for some of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    StopCurrentMusic();

    // The device was opened as 32-bit float stereo.
    std::vector<float> mix(static_cast<size_t>(std::filesystem::file_size(file)) / sizeof(float));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(mix.data()), static_cast<std::streamsize>(mix.size() * sizeof(float)));
    std::filesystem::remove(file);

    // Stereo samples are interleaved, so a quarter second is 2 * 44100 / 4 = 22050 floats. This is
    // well below the 700 ms waited, which leaves room for a slow start.
    ASSERT_GT(mix.size(), 2u * 44100u / 4u) << "at least a quarter second written";
    double sum = 0.0;
    float peak = 0.0f;
    for (float s : mix) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    // The RMS shows that music reached the device, since a silent file would give 0; the peak
    // shows that the mix stays within full scale.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(mix.size())), 0.02);
    EXPECT_LE(peak, 1.0f);
}

class AudioModule : public testing::Test {
protected:
    // The join makes the tables complete before a test body runs, so these tests do not race the
    // loader.
    void SetUp() override
    {
        EnterDataFolder();
        AudioInit();
        StartSoundLoader();
        JoinSoundLoader();
    }
};

TEST_F(AudioModule, UnknownEventPathPrintsTheErrorLineOnce)
{
    testing::internal::CaptureStdout();
    AddStudioAudioEvent(SoundKindEffect, 99, "Squid/No_Such_Sound");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ErrorLine(Result::EventNotFound));
    // The id stays registered with an empty handle, and at() would throw if the entry were
    // missing.
    EXPECT_EQ(GetAudioState().descriptions.at(99).engine, nullptr);
}

TEST_F(AudioModule, UnregisteredIdPrintsEachFailedStep)
{
    const int before = Voices();
    testing::internal::CaptureStdout();
    PlaySound(17, SoundKindEffect);
    const std::string line = ErrorLine(Result::InvalidHandle);
    // Playing an effect goes through three steps that each report the invalid handle; a failure
    // does not end the sequence early.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line + line);
    EXPECT_EQ(Voices(), before);
}

TEST_F(AudioModule, UnknownKindsPrintTheirLines)
{
    testing::internal::CaptureStdout();
    // An unknown kind is refused before anything is stored, so id 40 gets no entry. An unknown
    // path, in contrast, leaves an empty one.
    AddStudioAudioEvent(2, 40, "Squid/Charge");
    PlaySound(8, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Adding Studio Audio Event\nError trying to play sound\n");
    EXPECT_EQ(GetAudioState().descriptions.count(40), 0u);
}

TEST_F(AudioModule, ChargeSoundsPlayPerPlayerAndRefuseOtherIndexes)
{
    const AudioState& audio = GetAudioState();
    const int before = Voices();
    testing::internal::CaptureStdout();
    // Valid players are 0 to 3, so -1 and 4 sit just outside either end. Both calls must ignore
    // them without printing or starting a voice.
    for (const int player : {-1, 4, 1000}) {
        StartChargeSound(player);
        StopChargeSound(player);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Voices(), before);

    StartChargeSound(0);
    StartChargeSound(1);
    for (const int player : {0, 1}) {
        EXPECT_EQ(State(audio.chargeInstances[player]), PlaybackState::Playing);
        float pitch = 0.0f;
        EXPECT_EQ(audio.chargeInstances[player].GetPitch(&pitch), Result::Ok);
        // Starting a charge sound also sets its pitch, and each player has a playback of their
        // own.
        EXPECT_FLOAT_EQ(pitch, 1.4f);
    }
    EXPECT_EQ(State(audio.chargeInstances[2]), PlaybackState::Stopped);
    StopChargeSound(0);
    // Stopping fades the sound out, so the state is Stopping rather than Stopped, and the other
    // player's sound is not touched.
    EXPECT_EQ(State(audio.chargeInstances[0]), PlaybackState::Stopping);
    EXPECT_EQ(State(audio.chargeInstances[1]), PlaybackState::Playing);
    StopChargeSound(1);
}

TEST_F(AudioModule, StartingMusicLeavesTheCurrentTrackPlaying)
{
    const AudioState& audio = GetAudioState();
    PlaySound(0, SoundKindMusic);
    // A new track does not stop the old one; it only becomes currentMusic. Volume changes and
    // StopCurrentMusic then reach the new track alone, and the title has to be stopped by its id.
    PlaySound(1, SoundKindMusic);
    SetMusicVolume(0.5f);
    const sound::Playback& title = audio.musicInstances.at(0);
    const sound::Playback& game = audio.musicInstances.at(1);
    EXPECT_EQ(State(title), PlaybackState::Playing);
    EXPECT_EQ(State(game), PlaybackState::Playing);
    EXPECT_EQ(audio.currentMusic.slot, game.slot);
    float volume = 0.0f;
    EXPECT_EQ(game.GetVolume(&volume), Result::Ok);
    EXPECT_EQ(volume, 0.5f);

    StopCurrentMusic();
    EXPECT_EQ(State(game), PlaybackState::Stopping);
    EXPECT_EQ(State(title), PlaybackState::Playing);
    StopMusic(0);
    EXPECT_EQ(State(title), PlaybackState::Stopping);

    testing::internal::CaptureStdout();
    // Id 8 is an effect and has no music instance, so the start fails with one line and
    // currentMusic ends up empty.
    PlaySound(8, SoundKindMusic);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ErrorLine(Result::InvalidHandle));
    EXPECT_EQ(audio.currentMusic.engine, nullptr);
}

TEST_F(AudioModule, PulseWaveStartedTwicePlaysOnceAtItsPitch)
{
    const int before = Voices();
    PlayPulseWave(1.0f);
    // There is one pulse playback, so the second call restarts it with the new pitch. The voice
    // count rises by one only, and the position is back near the start.
    PlayPulseWave(0.5f);
    EXPECT_EQ(Voices(), before + 1);
    float pitch = 0.0f;
    EXPECT_EQ(GetAudioState().pulseWave.GetPitch(&pitch), Result::Ok);
    EXPECT_EQ(pitch, 0.5f);
    float position = 1.0f;
    EXPECT_EQ(GetAudioState().pulseWave.GetPosition(&position), Result::Ok);
    EXPECT_LT(position, 0.1f);
}

TEST_F(AudioModule, EffectsOverlapAndTheWinJingleStarts)
{
    const int before = Voices();
    PlaySound(8, SoundKindEffect);
    PlaySound(8, SoundKindEffect);
    // Unlike the pulse wave, each effect call gets its own playback, so the same sound can overlap
    // itself.
    EXPECT_EQ(Voices(), before + 2);
    PlayWinJingle();
    EXPECT_EQ(State(GetAudioState().winJingle), PlaybackState::Playing);
}

TEST_F(AudioModule, BusesArePausedAndMutedByName)
{
    const AudioState& audio = GetAudioState();
    testing::internal::CaptureStdout();
    SetBusPaused("Music", true);
    SetBusMuted("SFX", true);
    // A name that was never fetched is ignored without an error line.
    SetBusPaused("NoSuchBus", true);
    UpdateAudio();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    bool paused = false, muted = false;
    EXPECT_EQ(audio.buses.at("Music").GetPaused(&paused), Result::Ok);
    EXPECT_EQ(audio.buses.at("SFX").GetMuted(&muted), Result::Ok);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(muted);
    SetBusPaused("Music", false);
    SetBusMuted("SFX", false);
    EXPECT_EQ(audio.buses.at("Music").GetPaused(&paused), Result::Ok);
    EXPECT_FALSE(paused);
}

TEST_F(AudioModule, BusWhoseLookupFailedPrintsItsFailureOnce)
{
    // As a garbage bank leaves "SFX" and "Music": kept, and paused or resumed every frame.
    testing::internal::CaptureStdout();
    // The failed lookup prints the single expected line and leaves an entry behind. The 180 bus
    // calls that follow must add nothing to the output.
    GetBus("Ambience");
    for (int frame = 0; frame < 90; ++frame) {
        SetBusPaused("Ambience", frame % 2 == 0);
        SetBusMuted("Ambience", true);
    }
    const std::string output = testing::internal::GetCapturedStdout();
    {
        // The tables are changed directly here, so the lock is taken by hand. Both entries are
        // removed to leave only the buses the loader fetched.
        std::lock_guard<std::recursive_mutex> lock(AudioLock());
        GetAudioState().buses.erase("Ambience");
        GetAudioState().failedBuses.erase("Ambience");
    }
    EXPECT_EQ(output, ErrorLine(Result::BusNotFound));
}

TEST_F(AudioModule, RecordingNotesEveryStartedSoundById)
{
    RecordStartedSounds(true);
    PlaySound(8, SoundKindEffect);
    PlaySound(1, SoundKindMusic);
    StartChargeSound(2);
    PlayPulseWave(1.0f);
    PlayWinJingle();
    PlaySound(8, 7);  // no such kind: nothing starts
    // Players run from 0 to 3, so this call starts nothing and must not be noted.
    StartChargeSound(4);
    // The list keeps the order of the calls. Sounds without a table id are noted under constants,
    // and the charge sound's id does not tell which player started it.
    EXPECT_EQ(StartedSounds(), (std::vector<int>{8, 1, ChargeSoundId, PulseWaveSoundId, WinJingleSoundId}));
    StopCurrentMusic();
    StopChargeSound(2);
    // Switching the recording off also clears what was noted.
    RecordStartedSounds(false);
    EXPECT_TRUE(StartedSounds().empty());
    testing::internal::CaptureStdout();
    PlaySound(8, SoundKindEffect);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(StartedSounds().empty()) << "nothing is noted while off";
}

}  // namespace

TEST(AudioStartUp, AMissingBankIsNamed)
{
    EnterDataFolder();
    testing::internal::CaptureStdout();
    LoadBank("No Such Bank.bank");
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the start, so this tests for a prefix. The result
    // code is left open, while the line naming the bank must match exactly.
    EXPECT_EQ(printed.rfind("FMOD error!", 0), 0u) << printed;
    EXPECT_NE(printed.find("Sound bank not loaded: AudioSource/No Such Bank.bank\n"), std::string::npos) << printed;
}
