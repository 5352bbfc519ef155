// The sound layer's tables: banks, buses, events and playback slots, and the
// operations on them. The mixing itself is in SoundMixer.cpp.
#include "audio/SoundEngine.h"

#include <cstdio>

#include <cmath>

namespace sound {
namespace {

// Holds the tables of banks, buses, events and playback slots behind one mutex, and hands out
// handles made of indexes into them. LoadBank fills the tables, FindEvent and FindBus turn paths
// into handles, and NewPlayback takes a slot that Start, Stop and Release move through its states.
// A slot is recycled once it is both released and stopped, and its generation number then changes
// so that old handles no longer match. Methods ending in Locked expect the mutex to be held. It is
// not recursive, so they must not call the public methods, and file reading is done with it
// released.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A playback that is fading out still counts as active, so it takes up room under the event's cap
// and the voice limit.
bool IsActive(const PlaybackSlot& slot)
{
    return slot.used && slot.state != PlaybackState::Stopped;
}

}  // namespace

Engine::~Engine()
{
    // The device closes first, because its callback works on this engine until then. The subsystem
    // has its own flag since it may have started although no device opened.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (audioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Result Engine::Initialize(int maxVoices, OutputMode mode, int outputRate)
{
    if (maxVoices < 1 || outputRate < 8000 || outputRate > 192000) {
        return Result::InvalidParam;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only a completed Initialize blocks another. The flag is set at the very end, so other
        // calls get NotInitialized while the device is being opened.
        if (initialized_) {
            return Result::InvalidParam;
        }
        maxVoices_ = maxVoices;
        mode_ = mode;
        outputRate_ = outputRate;
        scratch_.assign(1024, 0.0f);
    }
    if (mode == OutputMode::Device) {
        SDL_AudioDeviceID device = 0;
        SDL_AudioSpec have{};
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            audioSubsystem_ = true;
            SDL_AudioSpec want{};
            want.freq = outputRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            want.callback = &Engine::DeviceCallback;
            // The callback gets this raw pointer, so the engine must stay at the same address
            // while the device is open.
            want.userdata = this;
            // Only the sample rate may differ from the request; SDL converts the format and
            // channels itself.
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        device_ = device;
        // Failing to open a device is not an error: the engine runs silent and Initialize still
        // returns Ok.
        silent_ = device == 0;
        if (device != 0) {
            // The granted rate replaces the requested one, because fade steps are computed from
            // it. If 44100 is asked for and 48000 given, a one-second fade must span 48000 frames.
            outputRate_ = have.freq;
        }
        lastClockTicks_ = SDL_GetTicks64();
        initialized_ = true;
    } else {
        std::lock_guard<std::mutex> lock(mutex_);
        initialized_ = true;
    }
    // Unpaused outside the lock: the device thread takes it to mix.
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 0);
    }
    return Result::Ok;
}

Result Engine::Update()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
        return Result::NotInitialized;
    }
    // With no device there is no callback to move playbacks along, so Update advances them by the
    // clock instead.
    if (mode_ == OutputMode::Device && silent_) {
        AdvanceByClockLocked();
    }
    return Result::Ok;
}

Result Engine::LoadBank(const std::string& path, BankRef* out)
{
    if (out != nullptr) {
        *out = BankRef{};
    }
    {
        // This first check spares a file read for a bank already loaded. The lock is dropped
        // before the read so that mixing is not held up by the disk.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialized_) {
            return Result::NotInitialized;
        }
        for (const std::string& loaded : bankPaths_) {
            if (loaded == path) {
                return Result::AlreadyLoaded;
            }
        }
    }
    BankContents contents;
    const Result read = ReadBankFile(path, &contents);
    if (read != Result::Ok) {
        return read;
    }

    std::lock_guard<std::mutex> lock(mutex_);
    // Checked again, since another thread may have loaded the same path while the lock was free.
    for (const std::string& loaded : bankPaths_) {
        if (loaded == path) {
            return Result::AlreadyLoaded;
        }
    }
    // Check every event against the known and the new buses before adding anything.
    std::unordered_map<std::string, int> busIndex = busByPath_;
    int nextBus = static_cast<int>(buses_.size());
    for (const std::string& bus : contents.buses) {
        if (!busIndex.count(bus)) {
            busIndex[bus] = nextBus++;
        }
    }
    for (const BankEventEntry& entry : contents.events) {
        // An event needs a bus from this bank or an earlier one, and a path no earlier bank has
        // defined. One failure rejects the whole bank while the tables are still unchanged.
        if (!busIndex.count(entry.bus) || eventByPath_.count(entry.path)) {
            return Result::FileBad;
        }
    }

    for (const std::string& bus : contents.buses) {
        // A bus that an earlier bank defined keeps its index and its paused and muted flags, so
        // existing handles stay good.
        if (!busByPath_.count(bus)) {
            busByPath_[bus] = static_cast<int>(buses_.size());
            buses_.push_back(BusData{bus, false, false});
        }
    }
    const std::string folder = FolderOf(path);
    for (const BankEventEntry& entry : contents.events) {
        EventData event;
        event.path = entry.path;
        // Sample files are relative to the bank's folder: for "AudioSource/Master Bank.bank", a
        // sample "a.wav" becomes "AudioSource/a.wav".
        event.samplePath = folder + entry.sampleFile;
        event.loop = entry.loop;
        event.loopStart = entry.loopStart;
        event.fadeOut = entry.fadeOut;
        event.volume = entry.volume;
        event.bus = busByPath_[entry.bus];
        event.cap = entry.cap;
        // The size before push_back is the index the event is about to get, so these two lines
        // must stay in this order.
        eventByPath_[entry.path] = static_cast<int>(events_.size());
        events_.push_back(std::move(event));
    }
    strings_.insert(contents.strings.begin(), contents.strings.end());

    // Recorded only after the tables are filled, so a bank that failed can be tried again.
    bankPaths_.push_back(path);
    if (out != nullptr) {
        out->engine = this;
        out->index = static_cast<int>(bankPaths_.size()) - 1;
    }
    return Result::Ok;
}

