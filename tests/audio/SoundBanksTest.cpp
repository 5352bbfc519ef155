// The shipped banks and the generated sounds: every sound id's event is in
// both banks, and every sample exists, is audible and fits its event.
#include "audio/Audio.h"
#include "audio/SoundBankFile.h"
#include "audio/WavSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Checks the shipped sound data as plain files, with no sound system started. SetUp parses both
// banks; events then gives access to the master bank's entries by path, and stringSet holds the
// names from the strings bank. The tests compare these with SoundEventTable and with levels,
// lengths and loop seams measured on the decoded samples. Samples reads the WAV file again on each
// call and reports a failed read as a test failure.
const std::string Folder = std::string(BRINEWHIRL_DATA_DIR) + "/AudioSource/";

class SoundBanks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sound::ReadBankFile(Folder + "Master Bank.bank", &master), sound::Result::Ok);
        ASSERT_EQ(sound::ReadBankFile(Folder + "Master Bank.strings.bank", &strings), sound::Result::Ok);
        for (const sound::BankEventEntry& event : master.events) {
            // A repeated path would overwrite the earlier entry here, so the number of events is
            // checked on master.events instead.
            events[event.path] = event;
        }
        stringSet.insert(strings.strings.begin(), strings.strings.end());
    }

    static std::string PathOf(const SoundEventEntry& entry)
    {
        // An effect named Squid/Charge becomes event:/SFX/Squid/Charge. The parentheses matter:
        // without them the name would be appended to the SFX prefix only.
        return (entry.kind == SoundKindMusic ? "event:/Music/" : "event:/SFX/") + std::string(entry.name);
    }

    sound::SampleData Samples(const sound::BankEventEntry& event)
    {
        sound::SampleData data;
        EXPECT_EQ(sound::LoadWavMono(Folder + event.sampleFile, &data), sound::Result::Ok) << event.sampleFile;
        return data;
    }

    static float Seconds(const sound::SampleData& data)
    {
        // A sample that failed to load has no usable rate, and 0 seconds avoids dividing by it.
        return data.rate > 0 ? static_cast<float>(data.frames.size()) / data.rate : 0.0f;
    }

    sound::BankContents master, strings;
    std::map<std::string, sound::BankEventEntry> events;
    std::set<std::string> stringSet;
};

TEST_F(SoundBanks, EverySoundIdResolvesInBothBanks)
{
    EXPECT_EQ(master.events.size(), 29u);
    EXPECT_EQ(stringSet.count("bus:/SFX"), 1u);
    EXPECT_EQ(stringSet.count("bus:/Music"), 1u);
    for (const SoundEventEntry& entry : SoundEventTable()) {
        const std::string path = PathOf(entry);
        // This has to stop the test, because events[path] below would otherwise insert an empty
        // entry for a missing path.
        ASSERT_EQ(events.count(path), 1u) << path;
        EXPECT_EQ(stringSet.count(path), 1u) << path;
        EXPECT_EQ(events[path].bus, entry.kind == SoundKindMusic ? "bus:/Music" : "bus:/SFX") << path;
    }
}

TEST_F(SoundBanks, OnlyMusicAndTheChargeLoop)
{
    for (const sound::BankEventEntry& event : master.events) {
        const bool music = event.path.rfind("event:/Music/", 0) == 0;
        const bool charge = event.path == "event:/SFX/Squid/Charge";
        EXPECT_EQ(event.loop, music || charge) << event.path;
    }
    const sound::BankEventEntry& charge = events["event:/SFX/Squid/Charge"];
    // Four players can charge at once, and an event at its cap stops its oldest playback, so a
    // smaller cap would cut a player off.
    EXPECT_GE(charge.cap, 4) << "one per player";
    // A loop start at or past the end would leave nothing to repeat.
    EXPECT_LT(charge.loopStart, Seconds(Samples(charge)));
}

TEST_F(SoundBanks, EverySampleIsAudibleAndFitsItsEvent)
{
    int effects = 0, shortEffects = 0;
    for (const sound::BankEventEntry& event : master.events) {
        const sound::SampleData data = Samples(event);
        ASSERT_FALSE(data.frames.empty()) << event.sampleFile;
        EXPECT_EQ(data.rate, 22050) << event.sampleFile;
        float peak = 0.0f;
        // Music runs to several hundred thousand samples (15 s * 22050 = 330750), so the squares
        // are summed in double to keep precision.
        double energy = 0.0;
        for (float s : data.frames) {
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 0.3f) << event.sampleFile;
        EXPECT_LE(peak, 1.0f) << event.sampleFile;
        // The peak alone could come from a single click; the RMS requires sound throughout the
        // sample.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(data.frames.size())), 0.05) << event.sampleFile;

        const float seconds = Seconds(data);
        if (event.path.rfind("event:/Music/", 0) == 0) {
            EXPECT_GE(seconds, 15.0f) << event.sampleFile;
            EXPECT_LE(seconds, 30.0f) << event.sampleFile;
        } else {
            ++effects;
            shortEffects += seconds <= 0.3f ? 1 : 0;
            // The longest effect allowed is the win jingle, at 2 s with a tolerance of 0.05.
            EXPECT_LE(seconds, 2.05f) << event.sampleFile;
        }
    }
    // With 29 events in all, this leaves four music tracks. Integer division makes the next limit
    // 12, so at least 13 effects must last 0.3 s or less.
    EXPECT_EQ(effects, 25);
    EXPECT_GT(shortEffects, effects / 2) << "most effects are short";
    EXPECT_NEAR(Seconds(Samples(events["event:/SFX/Objectives/Win"])), 2.0f, 0.05f);
}

TEST_F(SoundBanks, FastTrackIsTheSameTuneAboutAThirdQuicker)
{
    const float normal = Seconds(Samples(events["event:/Music/Wumble_Buckaneer"]));
    const float fast = Seconds(Samples(events["event:/Music/Wumble_Buckaneer_Fast"]));
    // A 26 s tune, for example, would have to last 20 s in the fast version.
    EXPECT_NEAR(normal / fast, 1.3f, 0.01f);
}

// A loop that joins cleanly has no jump at its seam bigger than the steps
// its own waveform takes.
TEST_F(SoundBanks, LoopsJoinWithoutAJump)
{
    for (const sound::BankEventEntry& event : master.events) {
        if (!event.loop) {
            continue;
        }
        const sound::SampleData data = Samples(event);
        const std::vector<float>& s = data.frames;
        // Turns seconds into a sample index: 0.5 s at 22050 is sample 11025.
        const size_t loopStart = static_cast<size_t>(event.loopStart * data.rate);
        double stepEnergy = 0.0;
        for (size_t i = 1; i < s.size(); ++i) {
            stepEnergy += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        }
        // The RMS of the differences between neighbouring samples; n samples have n - 1 such
        // steps.
        const double typicalStep = std::sqrt(stepEnergy / static_cast<double>(s.size() - 1));
        // On looping, the last sample is followed by the one at loopStart, so their difference is
        // the jump heard at the seam. Up to four typical steps are accepted, as a waveform's steep
        // parts exceed its average step.
        EXPECT_LE(std::fabs(s[loopStart] - s.back()), 4.0 * typicalStep) << event.sampleFile;
    }
}

}  // namespace
