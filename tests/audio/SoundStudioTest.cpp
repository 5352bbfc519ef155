// The sound layer mixed by hand: playback length, pitch, restart, fade-out,
// bus pause and mute, voice limits, stale handles and bank errors.
#include "SoundTestFiles.h"

#include "audio/SoundStudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using sound::PlaybackState;
using sound::Result;

namespace {

// Runs the sound layer in manual output mode, where time passes only as samples are mixed, so
// lengths and positions can be checked without a device or a clock. The fixture writes small WAV
// files and text banks to a test folder, then creates and initializes the studio, loads the banks
// and fetches the buses, in that order. A typical test finds an event, makes and starts a
// playback, pulls some seconds of output and measures it or asks the handle for its state. The
// waveforms are simple enough for the expected levels to be worked out by hand.
constexpr int Rate = 44100;
// Half the mixing rate, so every length and position below also depends on correct resampling.
constexpr int FileRate = 22050;

// The cap of 64 on Tone and Full lies above the studio's 32 voices, so the overall limit acts
// first; Capped has a cap of 2 to test the event limit instead. Missing names a file that SetUp
// does not write. Loop repeats and fades over 0.1 s.
const char* const TestBank = "bus bus:/SFX\n"
                             "bus bus:/Music\n"
                             "# path sample loop loopstart fadeout volume bus cap\n"
                             "event event:/SFX/Tone tone.wav 0 0 0.05 1.0 bus:/SFX 64\n"
                             "event event:/SFX/Capped tone.wav 0 0 0 1.0 bus:/SFX 2\n"
                             "event event:/SFX/Full full.wav 0 0 0 1.0 bus:/SFX 64\n"
                             "event event:/SFX/Missing nothing_here.wav 0 0 0 1.0 bus:/SFX 4\n"
                             "event event:/Music/Loop level.wav 1 0 0.1 1.0 bus:/Music 1\n";

// Events are found only if their paths are listed in a loaded bank, so Missing is listed as well
// and fails at its sample, not at its lookup.
const char* const TestStrings = "string bus:/SFX\nstring bus:/Music\nstring event:/SFX/Tone\nstring event:/SFX/Capped\n"
                                "string event:/SFX/Full\nstring event:/SFX/Missing\nstring event:/Music/Loop\n";

class SoundStudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = soundtest::MakeTestFolder();
        // A sine of amplitude 0.5 lasting 0.5 s. The two constant files make levels exact: 1.0 for
        // 0.2 s to provoke clipping, and 0.5 for 0.25 s as the loop.
        soundtest::WriteWav(folder + "/tone.wav", soundtest::Sine(440.0f, 0.5f, 0.5f, FileRate), FileRate);
        soundtest::WriteWav(folder + "/full.wav", soundtest::Constant(1.0f, 0.2f, FileRate), FileRate);
        soundtest::WriteWav(folder + "/level.wav", soundtest::Constant(0.5f, 0.25f, FileRate), FileRate);
        soundtest::WriteText(folder + "/test.bank", TestBank);
        soundtest::WriteText(folder + "/test.strings.bank", TestStrings);