Result Engine::FindEvent(const std::string& path, EventDef* out)
{
    if (out == nullptr) {
        return Result::InvalidParam;
    }
    *out = EventDef{};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
        return Result::NotInitialized;
    }
    const auto found = eventByPath_.find(path);
    // Being defined is not enough: the path must also be among the strings of some loaded bank,
    // which need not be the one defining the event.
    if (found == eventByPath_.end() || !strings_.count(path)) {
        return Result::EventNotFound;
    }
    out->engine = this;
    out->index = found->second;
    return Result::Ok;
}

Result Engine::FindBus(const std::string& path, BusRef* out)
{
    if (out == nullptr) {
        return Result::InvalidParam;
    }
    *out = BusRef{};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
        return Result::NotInitialized;
    }
    const auto found = busByPath_.find(path);
    if (found == busByPath_.end() || !strings_.count(path)) {
        return Result::BusNotFound;
    }
    out->engine = this;
    out->index = found->second;
    return Result::Ok;
}

Result Engine::Mix(float* out, int frames)
{
    if (out == nullptr || frames < 0) {
        return Result::InvalidParam;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
        return Result::NotInitialized;
    }
    // In Device mode the callback does the mixing; mixing here as well would use up the same
    // playbacks' frames.
    if (mode_ != OutputMode::Manual) {
        return Result::WrongMode;
    }
    MixLocked(out, frames);
    return Result::Ok;
}

Result Engine::GetOutputRate(int* rate)
{
    if (rate == nullptr) {
        return Result::InvalidParam;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    *rate = outputRate_;
    // The rate is written even before Initialize; the result tells the caller whether it is in
    // force yet.
    return initialized_ ? Result::Ok : Result::NotInitialized;
}

Result Engine::GetVoiceCount(int* count)
{
    if (count == nullptr) {
        return Result::InvalidParam;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    int voices = 0;
    for (const PlaybackSlot& slot : slots_) {
        voices += IsActive(slot) ? 1 : 0;
    }
    *count = voices;
    return Result::Ok;
}

Result Engine::IsSilent(bool* silent)
{
    if (silent == nullptr) {
        return Result::InvalidParam;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    *silent = mode_ == OutputMode::Manual || silent_;
    return initialized_ ? Result::Ok : Result::NotInitialized;
}

Result Engine::SetBusPaused(int bus, bool paused)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) {
        return Result::InvalidHandle;
    }
    buses_[bus].paused = paused;
    return Result::Ok;
}

Result Engine::SetBusMuted(int bus, bool muted)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) {
        return Result::InvalidHandle;
    }
    buses_[bus].muted = muted;
    return Result::Ok;
}

Result Engine::GetBusFlags(int bus, bool* paused, bool* muted)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) {
        return Result::InvalidHandle;
    }
    if (paused != nullptr) {
        *paused = buses_[bus].paused;
    }
    if (muted != nullptr) {
        *muted = buses_[bus].muted;
    }
    return Result::Ok;
}

