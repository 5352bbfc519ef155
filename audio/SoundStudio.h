// The game's sound layer: banks of events, playbacks of those events mixed in
// software onto SDL's audio device, and buses that pause or mute whole groups.
//
// Every object here is a small value handle. An empty handle, or one whose
// object is gone (a released playback that has finished), makes every call
// return Result::InvalidHandle and change nothing. All calls are thread-safe.
#pragma once

#include "audio/SoundResult.h"

#include <cstdint>

namespace sound {

class Engine;
struct Playback;

// Device: mix onto SDL's audio device; with no usable device the studio runs
// silent and advances its playbacks by the clock on each Update.
// Manual: no device; the caller pulls mixed samples with SoundStudio::Mix.
enum class OutputMode { Device, Manual };

enum class StopMode { FadeOut, Immediate };

enum class PlaybackState { Stopped, Playing, Stopping };

// A loaded bank file.
struct BankRef {
    Engine* engine = nullptr;
    int index = -1;
};

// A bus: every event routed to it is paused or muted with it.
struct BusRef {
    Engine* engine = nullptr;
    int index = -1;

    Result SetPaused(bool paused) const;
    Result SetMuted(bool muted) const;
    Result GetPaused(bool* paused) const;
    Result GetMuted(bool* muted) const;
};

// An event of a bank: its sample and how it plays.
struct EventDef {
    Engine* engine = nullptr;
    int index = -1;

    // Reads the event's sample into memory so that playbacks start at once.
    Result LoadSamples() const;
    Result NewPlayback(Playback* out) const;
    // Length of the sample in seconds at pitch 1.
    Result GetLength(float* seconds) const;
};

// One playback of an event. Pitch and volume stay as set across starts.
struct Playback {
    Engine* engine = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    // Plays from the beginning, also when already playing.
    Result Start() const;
    // FadeOut lets the event's own fade-out play; Immediate silences at once.
    Result Stop(StopMode mode) const;
    // Frees the playback once it has stopped (at once when not playing).
    Result Release() const;
    Result SetPitch(float pitch) const;
    Result GetPitch(float* pitch) const;
    Result SetVolume(float volume) const;
    Result GetVolume(float* volume) const;
    Result GetState(PlaybackState* state) const;
    // Position in the event's sample, in seconds at pitch 1.
    Result GetPosition(float* seconds) const;
};

// The sound system. Created once; the game never releases it.
struct SoundStudio {
    Engine* engine = nullptr;

    static Result Create(SoundStudio* out);
    // maxVoices playbacks are mixed at most; starting one more steals the oldest.
    Result Initialize(int maxVoices, OutputMode mode, int outputRate = 44100) const;
    Result Update() const;
    // Reads a bank manifest; sample paths in it are relative to its folder.
    Result LoadBank(const char* path, BankRef* out) const;
    // Paths are found through the strings of the loaded banks.
    Result FindEvent(const char* path, EventDef* out) const;
    Result FindBus(const char* path, BusRef* out) const;

    // Manual mode only: mixes the next frames (mono, within -1..1) into out.
    Result Mix(float* out, int frames) const;
    Result GetOutputRate(int* rate) const;
    // Playbacks currently holding a voice (playing or fading out).
    Result GetVoiceCount(int* count) const;
    // True when the studio has no device to play on.
    Result IsSilent(bool* silent) const;

    // Closes the device and frees everything; every handle becomes invalid.
    // For tools and tests: the game keeps its studio to the end.
    Result Release();
};

}  // namespace sound
