// Inside of the sound layer: the tables of banks, buses, events and playbacks
// behind the handles of SoundStudio.h, and the software mixer. One mutex
// guards every table; the device thread takes it to mix.
#pragma once

#include "audio/SoundBankFile.h"
#include "audio/SoundStudio.h"
#include "audio/WavSamples.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sound {

// Keeps the state that the handle calls and the mixer share, linked by index: a playback slot
// names its event, the event names its bus, and mixing a voice follows that chain. Methods whose
// names end in Locked expect mutex_ to be held already; it is not recursive, so they must not take
// it again. Mixing may itself end a voice, when its sample or its fade runs out.
struct EventData {
    std::string path;
    std::string samplePath;
    bool loop = false;
    // In seconds: 0.5 on a 22050 Hz sample loops back to frame 11025. The mixer clamps it to the
    // last frame.
    float loopStart = 0.0f;
    float fadeOut = 0.0f;
    float volume = 1.0f;
    int bus = 0;
    int cap = 1;
    std::shared_ptr<const SampleData> samples;
    Result sampleError = Result::Ok;  // kept so that a bad file is read once
};

// A paused bus freezes its voices in place; a muted one mixes them at zero gain, so their
// positions and fades still run on.
struct BusData {
    std::string path;
    bool paused = false;
    bool muted = false;
};

struct PlaybackSlot {
    // Starts at 1 because an empty Playback handle carries 0.
    std::uint32_t generation = 1;
    bool used = false;
    bool released = false;
    int event = 0;
    PlaybackState state = PlaybackState::Stopped;
    double position = 0.0;  // in sample frames
    float pitch = 1.0f;
    float volume = 1.0f;
    float fadeGain = 1.0f;
    // Taken from fadeGain on each output frame while Stopping: 0.25 ends a full-gain voice after
    // four frames.
    float fadeStep = 0.0f;
    std::uint64_t startOrder = 0;
};

class Engine {
public:
    ~Engine();

    Result Initialize(int maxVoices, OutputMode mode, int outputRate);
    Result Update();
    Result LoadBank(const std::string& path, BankRef* out);
    Result FindEvent(const std::string& path, EventDef* out);
    Result FindBus(const std::string& path, BusRef* out);
    Result Mix(float* out, int frames);
    Result GetOutputRate(int* rate);
    Result GetVoiceCount(int* count);
    Result IsSilent(bool* silent);

    Result SetBusPaused(int bus, bool paused);
    Result SetBusMuted(int bus, bool muted);
    Result GetBusFlags(int bus, bool* paused, bool* muted);

    Result LoadSamples(int event);
    Result NewPlayback(int event, Playback* out);
    Result GetEventLength(int event, float* seconds);

    Result Start(const Playback& playback);
    Result Stop(const Playback& playback, StopMode mode);
    Result Release(const Playback& playback);
    Result SetPitch(const Playback& playback, float pitch);
    Result SetVolume(const Playback& playback, float volume);
    Result GetPlayback(const Playback& playback, PlaybackSlot* copy, int* sampleRate);

private:
    PlaybackSlot* FindSlotLocked(const Playback& playback);
    void EndLocked(std::uint32_t slot);
    void FreeLocked(std::uint32_t slot);
    void StealForLocked(std::uint32_t slot);
    void MixLocked(float* out, int frames);
    void MixSlotLocked(std::uint32_t slot, float* out, int frames);
    void AdvanceByClockLocked();
    static void DeviceCallback(void* user, Uint8* stream, int length);

    std::mutex mutex_;
    bool initialized_ = false;
    OutputMode mode_ = OutputMode::Manual;
    bool silent_ = false;
    int outputRate_ = 44100;
    int maxVoices_ = 32;
    SDL_AudioDeviceID device_ = 0;
    bool audioSubsystem_ = false;
    std::uint64_t lastClockTicks_ = 0;

    std::vector<std::string> bankPaths_;
    std::vector<BusData> buses_;
    std::unordered_map<std::string, int> busByPath_;
    std::vector<EventData> events_;
    std::unordered_map<std::string, int> eventByPath_;
    std::unordered_set<std::string> strings_;

    // Growing this vector may move the slots, so no pointer or reference into it may be kept
    // across that; slot numbers stay good.
    std::vector<PlaybackSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextStartOrder_ = 1;
    // Its size is the longest chunk mixed in one go. It must not be empty when the callback or the
    // clock mixes, or their loops would never advance.
    std::vector<float> scratch_;
};

}  // namespace sound