        ASSERT_EQ(sound::SoundStudio::Create(&studio), Result::Ok);
        ASSERT_EQ(studio.Initialize(32, sound::OutputMode::Manual, Rate), Result::Ok);
        ASSERT_EQ(studio.LoadBank((folder + "/test.bank").c_str(), &bank), Result::Ok);
        ASSERT_EQ(studio.LoadBank((folder + "/test.strings.bank").c_str(), &strings), Result::Ok);
        ASSERT_EQ(studio.FindBus("bus:/SFX", &sfx), Result::Ok);
        ASSERT_EQ(studio.FindBus("bus:/Music", &music), Result::Ok);
    }

    void TearDown() override { studio.Release(); }

    sound::EventDef Event(const char* path)
    {
        sound::EventDef event;
        EXPECT_EQ(studio.FindEvent(path, &event), Result::Ok) << path;
        return event;
    }

    // The playback is not released, so its handle stays valid after the sound has ended and can
    // still be queried.
    sound::Playback Started(const char* path)
    {
        sound::Playback playback;
        EXPECT_EQ(Event(path).NewPlayback(&playback), Result::Ok);
        EXPECT_EQ(playback.Start(), Result::Ok);
        return playback;
    }

    std::vector<float> Pull(float seconds)
    {
        // The output has one value per frame, so 0.5 s is 22050 values.
        std::vector<float> out(static_cast<size_t>(seconds * Rate));
        EXPECT_EQ(studio.Mix(out.data(), static_cast<int>(out.size())), Result::Ok);
        return out;
    }

    static float Position(const sound::Playback& playback)
    {
        // No real position is negative, so -1 cannot pass for an answer.
        float seconds = -1.0f;
        EXPECT_EQ(playback.GetPosition(&seconds), Result::Ok);
        return seconds;
    }

    static PlaybackState State(const sound::Playback& playback)
    {
        PlaybackState state = PlaybackState::Stopped;
        EXPECT_EQ(playback.GetState(&state), Result::Ok);
        return state;
    }

    int Voices()
    {
        int count = -1;
        EXPECT_EQ(studio.GetVoiceCount(&count), Result::Ok);
        return count;
    }

    std::string folder;
    sound::SoundStudio studio;
    sound::BankRef bank, strings;
    sound::BusRef sfx, music;
};

// Gives the index in a pulled buffer that belongs to a time, with the same rounding down as Pull.
size_t Frames(float seconds)
{
    return static_cast<size_t>(seconds * Rate);
}

TEST_F(SoundStudioTest, EffectSoundsForItsLengthThenStops)
{
    const sound::Playback tone = Started("event:/SFX/Tone");
    const std::vector<float> out = Pull(1.0f);

    // A sine's RMS is its amplitude divided by the square root of 2, here about 0.354.
    EXPECT_NEAR(soundtest::Rms(out, 0, Frames(0.5f)), 0.5f / 1.41421f, 0.01f);
    EXPECT_NEAR(static_cast<float>(soundtest::AudibleEnd(out)) / Rate, 0.5f, 0.005f);
    EXPECT_EQ(State(tone), PlaybackState::Stopped);
    EXPECT_EQ(Voices(), 0);
}

TEST_F(SoundStudioTest, PitchScalesPlayingTime)
{
    // The playing time is the sample's 0.5 s divided by the pitch, so pitch 2 gives 0.25 s.
    // Pulling 1.5 s is enough for the slowest case.
    const struct {
        float pitch;
        float seconds;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 0.5f}, {2.0f, 0.25f}};
    for (const auto& c : cases) {
        sound::Playback tone;
        ASSERT_EQ(Event("event:/SFX/Tone").NewPlayback(&tone), Result::Ok);
        ASSERT_EQ(tone.SetPitch(c.pitch), Result::Ok);
        ASSERT_EQ(tone.Start(), Result::Ok);
        const std::vector<float> out = Pull(1.5f);
        EXPECT_NEAR(static_cast<float>(soundtest::AudibleEnd(out)) / Rate, c.seconds, 0.005f) << "pitch " << c.pitch;
        EXPECT_EQ(State(tone), PlaybackState::Stopped);
    }
}

TEST_F(SoundStudioTest, StartOnAPlayingPlaybackRestartsIt)
{
    const sound::Playback tone = Started("event:/SFX/Tone");
    Pull(0.3f);
    EXPECT_NEAR(Position(tone), 0.3f, 0.002f);

    ASSERT_EQ(tone.Start(), Result::Ok);
    // The position is exactly 0 because nothing has been mixed since the restart.
    EXPECT_EQ(Position(tone), 0.0f);
    // The restart reuses the same voice. The full 0.5 s is then heard again, not the 0.2 s that
    // were left.
    EXPECT_EQ(Voices(), 1);
    const std::vector<float> out = Pull(1.0f);
    EXPECT_NEAR(static_cast<float>(soundtest::AudibleEnd(out)) / Rate, 0.5f, 0.005f);
}

