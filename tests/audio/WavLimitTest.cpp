// Sound samples past the size limit are refused from their header alone: a
// bank naming a WAV that claims gigabytes costs nothing and plays silent.
#include "SoundTestFiles.h"
#include "audio/WavSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

void Put16(std::ofstream& out, uint16_t value)
{
    const char bytes[2] = {char(value & 0xff), char(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t value)
{
    Put16(out, uint16_t(value & 0xffff));
    Put16(out, uint16_t(value >> 16));
}

// A mono WAV header whose data chunk claims dataBytes; the file then holds
// presentBytes of (sparse, zero) samples.
void WriteWavHeader(const std::string& path, bool isFloat, uint32_t dataBytes, uint64_t presentBytes)
{
    const uint16_t bits = isFloat ? 32 : 16;
    const uint32_t rate = 22050;
    {
        std::ofstream out(path, std::ios::binary);
        out.write("RIFF", 4);
        Put32(out, dataBytes > 0xffffffffu - 36 ? 0xffffffffu : 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        Put32(out, 16);
        Put16(out, isFloat ? 3 : 1);
        Put16(out, 1);
        Put32(out, rate);
        Put32(out, rate * bits / 8);
        Put16(out, bits / 8);
        Put16(out, bits);
        out.write("data", 4);
        Put32(out, dataBytes);
    }
    std::filesystem::resize_file(path, 44 + presentBytes);
}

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
        WriteWavHeader(path, wav.isFloat, wav.declared, wav.present);
        sound::SampleData data;
        EXPECT_EQ(sound::LoadWavMono(path, &data), wav.expected);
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
    EXPECT_EQ(bytes, 1600u);
    EXPECT_FALSE(sound::DeclaredWavDataBytes(folder + "/absent.wav", &bytes));
}

}  // namespace
