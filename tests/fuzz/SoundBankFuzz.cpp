// Fuzzing sound banks: the input is a bank manifest. It is parsed, then
// loaded by a studio mixing into memory, and every event it names is played
// and mixed, so the reader, the sample loader and the mixer all see it.
#include "FuzzTargets.h"

#include "audio/SoundBankFile.h"
#include "audio/SoundStudio.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch folder beside which the shipped samples appear by their names.
const fs::path& BankFolder()
{
    // The lambda runs on the first call only, so later inputs reuse the folder and its links. The
    // process id in the name keeps fuzzers running side by side apart.
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("brinewhirl-fuzz-bank-" + std::to_string(getpid()));
        std::error_code error;
        fs::create_directories(dir, error);
        const fs::path samples = fs::path(BRINEWHIRL_DATA_DIR) / "AudioSource";
        for (const fs::directory_entry& entry : fs::directory_iterator(samples, error)) {
            if (entry.path().extension() == ".wav")
                fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename(), error);
        }
        return dir;
    }();
    return folder;
}

// Takes the names from the parsed manifest and looks each one up in the studio; those it does not
// find are skipped.
void PlayEverything(const sound::SoundStudio& studio, const sound::BankContents& contents)
{
    std::vector<sound::Playback> playbacks;
    for (const sound::BankEventEntry& entry : contents.events) {
        sound::EventDef event;
        if (studio.FindEvent(entry.path.c_str(), &event) != sound::Result::Ok)
            continue;
        event.LoadSamples();
        sound::Playback playback;
        if (event.NewPlayback(&playback) != sound::Result::Ok)
            continue;
        playback.SetPitch(1.5f);
        playback.Start();
        // The handles are kept past the loop so that all the events sound in the same mix and can
        // be stopped and released later.
        playbacks.push_back(playback);
    }
    for (const std::string& bus : contents.buses) {
        sound::BusRef ref;
        if (studio.FindBus(bus.c_str(), &ref) == sound::Result::Ok)
            ref.SetMuted(false);
    }
    float mixed[512];
    studio.Mix(mixed, 512);
    // Stopped with a fade between two mixes, so the second one meets playbacks that have been told
    // to fade out.
    for (const sound::Playback& playback : playbacks)
        playback.Stop(sound::StopMode::FadeOut);
    studio.Mix(mixed, 512);
    for (const sound::Playback& playback : playbacks)
        playback.Release();
    studio.Update();
}

}  // namespace

int FuzzSoundBank(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    sound::BankContents parsed;
    // Text that does not parse ends here, before any file or studio is made.
    if (sound::ParseBankText(text, &parsed) != sound::Result::Ok)
        return 0;

    const fs::path bankPath = BankFolder() / "fuzz.bank";
    {
        // The inner scope closes the stream, so the whole text is on disk before LoadBank opens
        // it. Truncating removes the tail of a longer earlier input.
        std::ofstream out(bankPath, std::ios::binary | std::ios::trunc);
        out << text;
    }
    sound::SoundStudio studio;
    if (sound::SoundStudio::Create(&studio) != sound::Result::Ok)
        return 0;
    if (studio.Initialize(32, sound::OutputMode::Manual, 22050) == sound::Result::Ok) {
        sound::BankRef bank;
        if (studio.LoadBank(bankPath.c_str(), &bank) == sound::Result::Ok)
            PlayEverything(studio, parsed);
    }
    // Reached even when Initialize or LoadBank fails, so each studio that was created is released
    // before the next input.
    studio.Release();
    return 0;
}