TEST_F(SoundStudioTest, FadeOutStopUsesTheEventsFade)
{
    const sound::Playback loop = Started("event:/Music/Loop");
    // The sample lasts 0.25 s, so 0.6 s takes it past its end twice.
    const std::vector<float> before = Pull(0.6f);
    EXPECT_NEAR(soundtest::Rms(before), 0.5f, 0.01f) << "a loop keeps sounding past its sample";

    ASSERT_EQ(loop.Stop(sound::StopMode::FadeOut), Result::Ok);
    // The fade advances only with mixing, so the playback is still Stopping until the next Pull.
    EXPECT_EQ(State(loop), PlaybackState::Stopping);
    const std::vector<float> fade = Pull(0.3f);
    EXPECT_GT(fade[Frames(0.01f)], fade[Frames(0.05f)]);
    EXPECT_GT(fade[Frames(0.05f)], fade[Frames(0.09f)]);
    // Halfway through the 0.1 s fade the level of 0.5 has dropped to 0.25, as a straight line
    // would give.
    EXPECT_NEAR(fade[Frames(0.05f)], 0.25f, 0.01f);
    EXPECT_NEAR(static_cast<float>(soundtest::AudibleEnd(fade)) / Rate, 0.1f, 0.002f);
    EXPECT_EQ(State(loop), PlaybackState::Stopped);
}

TEST_F(SoundStudioTest, ImmediateStopSilencesAtOnce)
{
    const sound::Playback loop = Started("event:/Music/Loop");
    Pull(0.1f);
    ASSERT_EQ(loop.Stop(sound::StopMode::Immediate), Result::Ok);
    // No mixing is needed: an immediate stop takes effect within the call, although this event has
    // a fade.
    EXPECT_EQ(State(loop), PlaybackState::Stopped);
    EXPECT_EQ(soundtest::Peak(Pull(0.1f)), 0.0f);
}

TEST_F(SoundStudioTest, PausedBusFreezesItsPlaybacksAndResumesThem)
{
    const sound::Playback tone = Started("event:/SFX/Tone");
    const sound::Playback loop = Started("event:/Music/Loop");
    Pull(0.2f);
    ASSERT_EQ(sfx.SetPaused(true), Result::Ok);
    bool paused = false;
    EXPECT_EQ(sfx.GetPaused(&paused), Result::Ok);
    EXPECT_TRUE(paused);

    const std::vector<float> whilePaused = Pull(0.4f);
    // Pausing holds the position at 0.2 s but does not change the state, so a paused playback
    // still reports Playing.
    EXPECT_NEAR(Position(tone), 0.2f, 0.002f);
    EXPECT_EQ(State(tone), PlaybackState::Playing);
    EXPECT_NEAR(soundtest::Rms(whilePaused), 0.5f, 0.01f) << "only the music sounds";

    ASSERT_EQ(sfx.SetPaused(false), Result::Ok);
    // The loop is stopped so that the audible end measured next belongs to the tone: 0.5 s less
    // the 0.2 s played leaves 0.3 s.
    ASSERT_EQ(loop.Stop(sound::StopMode::Immediate), Result::Ok);
    const std::vector<float> resumed = Pull(0.5f);
    EXPECT_NEAR(static_cast<float>(soundtest::AudibleEnd(resumed)) / Rate, 0.3f, 0.005f) << "the rest of the tone";
    EXPECT_EQ(State(tone), PlaybackState::Stopped);
}

TEST_F(SoundStudioTest, MutedBusIsSilentWhilePositionsAdvance)
{
    const sound::Playback loop = Started("event:/Music/Loop");
    ASSERT_EQ(music.SetMuted(true), Result::Ok);
    EXPECT_EQ(soundtest::Peak(Pull(0.2f)), 0.0f);
    // This is the difference from pausing: a muted playback moves on and will be further along
    // when it is heard again.
    EXPECT_NEAR(Position(loop), 0.2f, 0.002f);
    EXPECT_EQ(State(loop), PlaybackState::Playing);

    ASSERT_EQ(music.SetMuted(false), Result::Ok);
    EXPECT_NEAR(soundtest::Rms(Pull(0.1f)), 0.5f, 0.01f);
}

