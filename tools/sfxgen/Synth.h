// Building blocks of the sound synthesiser: a mono sample buffer, a fixed
// noise sequence, envelopes, filters and a few voices that effects and music
// are made of.
#pragma once

#include <cstdint>
#include <vector>

namespace sfx {

constexpr int SampleRate = 22050;
constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;

struct Sound {
    std::vector<float> samples;
    bool loops = false;  // mixing into a looping sound wraps around its end

    explicit Sound(float seconds);
    int Length() const { return static_cast<int>(samples.size()); }
    float Seconds() const { return static_cast<float>(samples.size()) / SampleRate; }
    // Adds a sample at an index; past the end it wraps for loops and is dropped otherwise.
    void Add(int index, float value);
};

// A repeatable noise sequence, so every build makes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float White();    // -1..1
    float Uniform();  // 0..1
private:
    std::uint32_t state_;
};

// Topology-preserving state-variable filter: low, band and high pass at once.
class Filter {
public:
    void Set(float cutoffHz, float q);
    void Process(float in);
    float low = 0.0f, band = 0.0f, high = 0.0f;

private:
    float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f, k_ = 1.0f, ic1_ = 0.0f, ic2_ = 0.0f;
};

// 0 at t=0, rising to 1 over attack, then exp decay with time constant decay.
float AttackDecay(float t, float attack, float decay);
// Linear rise, hold and linear release over a note of the given length.
float NoteEnvelope(float t, float length, float attack, float release);
// Exponential glide from a to b with time constant tau.
float Glide(float t, float a, float b, float tau);
float MidiToHz(float midi);

// Short fades at both ends against clicks; scales to the given peak.
void Finish(Sound& sound, float peak, float fadeSeconds = 0.003f);
void Normalize(Sound& sound, float peak);

// Voices add themselves into a sound at a start time (seconds).
struct ToneColour {
    float harmonics[12] = {1.0f};
    int count = 1;
    float detuneCents = 0.0f;  // a second copy this far sharp (accordion beating)
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float vibratoDelay = 0.1f;
    float breath = 0.0f;  // noise mixed in
};
void AddTone(Sound& out, float start, float length, float hz, float gain, const ToneColour& colour, float attack,
             float release, Noise& noise);
// A plucked string: harmonics that die away faster the higher they are.
void AddPluck(Sound& out, float start, float hz, float gain, float decay);
// A bell or metal bar: inharmonic partials with their own decays.
void AddBell(Sound& out, float start, float hz, float gain, const float* ratios, const float* decays, int count);
void AddKick(Sound& out, float start, float gain);
void AddShaker(Sound& out, float start, float gain, Noise& noise);
void AddClap(Sound& out, float start, float gain, Noise& noise);

}  // namespace sfx
