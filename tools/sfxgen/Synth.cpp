// Synthesiser building blocks: envelopes, filters and voices.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// Mixes voices sample by sample into a shared buffer. Each voice turns its start time into an
// index, computes its waveform and envelope from its own time zero, and hands the products to
// Sound::Add, which wraps or drops what lies past the end. Voices sum without a limit, so
// Normalize or Finish belongs after the last one. Noise is passed in by the caller and advances
// with each draw. A buffer starts with at least one sample, even for zero seconds, which keeps the
// wrap from dividing by zero.
Sound::Sound(float seconds) : samples(static_cast<size_t>(std::max(1.0f, std::round(seconds * SampleRate))), 0.0f)
{}

void Sound::Add(int index, float value)
{
    const int length = Length();
    if (index < 0) {
        return;
    }
    if (index >= length) {
        if (!loops) {
            return;
        }
        // The remainder lets a tail run round a short loop more than once: with 100 samples, index
        // 205 lands on 5.
        index %= length;
    }
    samples[static_cast<size_t>(index)] += value;
}

float Noise::Uniform()
{
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result can reach 0 but never 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Noise::White()
{
    return Uniform() * 2.0f - 1.0f;
}

void Filter::Set(float cutoffHz, float q)
{
    // The cutoff stays below half the sample rate, where the tangent would blow up: 0.45 * 22050
    // is 9922.5 Hz. The filter's memory is left alone, so the cutoff can change in mid-sound.
    const float g = std::tan(Pi * std::clamp(cutoffHz, 10.0f, SampleRate * 0.45f) / SampleRate);
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void Filter::Process(float in)
{
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The memory moves on only after v1 and v2 are worked out, as both need the old values.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low = v2;
    band = v1;
    high = in - k_ * v1 - v2;
}

float AttackDecay(float t, float attack, float decay)
{
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

float NoteEnvelope(float t, float length, float attack, float release)
{
    if (t < 0.0f || t > length + release) {
        return 0.0f;
    }
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    // A release of 0 never reaches the division, because a t past the length has already returned.
    const float fall = t <= length ? 1.0f : 1.0f - (t - length) / release;
    return rise * fall;
}

float Glide(float t, float a, float b, float tau)
{
    return b + (a - b) * std::exp(-t / tau);
}

float MidiToHz(float midi)
{
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void Normalize(Sound& sound, float peak)
{
    float top = 0.0f;
    for (float s : sound.samples) {
        top = std::max(top, std::fabs(s));
    }
    // A silent sound stays silent instead of being divided by zero.
    if (top > 0.0f) {
        for (float& s : sound.samples) {
            s *= peak / top;
        }
    }
}

void Finish(Sound& sound, float peak, float fadeSeconds)
{
    // At most half the sound, so the two ramps never overlap; the default 0.003 s is 66 samples.
    const int fade = std::min(sound.Length() / 2, static_cast<int>(fadeSeconds * SampleRate));
    for (int i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / fade;
        sound.samples[static_cast<size_t>(i)] *= g;
        sound.samples[static_cast<size_t>(sound.Length() - 1 - i)] *= g;
    }
    Normalize(sound, peak);
}

void AddTone(Sound& out, float start, float length, float hz, float gain, const ToneColour& colour, float attack,
             float release, Noise& noise)
{
    const int first = static_cast<int>(std::lround(start * SampleRate));
    const int count = static_cast<int>((length + release) * SampleRate);
    const int copies = colour.detuneCents != 0.0f ? 2 : 1;
    float phase[2] = {0.0f, 0.0f};
    Filter breathFilter;
    breathFilter.Set(hz * 2.0f, 1.5f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float envelope = NoteEnvelope(t, length, attack, release);
        const float vibratoRamp = std::clamp((t - colour.vibratoDelay) / 0.15f, 0.0f, 1.0f);
        const float vibrato = 1.0f + colour.vibratoDepth * vibratoRamp * std::sin(TwoPi * colour.vibratoHz * t);
        float value = 0.0f;
        for (int c = 0; c < copies; ++c) {
            // 7 cents is a factor of 1.00405: beside 440 Hz the copy runs at 441.8 Hz and the pair
            // beats about 1.8 times a second.
            const float f = hz * vibrato * (c == 0 ? 1.0f : std::pow(2.0f, colour.detuneCents / 1200.0f));
            // Phase is summed step by step because the vibrato keeps changing the frequency.
            // Taking off a whole turn doesn't disturb the harmonics, which are whole multiples,
            // and keeps the float precise.
            phase[c] += TwoPi * f / SampleRate;
            if (phase[c] > TwoPi) {
                phase[c] -= TwoPi;
            }
            for (int h = 0; h < colour.count; ++h) {
                // Harmonics above half the sample rate would fold back as false lower tones.
                if (f * (h + 1) < SampleRate * 0.45f) {
                    value += colour.harmonics[h] * std::sin(phase[c] * (h + 1));
                }
            }
        }
        value /= static_cast<float>(copies);
        if (colour.breath > 0.0f) {
            breathFilter.Process(noise.White());
            value += colour.breath * breathFilter.band * 4.0f;
        }
        out.Add(first + i, gain * envelope * value);
    }
}

void AddPluck(Sound& out, float start, float hz, float gain, float decay)
{
    const int first = static_cast<int>(std::lround(start * SampleRate));
    // After six decay times the fundamental is down to about 0.25 %, so little is cut off.
    const int count = static_cast<int>(decay * 6.0f * SampleRate);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        float value = 0.0f;
        for (int h = 1; h <= 8; ++h) {
            if (hz * h > SampleRate * 0.45f) {
                break;
            }
            // The eighth harmonic fades 5.2 times as fast as the first.
            const float partialDecay = decay / (1.0f + 0.6f * (h - 1));
            value += std::sin(TwoPi * hz * h * t) * std::exp(-t / partialDecay) / h;
        }
        out.Add(first + i, gain * value * std::min(1.0f, t / 0.002f));
    }
}

void AddBell(Sound& out, float start, float hz, float gain, const float* ratios, const float* decays, int count)
{
    const int first = static_cast<int>(std::lround(start * SampleRate));
    float longest = 0.0f;
    for (int p = 0; p < count; ++p) {
        longest = std::max(longest, decays[p]);
    }
    const int length = static_cast<int>(longest * 6.0f * SampleRate);
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        float value = 0.0f;
        for (int p = 0; p < count; ++p) {
            // Skips a partial instead of stopping, since the ratios need not rise in order.
            if (hz * ratios[p] < SampleRate * 0.45f) {
                value += std::sin(TwoPi * hz * ratios[p] * t) * std::exp(-t / decays[p]) / (1.0f + p);
            }
        }
        out.Add(first + i, gain * value * std::min(1.0f, t / 0.001f));
    }
}

void AddKick(Sound& out, float start, float gain)
{
    const int first = static_cast<int>(std::lround(start * SampleRate));
    const int count = static_cast<int>(0.6f * SampleRate);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // Starts at 130 Hz and falls towards 48; after 0.03 s it is near 78.
        phase += TwoPi * Glide(t, 130.0f, 48.0f, 0.03f) / SampleRate;
        const float tail = 1.0f - static_cast<float>(i) / count;  // no step where it ends
        out.Add(first + i, gain * std::sin(phase) * AttackDecay(t, 0.002f, 0.11f) * tail);
    }
}

void AddShaker(Sound& out, float start, float gain, Noise& noise)
{
    const int first = static_cast<int>(std::lround(start * SampleRate));
    const int count = static_cast<int>(0.07f * SampleRate);
    Filter filter;
    filter.Set(6500.0f, 0.8f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        filter.Process(noise.White());
        out.Add(first + i, gain * filter.high * AttackDecay(t, 0.004f, 0.014f));
    }
}

void AddClap(Sound& out, float start, float gain, Noise& noise)
{
    const int first = static_cast<int>(std::lround(start * SampleRate));
    const int count = static_cast<int>(0.3f * SampleRate);
    Filter filter;
    filter.Set(1700.0f, 0.9f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        filter.Process(noise.White());
        const float body = std::sin(TwoPi * 190.0f * t) * AttackDecay(t, 0.001f, 0.025f);
        const float tail = 1.0f - static_cast<float>(i) / count;
        // The ramp takes the noise and the 190 Hz body down together, so the clap ends without a
        // step.
        out.Add(first + i, gain * tail * (filter.band * 1.6f * AttackDecay(t, 0.002f, 0.055f) + 0.5f * body));
    }
}

}  // namespace sfx