TEST_F(SoundStudioTest, PitchAndVolumeStayAcrossStarts)
{
    sound::Playback loop;
    ASSERT_EQ(Event("event:/Music/Loop").NewPlayback(&loop), Result::Ok);
    ASSERT_EQ(loop.SetVolume(0.5f), Result::Ok);
    ASSERT_EQ(loop.SetPitch(1.4f), Result::Ok);
    // The second round shows that stopping and starting do not reset the settings. The level is
    // 0.5 * 0.5 = 0.25, and 0.1 s at pitch 1.4 advances 0.14 s, short of the loop point at 0.25 s.
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(loop.Start(), Result::Ok);
        EXPECT_NEAR(soundtest::Rms(Pull(0.1f)), 0.25f, 0.01f);
        EXPECT_NEAR(Position(loop), 0.14f, 0.002f);
        ASSERT_EQ(loop.Stop(sound::StopMode::Immediate), Result::Ok);
    }
    float pitch = 0.0f, volume = 0.0f;
    EXPECT_EQ(loop.GetPitch(&pitch), Result::Ok);
    EXPECT_EQ(loop.GetVolume(&volume), Result::Ok);
    EXPECT_EQ(pitch, 1.4f);
    EXPECT_EQ(volume, 0.5f);
    // A negative pitch and a NaN volume are refused with an error instead of being clamped.
    EXPECT_EQ(loop.SetPitch(-1.0f), Result::InvalidParam);
    EXPECT_EQ(loop.SetVolume(std::nanf("")), Result::InvalidParam);
}

TEST_F(SoundStudioTest, NullAndStaleHandlesFailAndChangeNothing)
{
    // A default handle belongs to no studio; each call has to report that rather than reach for an
    // engine.
    const sound::Playback empty;
    EXPECT_EQ(empty.Start(), Result::InvalidHandle);
    EXPECT_EQ(empty.Stop(sound::StopMode::FadeOut), Result::InvalidHandle);
    EXPECT_EQ(empty.Release(), Result::InvalidHandle);
    EXPECT_EQ(empty.SetPitch(1.0f), Result::InvalidHandle);
    EXPECT_EQ(sound::EventDef{}.LoadSamples(), Result::InvalidHandle);
    sound::Playback out;
    EXPECT_EQ(sound::EventDef{}.NewPlayback(&out), Result::InvalidHandle);
    EXPECT_EQ(out.engine, nullptr);
    EXPECT_EQ(sound::BusRef{}.SetPaused(true), Result::InvalidHandle);
    EXPECT_EQ(sound::SoundStudio{}.Update(), Result::InvalidHandle);

    // A one-shot released and played to its end is gone; its slot's next
    // owner is not reachable through the old handle.
    const sound::Playback old = Started("event:/SFX/Tone");
    // Releasing lets the slot be freed once the sound has ended, so after 0.6 s the handle is no
    // longer valid.
    ASSERT_EQ(old.Release(), Result::Ok);
    Pull(0.6f);
    EXPECT_EQ(old.Start(), Result::InvalidHandle);
    EXPECT_EQ(Voices(), 0);

    sound::Playback fresh;
    ASSERT_EQ(Event("event:/SFX/Tone").NewPlayback(&fresh), Result::Ok);
    // Both handles now name the same slot, so the layer needs more than the slot number to tell
    // them apart.
    ASSERT_EQ(fresh.slot, old.slot) << "the test needs the slot reused";
    EXPECT_EQ(old.SetVolume(0.1f), Result::InvalidHandle);
    EXPECT_EQ(old.Stop(sound::StopMode::Immediate), Result::InvalidHandle);
    float volume = 0.0f;
    EXPECT_EQ(fresh.GetVolume(&volume), Result::Ok);
    // The volume is still the default, which shows that the stale SetVolume(0.1f) did not reach
    // the new owner.
    EXPECT_EQ(volume, 1.0f);
    EXPECT_EQ(Voices(), 0);
}

TEST_F(SoundStudioTest, ReleasedOneShotPlaysToItsEnd)
{
    const sound::Playback tone = Started("event:/SFX/Tone");
    ASSERT_EQ(tone.Release(), Result::Ok);
    // Release gives up the playback without stopping it. The handle works while the sound lasts
    // and becomes invalid once it has ended.
    EXPECT_EQ(State(tone), PlaybackState::Playing);
    const std::vector<float> out = Pull(1.0f);
    EXPECT_NEAR(static_cast<float>(soundtest::AudibleEnd(out)) / Rate, 0.5f, 0.005f);
    PlaybackState state;
    EXPECT_EQ(tone.GetState(&state), Result::InvalidHandle);
}

