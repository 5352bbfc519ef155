// The handle calls of the sound layer, each passed to the engine it came from.
#include "audio/SoundStudio.h"

#include "audio/SoundEngine.h"

namespace sound {

// Turns calls on small value handles into calls on the engine they point to, adding the handle's
// index or the whole playback handle. A handle with a null engine is answered here with
// InvalidHandle, and some null arguments are refused here too; other checks are left to the
// engine. Handles hold a plain pointer and have no destructor, so the engine made by Create lives
// until SoundStudio::Release deletes it. Playback getters share one helper that reads from a copy
// of the slot.
Result SoundStudio::Create(SoundStudio* out)
{
    if (out == nullptr) {
        return Result::InvalidParam;
    }
    // Copies of the studio share this one engine.
    out->engine = new Engine();
    return Result::Ok;
}

Result SoundStudio::Initialize(int maxVoices, OutputMode mode, int outputRate) const
{
    return engine ? engine->Initialize(maxVoices, mode, outputRate) : Result::InvalidHandle;
}

Result SoundStudio::Update() const
{
    return engine ? engine->Update() : Result::InvalidHandle;
}

Result SoundStudio::LoadBank(const char* path, BankRef* out) const
{
    if (!engine) {
        return Result::InvalidHandle;
    }
    // A null path must stop here, since the engine takes a std::string and one cannot be built
    // from a null pointer. FindEvent and FindBus do the same.
    return path ? engine->LoadBank(path, out) : Result::InvalidParam;
}

Result SoundStudio::FindEvent(const char* path, EventDef* out) const
{
    if (!engine) {
        return Result::InvalidHandle;
    }
    return path ? engine->FindEvent(path, out) : Result::InvalidParam;
}

Result SoundStudio::FindBus(const char* path, BusRef* out) const
{
    if (!engine) {
        return Result::InvalidHandle;
    }
    return path ? engine->FindBus(path, out) : Result::InvalidParam;
}

Result SoundStudio::Mix(float* out, int frames) const
{
    return engine ? engine->Mix(out, frames) : Result::InvalidHandle;
}

Result SoundStudio::GetOutputRate(int* rate) const
{
    return engine ? engine->GetOutputRate(rate) : Result::InvalidHandle;
}

Result SoundStudio::GetVoiceCount(int* count) const
{
    return engine ? engine->GetVoiceCount(count) : Result::InvalidHandle;
}

Result SoundStudio::IsSilent(bool* silent) const
{
    return engine ? engine->IsSilent(silent) : Result::InvalidHandle;
}

Result SoundStudio::Release()
{
    if (!engine) {
        return Result::InvalidHandle;
    }
    delete engine;
    // Cleared so that a second Release on this studio returns InvalidHandle instead of deleting
    // twice.
    engine = nullptr;
    return Result::Ok;
}

Result BusRef::SetPaused(bool paused) const
{
    return engine ? engine->SetBusPaused(index, paused) : Result::InvalidHandle;
}

Result BusRef::SetMuted(bool muted) const
{
    return engine ? engine->SetBusMuted(index, muted) : Result::InvalidHandle;
}

Result BusRef::GetPaused(bool* paused) const
{
    // The argument is checked before the handle here, so a null pointer on an empty handle gives
    // InvalidParam, where LoadBank would give InvalidHandle.
    if (paused == nullptr) {
        return Result::InvalidParam;
    }
    // One engine call serves both flags; the flag not wanted is passed as null.
    return engine ? engine->GetBusFlags(index, paused, nullptr) : Result::InvalidHandle;
}

Result BusRef::GetMuted(bool* muted) const
{
    if (muted == nullptr) {
        return Result::InvalidParam;
    }
    return engine ? engine->GetBusFlags(index, nullptr, muted) : Result::InvalidHandle;
}

Result EventDef::LoadSamples() const
{
    return engine ? engine->LoadSamples(index) : Result::InvalidHandle;
}

Result EventDef::NewPlayback(Playback* out) const
{
    if (!engine) {
        // Clears the result even on failure, so a reused variable does not go on naming an earlier
        // playback.
        if (out != nullptr) {
            *out = Playback{};
        }
        return Result::InvalidHandle;
    }
    return engine->NewPlayback(index, out);
}

Result EventDef::GetLength(float* seconds) const
{
    return engine ? engine->GetEventLength(index, seconds) : Result::InvalidHandle;
}

Result Playback::Start() const
{
    return engine ? engine->Start(*this) : Result::InvalidHandle;
}

Result Playback::Stop(StopMode mode) const
{
    return engine ? engine->Stop(*this, mode) : Result::InvalidHandle;
}

Result Playback::Release() const
{
    return engine ? engine->Release(*this) : Result::InvalidHandle;
}

Result Playback::SetPitch(float pitch) const
{
    return engine ? engine->SetPitch(*this, pitch) : Result::InvalidHandle;
}

Result Playback::SetVolume(float volume) const
{
    return engine ? engine->SetVolume(*this, volume) : Result::InvalidHandle;
}

namespace {

// Copies one field of the playback's slot out through `out` when the handle is good.
template <class T, class Read>
Result ReadPlayback(const Playback& playback, T* out, Read read)
{
    if (out == nullptr) {
        return Result::InvalidParam;
    }
    // The engine fills this local copy, so read runs after that call has returned and never
    // touches the live slot, which the device thread may be changing.
    PlaybackSlot slot;
    int rate = 0;
    const Result result =
        playback.engine ? playback.engine->GetPlayback(playback, &slot, &rate) : Result::InvalidHandle;
    // On failure the caller's variable keeps its old value, so the result has to be checked before
    // using it.
    if (result == Result::Ok) {
        *out = read(slot, rate);
    }
    return result;
}

}  // namespace

Result Playback::GetPitch(float* pitch) const
{
    return ReadPlayback(*this, pitch, [](const PlaybackSlot& slot, int) { return slot.pitch; });
}

Result Playback::GetVolume(float* volume) const
{
    // This is the playback's own factor, without the event's volume or the fade: with 0.8 here and
    // an event volume of 0.5, the mixer uses 0.4 before fading.
    return ReadPlayback(*this, volume, [](const PlaybackSlot& slot, int) { return slot.volume; });
}

Result Playback::GetState(PlaybackState* state) const
{
    return ReadPlayback(*this, state, [](const PlaybackSlot& slot, int) { return slot.state; });
}

Result Playback::GetPosition(float* seconds) const
{
    return ReadPlayback(*this, seconds, [](const PlaybackSlot& slot, int rate) {
        // Position counts sample frames, so it is divided by the sample's own rate, not the output
        // rate: 33075 frames at 22050 Hz is 1.5 seconds at any pitch. A rate of 0 gives 0 instead
        // of dividing by zero.
        return rate > 0 ? static_cast<float>(slot.position / rate) : 0.0f;
    });
}

}  // namespace sound
