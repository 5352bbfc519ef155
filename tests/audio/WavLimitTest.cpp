// Sound samples past the size limit are refused from their header alone: a
// bank naming a WAV that claims gigabytes costs nothing and plays silent.
#include "SoundTestFiles.h"
#include "audio/WavSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

// Checks the sample size limit with WAV files whose headers claim a chosen data length. Each case
// names the claimed length, the bytes really present and the result expected from LoadWavMono, and
// the loop writes, loads and removes one file per case. A second test asks for the declared length
// by itself, using a file with real samples.
struct WavCase {
    const char* what;
    bool isFloat;
    uint32_t declared;
    uint64_t present;
    sound::Result expected;
};

TEST(WavLimit, SamplesAtTheLimitLoadAndPastItAreRefused)
{
    const std::string folder = soundtest::MakeTestFolder();
    const uint32_t limit = uint32_t(sound::MaxSampleBytes);
    // Accepted cases hold every byte they claim, while refused ones hold only 64. One mono frame
    // is 2 bytes in 16-bit and 4 in float, hence limit + 2 and limit + 4.
    const WavCase cases[] = {
        {"16-bit at the limit", false, limit, limit, sound::Result::Ok},
        {"float at the limit", true, limit, limit, sound::Result::Ok},
        {"16-bit one frame past", false, limit + 2, 64, sound::Result::SampleBad},
        {"float one frame past", true, limit + 4, 64, sound::Result::SampleBad},
        {"16-bit claiming 2 GB", false, 0x80000000u, 64, sound::Result::SampleBad},
        {"float claiming 2 GB", true, 0x80000000u, 64, sound::Result::SampleBad},
        {"float claiming 4 GB", true, 0xfffffffcu, 64, sound::Result::SampleBad},
    };
    for (const WavCase& wav : cases) {
        SCOPED_TRACE(wav.what);
        const std::string path = folder + "/sample.wav";
        soundtest::WriteWavHeader(path, wav.isFloat, wav.declared, wav.present);
        sound::SampleData data;
        EXPECT_EQ(sound::LoadWavMono(path, &data), wav.expected);
        // A refused load must leave no frames behind.
        const size_t frames = wav.expected == sound::Result::Ok ? wav.declared / (wav.isFloat ? 4 : 2) : 0;
        EXPECT_EQ(data.frames.size(), frames);
        std::filesystem::remove(path);
    }
}

TEST(WavLimit, TheHeaderGivesTheDataLengthWithoutReadingIt)
{
    const std::string folder = soundtest::MakeTestFolder();
    const std::string path = folder + "/tone.wav";
    soundtest::WriteWav(path, soundtest::Constant(0.5f, 0.1f, 8000), 8000);
    size_t bytes = 0;
    ASSERT_TRUE(sound::DeclaredWavDataBytes(path, &bytes));
    // 0.1 s at 8000 Hz is 800 samples of 2 bytes each.
    EXPECT_EQ(bytes, 1600u);
    EXPECT_FALSE(sound::DeclaredWavDataBytes(folder + "/absent.wav", &bytes));
}

}  // namespace