TEST_F(SoundStudioTest, FortyOneShotsHoldAtMostThirtyTwoVoicesAndNeverClip)
{
    const sound::EventDef full = Event("event:/SFX/Full");
    std::vector<sound::Playback> shots;
    // No time is mixed between the starts, so none of the 40 sounds can end by itself, and staying
    // at 32 means that running ones are taken.
    for (int i = 0; i < 40; ++i) {
        sound::Playback shot;
        ASSERT_EQ(full.NewPlayback(&shot), Result::Ok);
        ASSERT_EQ(shot.Start(), Result::Ok);
        ASSERT_EQ(shot.Release(), Result::Ok);
        shots.push_back(shot);
        EXPECT_LE(Voices(), 32);
    }
    EXPECT_EQ(Voices(), 32);
    // The eight oldest were taken for the newest.
    EXPECT_EQ(shots[0].Start(), Result::InvalidHandle);
    // 40 starts for 32 voices take eight, numbers 0 to 7. They were released, so losing the voice
    // also ends their handles.
    EXPECT_EQ(shots[7].Start(), Result::InvalidHandle);

    const std::vector<float> out = Pull(0.5f);
    // Summed plainly, 32 voices at level 1.0 would reach 32. The output has to stay within 1.0,
    // yet above 0.9, so simply turning everything down would not pass.
    EXPECT_LE(soundtest::Peak(out), 1.0f);
    EXPECT_GT(soundtest::Peak(out), 0.9f);
    EXPECT_EQ(Voices(), 0);
}

TEST_F(SoundStudioTest, EventCapStopsTheOldestPlayback)
{
    const sound::Playback first = Started("event:/SFX/Capped");
    // The short pulls give the playbacks different ages, so it is clear which one is the oldest.
    Pull(0.01f);
    const sound::Playback second = Started("event:/SFX/Capped");
    Pull(0.01f);
    const sound::Playback third = Started("event:/SFX/Capped");
    // With a cap of 2, the third start stops the first at once, as this event has no fade. The
    // handle was not released and can still report Stopped.
    EXPECT_EQ(State(first), PlaybackState::Stopped);
    EXPECT_EQ(State(second), PlaybackState::Playing);
    EXPECT_EQ(State(third), PlaybackState::Playing);
    EXPECT_EQ(Voices(), 2);
}

TEST_F(SoundStudioTest, VoiceLimitTakesOneShotsBeforeLoops)
{
    const sound::Playback loop = Started("event:/Music/Loop");
    for (int i = 0; i < 40; ++i) {
        // The loop is the oldest of 41 sounds, so taking voices by age alone would stop it first.
        // Nine of the tones have to give way instead.
        Started("event:/SFX/Tone").Release();
    }
    EXPECT_EQ(Voices(), 32);
    EXPECT_EQ(State(loop), PlaybackState::Playing);
}

