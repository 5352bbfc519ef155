// The audio module: sound ids over the sound studio's events and buses.
#include "audio/Audio.h"

#include "core/PlayerCount.h"

#include <cstdio>

namespace {

// Turns small integer sound ids into calls on the sound studio, keeping the descriptions,
// playbacks and buses it obtains in one shared state. Start-up runs in a fixed order: banks are
// loaded, event descriptions are looked up from them, and samples and reusable playbacks are made
// from the descriptions, which the play and stop functions then use. Main and loader threads share
// this state under one recursive lock, though UpdateAudio goes without it. Studio failures are at
// most printed, and callers get no result back.
const char* const BankFolder = "AudioSource/";
const char* const BusPrefix = "bus:/";

// An unknown id gives a default EventDef, so callers need no branch of their own. Using find
// rather than operator[] keeps a lookup from adding an empty entry to the map.
sound::EventDef DescriptionOf(const AudioState& audio, int id)
{
    const auto found = audio.descriptions.find(id);
    return found == audio.descriptions.end() ? sound::EventDef{} : found->second;
}

// Returns a copy of the handle; it names the same playback as the map entry, so starting or
// stopping through the copy acts on the stored track.
sound::Playback MusicInstanceOf(const AudioState& audio, int id)
{
    const auto found = audio.musicInstances.find(id);
    return found == audio.musicInstances.end() ? sound::Playback{} : found->second;
}

// Guards the indexing of chargeInstances, which holds MaxPlayers elements.
bool IsChargePlayer(int player)
{
    return IsPlayerIndex(player);
}

// Callers hold the audio lock and call this before the start is attempted, so an id is recorded
// even when the studio then refuses to play it.
void NoteStart(int id)
{
    AudioState& audio = GetAudioState();
    if (audio.recordingStarts)
        audio.startedSounds.push_back(id);
}

// A bus prints its failure once: a garbage bank leaves a bus that fails on
// every frame's pause and resume.
void CheckBusResult(AudioState& audio, const std::string& name, sound::Result result)
{
    // Ok returns before the insert, so only failing names enter the set. The insert reports false
    // for a name already there, which silences its second and later failures. A success does not
    // take the name out again; GetBus does.
    if (result == sound::Result::Ok || !audio.failedBuses.insert(name).second)
        return;
    CheckFmodResult(result);
}

}  // namespace

AudioState& GetAudioState()
{
    static AudioState state;
    return state;
}

void ResetAudioForTests()
{
    AudioState& audio = GetAudioState();
    // Released while the state still holds the handle; the assignment below overwrites it along
    // with the maps, playbacks and recording flag.
    audio.system.Release();
    audio = AudioState{};
}

std::recursive_mutex& AudioLock()
{
    static std::recursive_mutex lock;
    return lock;
}

const std::vector<SoundEventEntry>& SoundEventTable()
{
    // The ids have gaps (5 is followed by 8), so an id is not an index into this table and rows
    // must be matched by their id field. The kind picks the path prefix: row 3 becomes
    // "event:/SFX/Objectives/Ring_Pickup".
    static const std::vector<SoundEventEntry> table = {
        {0, SoundKindMusic, "Wumble_Pirates"},
        {1, SoundKindMusic, "Wumble_Buckaneer"},
        {2, SoundKindMusic, "Wumble_Buckaneer_Fast"},
        {3, SoundKindEffect, "Objectives/Ring_Pickup"},
        {4, SoundKindEffect, "Objectives/Ring_Lose"},
        {5, SoundKindMusic, "Wumble_Baha"},
        {8, SoundKindEffect, "Squid/Squid_Collision"},
        {10, SoundKindEffect, "Squid/Squid_Dizzy"},
        {11, SoundKindEffect, "Menu/Scroll"},
        {12, SoundKindEffect, "Menu/Select"},
        {13, SoundKindEffect, "Squid/Charge"},
        {14, SoundKindEffect, "Squid/Release"},
        {15, SoundKindEffect, "Squid/Pulse_Wave"},
        {16, SoundKindEffect, "Whale/Barnacle_Hit"},
        {18, SoundKindEffect, "Whale/Whale_Bubble_Barrage"},
        {20, SoundKindEffect, "Objectives/BeachBall_Hit"},
        {21, SoundKindEffect, "Whale/Whale_Laugh"},
        {23, SoundKindEffect, "Objectives/Objective_Change"},
        {24, SoundKindEffect, "HUD/Point_Bubble"},
        {25, SoundKindEffect, "Objectives/Crown"},
        {26, SoundKindEffect, "Objectives/Win"},
        {27, SoundKindEffect, "Objectives/GoldenFish"},
        {28, SoundKindEffect, "Squid/Chain_Hit"},
        {32, SoundKindEffect, "Fish/Fish_Large"},
        {33, SoundKindEffect, "Fish/Fish_Small"},
        {34, SoundKindEffect, "Fish/Puffer_Exhale"},
        {35, SoundKindEffect, "Fish/Puffer_Puff_01"},
        {36, SoundKindEffect, "Fish/Puffer_Puff_02"},
        {38, SoundKindEffect, "Squid/Sand_Hit"},
    };
    return table;
}

