// Test sound files: writing WAVs and measuring sample buffers.
#include "SoundTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace soundtest {
namespace {

// Builds small WAV files field by field for the audio tests and measures buffers of float samples.
// Both WAV writers send their numbers through the two Put helpers, which fix the byte order to low
// byte first whatever the host uses. The generators return plain vectors that can go straight into
// WriteWav or into the measuring functions. Nothing is kept between calls except what is on disk,
// and the folder for that has to be requested from inside a running test.
void Put16(std::ofstream& out, std::uint16_t v)
{
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string MakeTestFolder()
{
    // GoogleTest returns null here when no test is running, so the call belongs in a test body or
    // its fixture's SetUp.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs of the same test at the same time out of each other's folder.
    const std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid());
    const std::filesystem::path folder = std::filesystem::path(BRINEWHIRL_BINARY_DIR) / "audio_test_files" / name;
    // A folder left by an earlier process with the same id is emptied first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void WriteWav(const std::string& path, const std::vector<float>& samples, int rate)
{
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, so 1600 data
    // bytes give 1636.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format tag 1 means integer PCM; the next field is the channel count.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples) {
        // Clamping first keeps the product inside int16. A sample of 0.5 gives 16383.5, which
        // lround takes to 16384, and -1 gives -32767. The unsigned cast keeps the bit pattern for
        // Put16.
        Put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    }
}

void WriteWavHeader(const std::string& path, bool isFloat, std::uint32_t dataBytes, std::uint64_t presentBytes)
{
    const std::uint16_t bits = isFloat ? 32 : 16;
    const std::uint32_t rate = 22050;
    {
        std::ofstream out(path, std::ios::binary);
        out.write("RIFF", 4);
        // Adding 36 to a claim above 0xffffffdb would wrap, so the RIFF size stops at its maximum;
        // a claim of 0xfffffffc takes this path.
        Put32(out, dataBytes > 0xffffffffu - 36 ? 0xffffffffu : 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        Put32(out, 16);
        // Format tag 3 means IEEE float samples.
        Put16(out, isFloat ? 3 : 1);
        Put16(out, 1);
        Put32(out, rate);
        Put32(out, rate * bits / 8);
        Put16(out, static_cast<std::uint16_t>(bits / 8));
        Put16(out, bits);
        out.write("data", 4);
        Put32(out, dataBytes);
    }
    // The block above has closed the stream, so the 44 header bytes are on disk before the file is
    // stretched. The added bytes read as zeros.
    std::filesystem::resize_file(path, 44 + presentBytes);
}

std::vector<float> Sine(float hz, float amplitude, float seconds, int rate)
{
    // The product is cut to a whole count: 0.1 s at 8000 Hz gives 800 samples.
    std::vector<float> out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    }
    return out;
}

std::vector<float> Constant(float value, float seconds, int rate)
{
    return std::vector<float>(static_cast<size_t>(seconds * rate), value);
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

float Peak(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0.0f;
    // The default end is the largest size_t, which min brings back to the buffer's size. An empty
    // range leaves the peak at 0.
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

float Rms(const std::vector<float>& samples, size_t from, size_t to)
{
    to = std::min(to, samples.size());
    // An empty or reversed range returns before the division by zero and before to - from can
    // wrap.
    if (to <= from) {
        return 0.0f;
    }
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

size_t AudibleEnd(const std::vector<float>& samples, float threshold)
{
    // The index runs one ahead of the sample tested, so the unsigned counter stops at 0 without
    // wrapping. For {0, 0.5, 0} the result is 2.
    for (size_t i = samples.size(); i > 0; --i) {
        if (std::fabs(samples[i - 1]) > threshold) {
            return i;
        }
    }
    return 0;
}

}  // namespace soundtest