TEST_F(SoundStudioTest, LookupsAndBankErrors)
{
    sound::EventDef event = Event("event:/SFX/Tone");
    EXPECT_EQ(studio.FindEvent("event:/SFX/NoSuchThing", &event), Result::EventNotFound);
    // The handle was valid before the call; a failed lookup clears it, so the old event cannot be
    // used by mistake.
    EXPECT_EQ(event.engine, nullptr);
    sound::BusRef bus;
    EXPECT_EQ(studio.FindBus("bus:/Nope", &bus), Result::BusNotFound);

    sound::BankRef other;
    EXPECT_EQ(studio.LoadBank((folder + "/test.bank").c_str(), &other), Result::AlreadyLoaded);
    EXPECT_EQ(studio.LoadBank((folder + "/absent.bank").c_str(), &other), Result::FileNotFound);

    // The event line ends before its remaining columns, while the bus line above it is complete.
    // Loading is all or nothing, so that bus must not be found either.
    soundtest::WriteText(folder + "/broken.bank",
                         "bus bus:/Extra\nstring event:/SFX/Broken\nevent event:/SFX/Broken tone.wav 0 0\n");
    EXPECT_EQ(studio.LoadBank((folder + "/broken.bank").c_str(), &other), Result::FileBad);
    EXPECT_EQ(studio.FindBus("bus:/Extra", &bus), Result::BusNotFound) << "nothing of a bad bank is kept";

    // The sample cannot be read: loading says so, playing is silent and ends.
    const sound::EventDef missing = Event("event:/SFX/Missing");
    testing::internal::CaptureStdout();
    EXPECT_EQ(missing.LoadSamples(), Result::FileNotFound);
    // The failure is returned each time, but the file is named only on the first attempt.
    EXPECT_EQ(missing.LoadSamples(), Result::FileNotFound);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Sound sample not readable: " + folder + "/nothing_here.wav\n") << "named once";
    sound::Playback silent;
    // A missing sample does not stop an event from being played, so callers need no special case:
    // it is silent and has ended after 0.1 s.
    ASSERT_EQ(missing.NewPlayback(&silent), Result::Ok);
    ASSERT_EQ(silent.Start(), Result::Ok);
    EXPECT_EQ(soundtest::Peak(Pull(0.1f)), 0.0f);
    EXPECT_EQ(State(silent), PlaybackState::Stopped);
}

TEST_F(SoundStudioTest, ASampleClaimingGigabytesIsNotReadableAndPlaysSilent)
{
    // Creates the file that the Missing event refers to, with a header claiming 0x80000000 bytes,
    // which is 2 GiB. The file now exists, so the result is SampleBad instead of FileNotFound, and
    // the claimed size must not be trusted for an allocation.
    soundtest::WriteWavHeader(folder + "/nothing_here.wav", true, 0x80000000u, 64);
    const sound::EventDef huge = Event("event:/SFX/Missing");
    testing::internal::CaptureStdout();
    EXPECT_EQ(huge.LoadSamples(), Result::SampleBad);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sound sample not readable: " + folder + "/nothing_here.wav\n");
    sound::Playback silent;
    ASSERT_EQ(huge.NewPlayback(&silent), Result::Ok);
    ASSERT_EQ(silent.Start(), Result::Ok);
    EXPECT_EQ(soundtest::Peak(Pull(0.1f)), 0.0f);
}

// Stands outside the fixture because it needs a studio that is not yet initialized and a bank
// loaded without its strings.
TEST(SoundStudioSetup, EventsAreFoundOnlyThroughLoadedStrings)
{
    const std::string folder = soundtest::MakeTestFolder();
    soundtest::WriteText(folder + "/only.bank", "bus bus:/SFX\nevent event:/SFX/Tone tone.wav 0 0 0 1 bus:/SFX 1\n");
    sound::SoundStudio studio;
    ASSERT_EQ(sound::SoundStudio::Create(&studio), Result::Ok);
    sound::BankRef bank;
    // The file is fine, as the same call succeeds after Initialize; only the order is wrong.
    EXPECT_EQ(studio.LoadBank((folder + "/only.bank").c_str(), &bank), Result::NotInitialized);
    ASSERT_EQ(studio.Initialize(32, sound::OutputMode::Manual), Result::Ok);
    ASSERT_EQ(studio.LoadBank((folder + "/only.bank").c_str(), &bank), Result::Ok);
    sound::EventDef event;
    // The bank holding the event is loaded, but no strings bank lists its path yet. Once one does,
    // the same lookup succeeds without reloading the first bank.
    EXPECT_EQ(studio.FindEvent("event:/SFX/Tone", &event), Result::EventNotFound);
    soundtest::WriteText(folder + "/only.strings.bank", "string event:/SFX/Tone\n");
    ASSERT_EQ(studio.LoadBank((folder + "/only.strings.bank").c_str(), &bank), Result::Ok);
    EXPECT_EQ(studio.FindEvent("event:/SFX/Tone", &event), Result::Ok);
    // There is no TearDown for this test, so the studio is released by hand.
    studio.Release();
}

}  // namespace