void RecordStartedSounds(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    audio.recordingStarts = on;
    audio.startedSounds.clear();
}

std::vector<int> StartedSounds()
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // The copy is made before the guard lets go of the lock, so the caller can read it while other
    // threads go on recording.
    return GetAudioState().startedSounds;
}

void CheckFmodResult(sound::Result result)
{
    if (result != sound::Result::Ok) {
        std::printf("FMOD error!%d %s\n", sound::ResultCode(result), sound::ResultText(result));
        std::fflush(stdout);
    }
}

void AudioInit()
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    // A set engine marks an earlier start-up; a repeat call leaves its banks and playbacks alone.
    if (audio.system.engine != nullptr) {
        return;
    }
    // Without a sound device the studio runs silent; these results are not checked.
    sound::SoundStudio::Create(&audio.system);
    audio.system.Initialize(32, sound::OutputMode::Device);

    // Both banks come before the event lookups, because the engine finds an event only if a loaded
    // bank defines it and its path is among the loaded strings.
    LoadBank("Master Bank.bank");
    LoadBank("Master Bank.strings.bank");
    AddStudioAudioEvent(SoundKindMusic, 0, "Wumble_Pirates");
    AddStudioAudioEvent(SoundKindMusic, 1, "Wumble_Buckaneer");
    AddStudioAudioEvent(SoundKindMusic, 2, "Wumble_Buckaneer_Fast");
    // Passing true creates the stored playback that PlaySound, SetMusicVolume and StopMusic later
    // look up by id.
    LoadEvent(0, true);
    LoadEvent(1, true);
    LoadEvent(2, true);
}

// Runs on the loader thread; each call takes the lock on its own, so the
// main thread's frames go on between them.
void RegisterSoundEvents()
{
    // Holds the table's ids except 0, 1 and 2, which AudioInit has already registered. An id added
    // to the table must be added here too, or it gets no description.
    static const int loaderOrder[] = {8,  13, 14, 28, 5, 10, 15, 21, 32, 33, 34, 35, 36,
                                      25, 23, 20, 4,  3, 26, 27, 18, 38, 24, 11, 12, 16};
    for (const int id : loaderOrder) {
        for (const SoundEventEntry& entry : SoundEventTable()) {
            if (entry.id == id) {
                AddStudioAudioEvent(entry.kind, entry.id, entry.name);
            }
        }
    }
    // A second pass, so that descriptions are all in place before the slower sample loading
    // begins.
    for (const int id : loaderOrder) {
        // Id 5 is the one music track in this list, so it alone needs a stored music playback.
        LoadEvent(id, id == 5);
    }
    // Until these two calls have run, pausing or muting the buses finds no entry and does nothing.
    GetBus("SFX");
    GetBus("Music");
}

void LoadBank(const std::string& fileName)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    const std::string path = BankFolder + fileName;
    sound::BankRef bank;
    const sound::Result result = audio.system.LoadBank(path.c_str(), &bank);
    // Stored whatever the result, so after a failure the entry holds the handle as the studio left
    // it.
    audio.banks[fileName] = bank;
    CheckFmodResult(result);
    if (result != sound::Result::Ok) {
        std::printf("Sound bank not loaded: %s\n", path.c_str());
        std::fflush(stdout);
    }
}

void GetBus(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    const std::string path = BusPrefix + name;
    sound::BusRef bus;
    // Kept even when the lookup fails; its failure is printed here only.
    const sound::Result result = audio.system.FindBus(path.c_str(), &bus);
    audio.buses[name] = bus;
    // Forgetting the earlier failure lets this lookup print its own. If it fails, CheckBusResult
    // puts the name back, and later pauses and mutes of the bus stay quiet.
    audio.failedBuses.erase(name);
    CheckBusResult(audio, name, result);
}

void AddStudioAudioEvent(int kind, int id, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // Checked first, because the path choice below would treat any kind other than an effect as
    // music.
    if (kind != SoundKindEffect && kind != SoundKindMusic) {
        std::printf("Error Adding Studio Audio Event\n");
        std::fflush(stdout);
        return;
    }
    AudioState& audio = GetAudioState();
    const std::string path = (kind == SoundKindEffect ? "event:/SFX/" : "event:/Music/") + name;
    sound::EventDef description;
    const sound::Result result = audio.system.FindEvent(path.c_str(), &description);
    audio.descriptions[id] = description;
    CheckFmodResult(result);
}