Result Engine::LoadSamples(int event)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (event < 0 || event >= static_cast<int>(events_.size())) {
            return Result::InvalidHandle;
        }
        EventData& data = events_[event];
        // Both outcomes are remembered. A file that failed is not read again, and its error is
        // returned on every later call without another message.
        if (data.samples || data.sampleError != Result::Ok) {
            return data.sampleError;
        }
        path = data.samplePath;
    }
    // The file is read outside the lock so that mixing goes on meanwhile.
    auto samples = std::make_shared<SampleData>();
    const Result read = LoadWavMono(path, samples.get());

    std::lock_guard<std::mutex> lock(mutex_);
    // Looked up again by index, because a bank loaded during the read may have grown events_ and
    // moved its elements.
    EventData& data = events_[event];
    // Two threads may have read the same file at once; the first to get here settles the outcome
    // and the other's copy is dropped.
    if (!data.samples && data.sampleError == Result::Ok) {
        if (read == Result::Ok) {
            data.samples = std::move(samples);
        } else {
            data.sampleError = read;
            std::printf("Sound sample not readable: %s\n", path.c_str());
            std::fflush(stdout);
        }
    }
    return data.sampleError;
}

Result Engine::NewPlayback(int event, Playback* out)
{
    if (out == nullptr) {
        return Result::InvalidParam;
    }
    *out = Playback{};
    {
        // The lock covers the index check only. LoadSamples takes the same mutex, so holding it
        // across that call would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        if (event < 0 || event >= static_cast<int>(events_.size())) {
            return Result::InvalidHandle;
        }
    }
    // Samples not loaded yet are loaded now; one that cannot be read plays silence.
    LoadSamples(event);

    std::lock_guard<std::mutex> lock(mutex_);
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(PlaybackSlot{});
    }
    PlaybackSlot& slot = slots_[index];
    // The generation is carried over the reset. Losing it could make a handle from an earlier use
    // of this slot match again.
    const std::uint32_t generation = slot.generation;
    slot = PlaybackSlot{};
    slot.generation = generation;
    slot.used = true;
    slot.event = event;
    out->engine = this;
    out->slot = index;
    out->generation = generation;
    return Result::Ok;
}

Result Engine::GetEventLength(int event, float* seconds)
{
    if (seconds == nullptr) {
        return Result::InvalidParam;
    }
    const Result loaded = LoadSamples(event);
    // Only a bad index returns early. An unreadable sample goes on to give a length of 0 along
    // with its error.
    if (loaded == Result::InvalidHandle) {
        return loaded;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Length is frames over rate: 22050 frames at 44100 give 0.5 seconds.
    const SampleData* samples = events_[event].samples.get();
    *seconds = samples && samples->rate > 0 ? static_cast<float>(samples->frames.size()) / samples->rate : 0.0f;
    return loaded;
}

// A handle matches only while its generation equals the slot's: one made with generation 5 yields
// null once the slot is freed and moves to 6. The pointer is good only under the lock, since
// NewPlayback may grow slots_.
PlaybackSlot* Engine::FindSlotLocked(const Playback& playback)
{
    if (playback.slot >= slots_.size()) {
        return nullptr;
    }
    PlaybackSlot& slot = slots_[playback.slot];
    return slot.used && slot.generation == playback.generation ? &slot : nullptr;
}

// The common end of a playback, whether stopped or stolen. An unreleased slot stays with its
// owner, who can start it again; a released one is freed here.
void Engine::EndLocked(std::uint32_t index)
{
    PlaybackSlot& slot = slots_[index];
    slot.state = PlaybackState::Stopped;
    slot.fadeGain = 1.0f;
    slot.fadeStep = 0.0f;
    if (slot.released) {
        FreeLocked(index);
    }
}

void Engine::FreeLocked(std::uint32_t index)
{
    PlaybackSlot& slot = slots_[index];
    slot.used = false;
    // A counter that wraps round to 0 is set to 1, so freeing never produces generation 0.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    freeSlots_.push_back(index);
}

// Makes room for a playback about to start: the event's cap first, then the
// voice limit (one-shots are taken before loops), each taking the oldest.
void Engine::StealForLocked(std::uint32_t self)
{
    const int event = slots_[self].event;
    const int cap = events_[event].cap;
    for (;;) {
        int sameEvent = 0;
        int oldest = -1;
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            const PlaybackSlot& slot = slots_[i];
            // Start has already marked self as playing, so it must be left out or it could be
            // counted and stolen itself.
            if (i == self || !IsActive(slot) || slot.event != event) {
                continue;
            }
            ++sameEvent;
            if (oldest < 0 || slot.startOrder < slots_[oldest].startOrder) {
                oldest = static_cast<int>(i);
            }
        }
        // With a cap of 2 and two others active, the older one ends, the recount gives 1, and the
        // loop stops with room for self.
        if (sameEvent < cap || oldest < 0) {
            break;
        }
        EndLocked(static_cast<std::uint32_t>(oldest));
    }
    for (;;) {
        int voices = 0;
        int oldestOneShot = -1;
        int oldestAny = -1;
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            const PlaybackSlot& slot = slots_[i];
            if (i == self || !IsActive(slot)) {
                continue;
            }
            ++voices;
            if (oldestAny < 0 || slot.startOrder < slots_[oldestAny].startOrder) {
                oldestAny = static_cast<int>(i);
            }
            // Tracked apart from oldestAny so that a loop, such as a long-running track, is taken
            // only when no one-shot is left.
            if (!events_[slot.event].loop &&
                (oldestOneShot < 0 || slot.startOrder < slots_[oldestOneShot].startOrder)) {
                oldestOneShot = static_cast<int>(i);
            }
        }
        // With a limit of 32 and 32 others active, one is ended; the remaining 31 plus self fill
        // the limit exactly.
        if (voices < maxVoices_ || oldestAny < 0) {
            break;
        }
        EndLocked(static_cast<std::uint32_t>(oldestOneShot >= 0 ? oldestOneShot : oldestAny));
    }
}

