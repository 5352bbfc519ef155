// The game's sound: one global AudioState over the sound studio, sounds named
// by small integer ids, one-shot effects, music tracks, the players' charge
// sounds, the pulse wave, the win jingle and the "SFX" and "Music" buses.
#pragma once

#include "audio/SoundStudio.h"
#include "core/PlayerCount.h"

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

constexpr int SoundKindEffect = 0;  // event path "event:/SFX/" + name
constexpr int SoundKindMusic = 1;   // event path "event:/Music/" + name

constexpr int ChargeSoundId = 13;
constexpr int PulseWaveSoundId = 15;
constexpr int WinJingleSoundId = 26;

struct AudioState {
    sound::SoundStudio system;
    std::array<sound::Playback, MaxPlayers> chargeInstances;
    sound::Playback currentMusic;
    sound::Playback pulseWave;
    sound::Playback winJingle;
    std::map<std::string, sound::BankRef> banks;
    std::map<int, sound::EventDef> descriptions;
    std::map<int, sound::Playback> musicInstances;
    std::map<std::string, sound::BusRef> buses;
    // Buses whose failure has been printed; later failures on them stay quiet.
    std::set<std::string> failedBuses;
    // While recording: every sound id started, in order (RecordStartedSounds).
    bool recordingStarts = false;
    std::vector<int> startedSounds;
};

// One row of the sound-id table.
struct SoundEventEntry {
    int id;
    int kind;
    const char* name;
};

// The one audio state; built on first use.
AudioState& GetAudioState();
// Gives the sound system back and starts the state afresh, as before AudioInit.
void ResetAudioForTests();

// The audio module's lock. Recursive, so an operation that calls another
// (start-up loading its banks and events) cannot block on itself.
std::recursive_mutex& AudioLock();

// Every sound id with an event, in id order.
const std::vector<SoundEventEntry>& SoundEventTable();

void AudioInit();
void RegisterSoundEvents();
void LoadBank(const std::string& fileName);
void GetBus(const std::string& name);
void AddStudioAudioEvent(int kind, int id, const std::string& name);
void LoadEvent(int id, bool withMusicInstance);

void PlaySound(int id, int kind);
void StartChargeSound(int player);
void StopChargeSound(int player);
void PlayPulseWave(float pitch);
void SetMusicVolume(float volume);
void StopCurrentMusic();
void StopMusic(int id);
void PlayWinJingle();

void UpdateAudio();
void SetBusPaused(const std::string& name, bool paused);
void SetBusMuted(const std::string& name, bool muted);

// Test seam: while on, each start of an effect, a music track, a charge
// sound, the pulse wave or the win jingle notes its sound id. Turning it on
// or off empties the record; it starts off.
void RecordStartedSounds(bool on);
std::vector<int> StartedSounds();

// Prints "FMOD error!" with the code and its text for any failure.
void CheckFmodResult(sound::Result result);
