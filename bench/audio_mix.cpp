// Mixing cost: one second of output at 44100 Hz with 32 voices playing
// looped 22050 Hz samples at assorted pitches. "percent_of_realtime" is the
// time spent per second of audio: the share of one core the mix takes.
#include "audio/SoundStudio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes a mono 16-bit PCM WAV of a 220 Hz tone. Two seconds give 44100 frames, or 88200 data
// bytes; as that is 440 whole cycles, the tone meets itself at the loop point without a jump.
void WriteSineWav(const std::string& path, float seconds)
{
    const int rate = 22050;
    const int frames = static_cast<int>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Emits the low bytes of v, least significant first, as WAV wants whatever the host's byte
    // order: 22050 in four bytes goes out as 22 56 00 00 in hex.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, then the samples, 88236 for two seconds.
    put(36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(frames * 2, 4);
    for (int i = 0; i < frames; ++i) {
        const float s = 0.3f * std::sin(6.2831853f * 220.0f * static_cast<float>(i) / rate);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0f)), 2);
    }
}

void BM_Mix32Voices(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brinewhirl_bench_audio";
    std::filesystem::create_directories(folder);
    WriteSineWav((folder / "loop.wav").string(), 2.0f);
    // The temporary stream closes at the end of this statement, so the bank is complete on disk
    // before LoadBank reads it.
    std::ofstream((folder / "bench.bank").string())
        << "bus bus:/SFX\nevent event:/SFX/Loop loop.wav 1 0 0.1 0.5 bus:/SFX 32\n"
        << "string bus:/SFX\nstring event:/SFX/Loop\n";

    sound::SoundStudio studio;
    sound::SoundStudio::Create(&studio);
    studio.Initialize(32, sound::OutputMode::Manual, 44100);
    sound::BankRef bank;
    studio.LoadBank((folder / "bench.bank").string().c_str(), &bank);
    sound::EventDef loop;
    studio.FindEvent("event:/SFX/Loop", &loop);
    for (int v = 0; v < 32; ++v) {
        sound::Playback playback;
        loop.NewPlayback(&playback);
        // Pitches run from 0.6 to 1.53 and none is exactly 1.
        playback.SetPitch(0.6f + 0.03f * v);
        playback.Start();
    }
    int voices = 0;
    studio.GetVoiceCount(&voices);

    // One second of output per iteration, in device-sized blocks.
    const int block = 1024;
    std::vector<float> out(block);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // 43 full blocks cover 44032 frames; the min trims the 44th to the 68 left.
        for (int done = 0; done < 44100; done += block) {
            studio.Mix(out.data(), std::min(block, 44100 - done));
        }
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["voices"] = voices;
    // An iteration is one second of audio, so 0.5 s spent over 100 iterations reports 0.5.
    state.counters["percent_of_realtime"] = 100.0 * seconds / static_cast<double>(state.iterations());
    studio.Release();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);

}  // namespace