Result Engine::Start(const Playback& playback)
{
    std::lock_guard<std::mutex> lock(mutex_);
    PlaybackSlot* slot = FindSlotLocked(playback);
    if (slot == nullptr) {
        return Result::InvalidHandle;
    }
    // Read before the state changes below. Restarting an active playback adds no voice, so nothing
    // needs to be stolen for it.
    const bool wasActive = slot->state != PlaybackState::Stopped;
    slot->position = 0.0;
    slot->fadeGain = 1.0f;
    slot->fadeStep = 0.0f;
    // A restart also gets a new number, which makes it the newest and so the last of its kind to
    // be stolen.
    slot->startOrder = nextStartOrder_++;
    slot->state = PlaybackState::Playing;
    if (!wasActive) {
        StealForLocked(playback.slot);
    }
    return Result::Ok;
}

Result Engine::Stop(const Playback& playback, StopMode mode)
{
    std::lock_guard<std::mutex> lock(mutex_);
    PlaybackSlot* slot = FindSlotLocked(playback);
    if (slot == nullptr) {
        return Result::InvalidHandle;
    }
    if (slot->state == PlaybackState::Stopped) {
        return Result::Ok;
    }
    const float fadeOut = events_[slot->event].fadeOut;
    // An event without a fade time ends at once even in FadeOut mode, which also keeps the
    // division below away from zero.
    if (mode == StopMode::Immediate || fadeOut <= 0.0f) {
        EndLocked(playback.slot);
    } else if (slot->state == PlaybackState::Playing) {
        // Entered only from Playing, so a second fade-out request leaves a running fade as it is.
        slot->state = PlaybackState::Stopping;
        // The gain lost per output frame: a 0.5 second fade at 48000 gives 1/24000, reaching zero
        // after 24000 frames.
        slot->fadeStep = 1.0f / (fadeOut * static_cast<float>(outputRate_));
    }
    return Result::Ok;
}

Result Engine::Release(const Playback& playback)
{
    std::lock_guard<std::mutex> lock(mutex_);
    PlaybackSlot* slot = FindSlotLocked(playback);
    if (slot == nullptr) {
        return Result::InvalidHandle;
    }
    // Only marks a sounding playback, which EndLocked frees when it finishes. A stopped one will
    // not reach EndLocked, so it is freed here.
    slot->released = true;
    if (slot->state == PlaybackState::Stopped) {
        FreeLocked(playback.slot);
    }
    return Result::Ok;
}

Result Engine::SetPitch(const Playback& playback, float pitch)
{
    // The finite test is needed because NaN would pass both range comparisons. A rejected value
    // leaves the old pitch in place.
    if (!std::isfinite(pitch) || pitch < 0.0f || pitch > 16.0f) {
        return Result::InvalidParam;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    PlaybackSlot* slot = FindSlotLocked(playback);
    if (slot == nullptr) {
        return Result::InvalidHandle;
    }
    slot->pitch = pitch;
    return Result::Ok;
}

Result Engine::SetVolume(const Playback& playback, float volume)
{
    if (!std::isfinite(volume) || volume < 0.0f || volume > 16.0f) {
        return Result::InvalidParam;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    PlaybackSlot* slot = FindSlotLocked(playback);
    if (slot == nullptr) {
        return Result::InvalidHandle;
    }
    slot->volume = volume;
    return Result::Ok;
}

Result Engine::GetPlayback(const Playback& playback, PlaybackSlot* copy, int* sampleRate)
{
    std::lock_guard<std::mutex> lock(mutex_);
    PlaybackSlot* slot = FindSlotLocked(playback);
    if (slot == nullptr) {
        return Result::InvalidHandle;
    }
    *copy = *slot;
    // An event whose samples are not loaded reports a rate of 0, with the result still Ok.
    const SampleData* samples = events_[slot->event].samples.get();
    *sampleRate = samples ? samples->rate : 0;
    return Result::Ok;
}

}  // namespace sound