void LoadEvent(int id, bool withMusicInstance)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    const sound::EventDef description = DescriptionOf(audio, id);
    // Loading here moves the file read away from the first play of the sound.
    CheckFmodResult(description.LoadSamples());

    // The results of these creations are not checked.
    if (id == ChargeSoundId) {
        // One playback per player, so charge sounds can overlap and each can be stopped without
        // touching the others.
        for (sound::Playback& charge : audio.chargeInstances) {
            description.NewPlayback(&charge);
        }
    } else if (id == PulseWaveSoundId) {
        description.NewPlayback(&audio.pulseWave);
    } else if (id == WinJingleSoundId) {
        description.NewPlayback(&audio.winJingle);
    }
    if (withMusicInstance) {
        sound::Playback music;
        const sound::Result result = description.NewPlayback(&music);
        audio.musicInstances[id] = music;
        CheckFmodResult(result);
    }
}

void PlaySound(int id, int kind)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    if (kind == SoundKindEffect) {
        NoteStart(id);
        sound::Playback instance;
        CheckFmodResult(DescriptionOf(audio, id).NewPlayback(&instance));
        CheckFmodResult(instance.Start());
        // Released straight after the start: the engine lets a released playback run on and frees
        // its slot once it ends, so one-shots need no later clean-up.
        CheckFmodResult(instance.Release());
    } else if (kind == SoundKindMusic) {
        // The track that was current before keeps playing.
        NoteStart(id);
        // Remembered so that StopCurrentMusic can reach the track without knowing its id. The
        // handle stays here after a stop.
        audio.currentMusic = MusicInstanceOf(audio, id);
        CheckFmodResult(audio.currentMusic.Start());
    } else {
        std::printf("Error trying to play sound\n");
        std::fflush(stdout);
    }
}

void StartChargeSound(int player)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // An index out of range returns before the start is noted, so it leaves no trace in the
    // record.
    if (!IsChargePlayer(player)) {
        return;
    }
    NoteStart(ChargeSoundId);
    const sound::Playback& charge = GetAudioState().chargeInstances[player];
    // Start rewinds the playback but keeps its pitch.
    charge.SetPitch(1.4f);
    CheckFmodResult(charge.Start());
}

void StopChargeSound(int player)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    if (!IsChargePlayer(player)) {
        return;
    }
    CheckFmodResult(GetAudioState().chargeInstances[player].Stop(sound::StopMode::FadeOut));
}

void PlayPulseWave(float pitch)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    NoteStart(PulseWaveSoundId);
    // There is a single pulse playback, so a new pulse restarts it from the beginning instead of
    // overlapping the last one.
    const sound::Playback& pulse = GetAudioState().pulseWave;
    pulse.SetPitch(pitch);
    CheckFmodResult(pulse.Start());
}

void SetMusicVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // Acts on track 1 only; the other tracks keep their volume.
    CheckFmodResult(MusicInstanceOf(GetAudioState(), 1).SetVolume(volume));
}

void StopCurrentMusic()
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // The result is dropped, so stopping before any music has played prints nothing.
    GetAudioState().currentMusic.Stop(sound::StopMode::FadeOut);
}

void StopMusic(int id)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    MusicInstanceOf(GetAudioState(), id).Stop(sound::StopMode::FadeOut);
}

void PlayWinJingle()
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    NoteStart(WinJingleSoundId);
    GetAudioState().winJingle.Start();
}

// Main thread only, without the lock: the studio guards its own tables.
void UpdateAudio()
{
    CheckFmodResult(GetAudioState().system.Update());
}

void SetBusPaused(const std::string& name, bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    const auto found = audio.buses.find(name);
    // A name never passed to GetBus is ignored without a message. One whose lookup failed does
    // have an entry and goes through CheckBusResult.
    if (found != audio.buses.end()) {
        CheckBusResult(audio, name, found->second.SetPaused(paused));
    }
}

void SetBusMuted(const std::string& name, bool muted)
{
    std::lock_guard<std::recursive_mutex> lock(AudioLock());
    AudioState& audio = GetAudioState();
    const auto found = audio.buses.find(name);
    if (found != audio.buses.end()) {
        // Shares the record of failures with SetBusPaused: a bus that has already failed to pause
        // prints nothing when muting fails.
        CheckBusResult(audio, name, found->second.SetMuted(muted));
    }
}
