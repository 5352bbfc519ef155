// Recipes of the sound effects. Most are short, since contacts can trigger
// them on every physics sub-step.
#include "Recipes.h"

#include <cmath>

namespace sfx {
namespace {

// Squishy bonk: a rubbery tone dropping in pitch with a wet squelch on top.
Sound SquidCollision()
{
    Sound s(0.18f);
    Noise noise(8);
    Filter squelch;
    float phase = 0.0f;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The vibrato starts at 12 percent of the pitch and dies away by a factor of e every 0.06
        // s, so at t = 0.06 it is down to about 4.4 percent.
        const float wobble = 1.0f + 0.12f * std::sin(TwoPi * 38.0f * t) * std::exp(-t / 0.06f);
        // The phase is summed step by step because the pitch changes on each sample. Computing
        // sin(TwoPi * hz * t) from a moving hz would bend the pitch further than intended, since
        // the change in hz would be multiplied by the whole elapsed time.
        phase += TwoPi * Glide(t, 430.0f, 135.0f, 0.035f) * wobble / SampleRate;
        // The tanh flattens the tops of the sine, which adds odd harmonics and gives the rubbery
        // edge. It also bounds the tone at tanh(2.2), about 0.98, before the envelope is applied.
        const float body = std::tanh(2.2f * std::sin(phase)) * AttackDecay(t, 0.002f, 0.05f);
        // The filter is retuned before each sample it processes, so the squelch slides down
        // together with the tone.
        squelch.Set(Glide(t, 1600.0f, 350.0f, 0.03f), 4.0f);
        squelch.Process(noise.White());
        s.samples[i] = body + 0.3f * squelch.band * AttackDecay(t, 0.004f, 0.03f);
    }
    Finish(s, 0.9f);
    return s;
}

// Dizzy: little birds tweeting round and round over a woozy low wobble.
Sound SquidDizzy()
{
    Sound s(0.6f);
    float tweet = 0.0f, wooze = 0.0f;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        tweet += TwoPi * (1900.0f + 450.0f * std::sin(TwoPi * 9.0f * t)) / SampleRate;
        wooze += TwoPi * (Glide(t, 420.0f, 280.0f, 0.25f) * (1.0f + 0.05f * std::sin(TwoPi * 5.0f * t))) / SampleRate;
        // Raising the 0 to 1 sine to the third power narrows each peak, leaving gaps between the
        // chirps: the midpoint of 0.5 drops to 0.125. The gate runs at 6 Hz and the pitch sweep at
        // 9 Hz, so each chirp covers one and a half sweeps and neighbouring chirps differ.
        const float chirps = std::pow(0.5f + 0.5f * std::sin(TwoPi * 6.0f * t), 3.0f);
        s.samples[i] =
            (0.45f * std::sin(tweet) * chirps + 0.5f * std::sin(wooze)) * NoteEnvelope(t, 0.45f, 0.02f, 0.15f);
    }
    Finish(s, 0.75f);
    return s;
}

// Menu scroll: a soft tick.
Sound MenuScroll()
{
    Sound s(0.05f);
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The pitch is constant here, so the sine can be taken straight from t without a running
        // phase.
        s.samples[i] = std::sin(TwoPi * 1250.0f * t) * AttackDecay(t, 0.001f, 0.01f);
    }
    Finish(s, 0.6f);
    return s;
}

// Menu select: two rising blips.
Sound MenuSelect()
{
    Sound s(0.17f);
    ToneColour square;
    square.count = 5;
    // Odd harmonics at about 1, 1/3 and 1/5 are the start of a square wave's series. The even
    // slots stay at zero.
    const float odd[5] = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f};
    for (int h = 0; h < 5; ++h) {
        square.harmonics[h] = odd[h];
    }
    Noise noise(12);
    AddTone(s, 0.0f, 0.05f, 660.0f, 0.8f, square, 0.003f, 0.02f, noise);
    // The second blip is 1.5 times the first in pitch, a fifth higher.
    AddTone(s, 0.065f, 0.07f, 990.0f, 0.8f, square, 0.003f, 0.03f, noise);
    Finish(s, 0.7f);
    return s;
}

// Charge: a tone that rises for 0.8 s and then holds, trembling; the held part
// loops (0.8 s onwards: 630 Hz and a 9 Hz tremble, both whole periods).
Sound SquidCharge()
{
    const float rise = 0.8f;
    // The held part lasts 8/9 s, which is 560 periods of 630 Hz and 8 periods of the 9 Hz tremble.
    // Changing the top pitch, the tremble rate or this length means finding whole counts for both
    // again, or the loop will click.
    Sound s(rise + 0.8888889f);
    float phase = 0.0f;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float progress = std::min(1.0f, t / rise);
        // The exponential makes the rise even to the ear: 210 Hz at the start, about 364 Hz at 0.4
        // s and 630 Hz from 0.8 s on, where progress is held at 1.
        const float hz = 210.0f * std::pow(3.0f, progress);
        phase += TwoPi * hz / SampleRate;
        // Keeping the phase small preserves float precision over the long tone. One subtraction is
        // enough because a step is far below TwoPi, and the harmonics below stay continuous
        // because they use whole multiples of the phase.
        if (phase > TwoPi) {
            phase -= TwoPi;
        }
        // The tremble deepens with progress: none at t = 0, then a gain swinging between 0.7 and 1
        // once the tone holds.
        const float tremble = 1.0f - 0.3f * progress * (0.5f + 0.5f * std::sin(TwoPi * 9.0f * t));
        const float tone = std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.18f * std::sin(3.0f * phase);
        // The last factor is a 10 ms ramp that avoids a click at the start. After 0.8 s both level
        // factors are constant, which the loop depends on.
        s.samples[i] = tone * tremble * (0.55f + 0.45f * progress) * std::min(1.0f, t / 0.01f);
    }
    // The end has to run on into the loop start at the same level, so the tail must not be faded
    // out.
    Normalize(s, 0.7f);
    return s;
}

// Release: a whoosh of air, rising then falling.
Sound SquidRelease()
{
    Sound s(0.28f);
    Noise noise(14);
    Filter band;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // Half a sine period goes 0, 1, 0 with its peak at 0.13 s. The clamp holds it at the end
        // of that arc for the last 0.02 s; without it the sine would turn negative and pull the
        // filter below 450 Hz.
        const float sweep = std::sin(Pi * std::min(1.0f, t / 0.26f));
        band.Set(450.0f + 2300.0f * sweep, 2.2f);
        band.Process(noise.White());
        // Squaring the sweep makes the loudness swell later and fade sooner than the filter moves:
        // at 0.065 s the sweep is about 0.71 but the gain is 0.5.
        s.samples[i] = band.band * sweep * sweep;
    }
    Finish(s, 0.85f);
    return s;
}

// Pulse wave: a deep sonar pulse with one echo.
Sound SquidPulseWave()
{
    Sound s(0.9f);
    for (int echo = 0; echo < 2; ++echo) {
        const float start = echo * 0.28f;
        const float gain = echo == 0 ? 1.0f : 0.35f;
        float phase = 0.0f;
        for (int i = static_cast<int>(start * SampleRate); i < s.Length(); ++i) {
            // Time is counted from the start of this pulse, and the phase restarts too, so the
            // echo repeats the whole pitch drop instead of joining it midway.
            const float t = static_cast<float>(i) / SampleRate - start;
            phase += TwoPi * Glide(t, 120.0f, 92.0f, 0.08f) / SampleRate;
            // Three times the running phase keeps the ping locked to the third harmonic as the
            // pulse glides down.
            const float ping = std::sin(3.0f * phase) * AttackDecay(t, 0.003f, 0.06f);
            // The samples are added, not assigned, because the echo begins at 0.28 s while the
            // first pulse is still ringing.
            s.samples[i] += gain * (std::sin(phase) * AttackDecay(t, 0.01f, 0.2f) + 0.3f * ping);
        }
    }
    Finish(s, 0.9f, 0.02f);
    return s;
}

// One bubble: a short sine chirping upwards.
void AddBloop(Sound& s, float start, float hz, float length, float gain)
{
    float phase = 0.0f;
    const int first = static_cast<int>(start * SampleRate);
    for (int i = 0; i < static_cast<int>(length * SampleRate); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The pitch climbs linearly to 2.6 times hz at the end of the bubble, so 170 Hz ends near
        // 442 Hz.
        phase += TwoPi * hz * (1.0f + 1.6f * t / length) / SampleRate;
        // Mixing through Add lets bubbles overlap. The decay scales with the length, so short and
        // long bubbles keep the same shape.
        s.Add(first + i, gain * std::sin(phase) * AttackDecay(t, 0.003f, length * 0.35f));
    }
}

// Whale bubble barrage: a burst of bubbles.
Sound WhaleBubbleBarrage()
{
    Sound s(0.7f);
    Noise noise(18);
    for (int b = 0; b < 26; ++b) {
        // Multiplying two uniform draws crowds the starts towards the beginning, with a mean near
        // 0.16 s, so the burst is dense first and then thins out. The latest start, 0.61 s, plus
        // the longest bubble, 0.07 s, still ends within the 0.7 s sound.
        const float start = 0.6f * noise.Uniform() * noise.Uniform() + 0.01f;
        AddBloop(s, start, 260.0f + 700.0f * noise.Uniform(), 0.03f + 0.04f * noise.Uniform(),
                 0.5f + 0.5f * noise.Uniform());
    }
    Finish(s, 0.85f);
    return s;
}

// Beach ball hit: a hollow rubbery boing.
Sound BeachBallHit()
{
    Sound s(0.2f);
    float phase = 0.0f;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The pitch starts at 312.5 Hz and settles to 250 Hz, while a 22 Hz wobble fades out over
        // it.
        const float hz =
            250.0f * (1.0f + 0.18f * std::exp(-t / 0.03f) * std::sin(TwoPi * 22.0f * t)) * Glide(t, 1.25f, 1.0f, 0.02f);
        phase += TwoPi * hz / SampleRate;
        s.samples[i] = (std::sin(phase) + 0.25f * std::sin(2.0f * phase)) * AttackDecay(t, 0.001f, 0.05f);
    }
    Finish(s, 0.85f);
    return s;
}

// Whale laugh: three low "ho"s, each a little lower.
Sound WhaleLaugh()
{
    Sound s(1.0f);
    const float pitches[3] = {98.0f, 90.0f, 82.0f};
    for (int syllable = 0; syllable < 3; ++syllable) {
        const float start = syllable * 0.3f;
        // The filters and the phase are created anew for each syllable, so no ringing carries over
        // from the one before.
        Filter formant1, formant2, soften;
        formant1.Set(430.0f, 5.0f);
        formant2.Set(780.0f, 6.0f);
        soften.Set(1300.0f, 0.7f);
        float phase = 0.0f;
        for (int i = 0; i < static_cast<int>(0.3f * SampleRate); ++i) {
            const float t = static_cast<float>(i) / SampleRate;
            const float hz =
                pitches[syllable] * Glide(t, 1.1f, 0.92f, 0.12f) * (1.0f + 0.03f * std::sin(TwoPi * 7.0f * t));
            // This phase counts cycles from 0 to 1, not radians, so that it maps directly to the
            // sawtooth below.
            phase += hz / SampleRate;
            phase -= std::floor(phase);
            const float glottal = 2.0f * phase - 1.0f;
            formant1.Process(glottal);
            formant2.Process(glottal);
            // The sawtooth is heard only through the two formants, which give the vowel. The plain
            // sine puts back the low fundamental that they weaken.
            soften.Process(formant1.band + 0.6f * formant2.band + 0.3f * std::sin(TwoPi * phase));
            s.Add(static_cast<int>(start * SampleRate) + i, soften.low * NoteEnvelope(t, 0.2f, 0.025f, 0.08f));
        }
    }
    Finish(s, 0.9f);
    return s;
}

// Ratios and decays are parallel tables, and the count passed to AddBell must not exceed their
// length. Higher partials get shorter decays, so the strike is bright and the ring mellow.
const float BellRatios[4] = {1.0f, 2.01f, 3.0f, 4.2f};
const float BellDecays[4] = {0.18f, 0.1f, 0.06f, 0.04f};

// Objective change: a bright two-note call.
Sound ObjectiveChange()
{
    Sound s(0.45f);
    AddBell(s, 0.0f, 784.0f, 0.8f, BellRatios, BellDecays, 4);
    AddBell(s, 0.12f, 1047.0f, 1.0f, BellRatios, BellDecays, 4);
    Finish(s, 0.8f);
    return s;
}

// Point bubble: a tiny pop.
Sound PointBubble()
{
    Sound s(0.07f);
    float phase = 0.0f;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The pitch climbs from 500 to 1600 Hz in 40 ms and then stays there.
        phase += TwoPi * (500.0f + 1100.0f * std::min(1.0f, t / 0.04f)) / SampleRate;
        s.samples[i] = std::sin(phase) * AttackDecay(t, 0.001f, 0.015f);
    }
    Finish(s, 0.7f);
    return s;
}

// Crown: a sparkling bell arpeggio.
Sound Crown()
{
    Sound s(0.42f);
    const float sparkleRatios[3] = {1.0f, 2.76f, 5.4f};
    const float sparkleDecays[3] = {0.12f, 0.06f, 0.03f};
    const float notes[4] = {1047.0f, 1319.0f, 1568.0f, 2093.0f};
    for (int n = 0; n < 4; ++n) {
        // Notes start 50 ms apart and ring over each other, with the gain growing from 0.7 to 1
        // towards the top note.
        AddBell(s, n * 0.05f, notes[n], 0.7f + 0.1f * n, sparkleRatios, sparkleDecays, 3);
    }
    Finish(s, 0.8f);
    return s;
}

// Win: a two-second jingle, an upward run to a held major chord with a drum hit.
Sound Win()
{
    Sound s(2.0f);
    Noise noise(26);
    ToneColour lead;
    const float reed[6] = {1.0f, 0.55f, 0.45f, 0.3f, 0.2f, 0.12f};
    lead.count = 6;
    for (int h = 0; h < 6; ++h) {
        lead.harmonics[h] = reed[h];
    }
    lead.detuneCents = 6.0f;
    lead.vibratoHz = 5.5f;
    lead.vibratoDepth = 0.006f;
    // These are MIDI note numbers, paired by index with the start times in seconds below.
    const float run[6] = {67, 72, 76, 79, 76, 79};
    const float at[6] = {0.0f, 0.13f, 0.26f, 0.39f, 0.55f, 0.68f};
    for (int n = 0; n < 6; ++n) {
        AddTone(s, at[n], 0.1f, MidiToHz(run[n]), 0.5f, lead, 0.01f, 0.04f, noise);
    }
    // The held top note, chord, bell, kick and shaker share the start 0.85 s. Move them together
    // to keep the final hit tight.
    AddTone(s, 0.85f, 0.85f, MidiToHz(84), 0.5f, lead, 0.01f, 0.25f, noise);
    const float chord[4] = {48, 60, 64, 67};
    for (float note : chord) {
        AddPluck(s, 0.85f, MidiToHz(note), 0.35f, 0.35f);
    }
    AddBell(s, 0.85f, MidiToHz(96), 0.25f, BellRatios, BellDecays, 4);
    AddKick(s, 0.85f, 0.7f);
    AddShaker(s, 0.85f, 0.3f, noise);
    Finish(s, 0.9f, 0.03f);
    return s;
}

// Golden fish: a quick glittering shimmer going up.
Sound GoldenFish()
{
    Sound s(0.28f);
    const float glintRatios[2] = {1.0f, 2.0f};
    const float glintDecays[2] = {0.05f, 0.025f};
    Noise noise(27);
    for (int n = 0; n < 9; ++n) {
        // Each step is 9 percent higher, so the ninth note is almost an octave above the first.
        // The random factor shifts each one by up to 2 percent, which keeps the run from sounding
        // mechanical.
        const float hz = 1800.0f * std::pow(1.09f, static_cast<float>(n)) * (0.98f + 0.04f * noise.Uniform());
        AddBell(s, n * 0.022f, hz, 0.5f + 0.05f * n, glintRatios, glintDecays, 2);
    }
    Finish(s, 0.75f);
    return s;
}

// Chain hit: a metal clank and a smaller rattle after it.
Sound ChainHit()
{
    Sound s(0.25f);
    const float metalRatios[5] = {1.0f, 2.27f, 3.31f, 4.72f, 6.33f};
    const float metalDecays[5] = {0.06f, 0.045f, 0.035f, 0.025f, 0.018f};
    AddBell(s, 0.0f, 520.0f, 1.0f, metalRatios, metalDecays, 5);
    AddBell(s, 0.06f, 610.0f, 0.45f, metalRatios, metalDecays, 5);
    Noise noise(28);
    Filter click;
    click.Set(3500.0f, 0.7f);
    for (int i = 0; i < static_cast<int>(0.01f * SampleRate); ++i) {
        click.Process(noise.White());
        // The noise burst fades linearly to zero over 10 ms and is added on top of the bells
        // already in the buffer, so it has to come after or alongside them, never as an
        // assignment.
        s.samples[i] += 0.8f * click.high * (1.0f - i / (0.01f * SampleRate));
    }
    Finish(s, 0.85f);
    return s;
}

// Barnacle hit: a hollow shell knock with a short crunch.
Sound BarnacleHit()
{
    Sound s(0.18f);
    const float shellRatios[4] = {1.0f, 1.58f, 2.41f, 3.3f};
    const float shellDecays[4] = {0.05f, 0.035f, 0.025f, 0.015f};
    AddBell(s, 0.0f, 340.0f, 1.0f, shellRatios, shellDecays, 4);
    Noise noise(16);
    Filter crunch;
    crunch.Set(1800.0f, 0.8f);
    for (int i = 0; i < static_cast<int>(0.03f * SampleRate); ++i) {
        crunch.Process(noise.White());
        // The crunch is mixed over the knock in the same way, fading out within 30 ms. The direct
        // index requires this burst to stay shorter than the sound.
        s.samples[i] += 0.6f * crunch.band * (1.0f - i / (0.03f * SampleRate));
    }
    Finish(s, 0.8f);
    return s;
}

// Large fish: a big low bloop.
Sound FishLarge()
{
    Sound s(0.25f);
    AddBloop(s, 0.0f, 170.0f, 0.22f, 1.0f);
    Finish(s, 0.85f);
    return s;
}

// Small fish: a quick high bloop.
Sound FishSmall()
{
    Sound s(0.12f);
    AddBloop(s, 0.0f, 520.0f, 0.1f, 1.0f);
    Finish(s, 0.75f);
    return s;
}

// Puffer exhale: a breathy rush of air that thins out.
Sound PufferExhale()
{
    Sound s(0.3f);
    Noise noise(34);
    Filter air;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The falling cutoff takes away the high frequencies first, so the breath dulls as it runs
        // out.
        air.Set(Glide(t, 1400.0f, 380.0f, 0.12f), 0.9f);
        air.Process(noise.White());
        s.samples[i] = air.low * NoteEnvelope(t, 0.12f, 0.04f, 0.16f);
    }
    Finish(s, 0.8f);
    return s;
}

// Puffer puff: a soft burst of air with a thump under it.
Sound Puff(float airHz, float thumpHz, std::uint32_t seed)
{
    Sound s(0.15f);
    Noise noise(seed);
    Filter air;
    air.Set(airHz, 1.0f);
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        air.Process(noise.White());
        s.samples[i] = 1.4f * air.band * AttackDecay(t, 0.006f, 0.035f) +
                       0.6f * std::sin(TwoPi * thumpHz * t) * AttackDecay(t, 0.002f, 0.03f);
    }
    Finish(s, 0.8f);
    return s;
}

// The recipe table takes functions without arguments, so each puff variant needs its own wrapper.
// The two differ in air pitch, thump pitch and seed.
Sound PufferPuff01()
{
    return Puff(600.0f, 110.0f, 35);
}
Sound PufferPuff02()
{
    return Puff(850.0f, 140.0f, 36);
}

// Sand hit: a gritty crackle over a dull thud.
Sound SandHit()
{
    Sound s(0.2f);
    Noise noise(38);
    Filter grit, dust;
    grit.Set(2500.0f, 0.7f);
    dust.Set(700.0f, 0.8f);
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // This is the chance per sample of a grain: 0.5 at the start and about 0.18 after 50 ms.
        const float density = 0.5f * std::exp(-t / 0.05f);
        const float grain = noise.Uniform() < density ? noise.White() : 0.0f;
        grit.Process(grain);
        dust.Process(noise.White());
        // The grit has no envelope of its own; it dies away because the grains become rarer. The
        // dust and the thud are faded explicitly.
        s.samples[i] = 1.5f * grit.high + 0.5f * dust.low * AttackDecay(t, 0.003f, 0.04f) +
                       0.7f * std::sin(TwoPi * 85.0f * t) * AttackDecay(t, 0.002f, 0.04f);
    }
    Finish(s, 0.85f);
    return s;
}

// Ring pickup: a bright rising ding-ding.
Sound RingPickup()
{
    Sound s(0.25f);
    AddBell(s, 0.0f, 1319.0f, 0.8f, BellRatios, BellDecays, 4);
    AddBell(s, 0.07f, 1976.0f, 1.0f, BellRatios, BellDecays, 4);
    Finish(s, 0.8f);
    return s;
}

// Ring lose: a sagging "wah-wah" going down.
Sound RingLose()
{
    Sound s(0.32f);
    Filter mouth;
    float phase = 0.0f;
    for (int i = 0; i < s.Length(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // The step selects the syllable and also shifts its clock: at t = 0.2 it is 1, so the
        // second syllable is 0.06 s old. The phase runs on across the change, so the waveform does
        // not jump.
        const float step = t < 0.14f ? 0.0f : 1.0f;
        const float hz = (step == 0.0f ? 520.0f : 390.0f) * Glide(t - 0.14f * step, 1.0f, 0.85f, 0.08f);
        phase += hz / SampleRate;
        phase -= std::floor(phase);
        const float syllable = t - 0.14f * step;
        // The cutoff opens from 300 to 1800 Hz and closes again, which shapes the "wah". The clamp
        // matters for the second syllable, which lasts 0.18 s, longer than the 0.16 s arc.
        mouth.Set(300.0f + 1500.0f * std::sin(Pi * std::min(1.0f, syllable / 0.16f)), 2.0f);
        mouth.Process(2.0f * phase - 1.0f);
        s.samples[i] = mouth.low * NoteEnvelope(syllable, 0.12f, 0.01f, 0.05f);
    }
    Finish(s, 0.8f);
    return s;
}

}  // namespace

// The recipes above have internal linkage, so this table is how other code reaches them; a new
// effect needs a row here. The list is built once, on the first call, and the returned reference
// stays valid until static objects are destroyed at exit.
const std::vector<Recipe>& EffectRecipes()
{
    static const std::vector<Recipe> recipes = {
        {"sfx_ring_pickup.wav", RingPickup},
        {"sfx_ring_lose.wav", RingLose},
        {"sfx_squid_collision.wav", SquidCollision},
        {"sfx_squid_dizzy.wav", SquidDizzy},
        {"sfx_menu_scroll.wav", MenuScroll},
        {"sfx_menu_select.wav", MenuSelect},
        {"sfx_squid_charge.wav", SquidCharge},
        {"sfx_squid_release.wav", SquidRelease},
        {"sfx_squid_pulse_wave.wav", SquidPulseWave},
        {"sfx_whale_bubble_barrage.wav", WhaleBubbleBarrage},
        {"sfx_beachball_hit.wav", BeachBallHit},
        {"sfx_whale_laugh.wav", WhaleLaugh},
        {"sfx_objective_change.wav", ObjectiveChange},
        {"sfx_point_bubble.wav", PointBubble},
        {"sfx_crown.wav", Crown},
        {"sfx_win.wav", Win},
        {"sfx_golden_fish.wav", GoldenFish},
        {"sfx_chain_hit.wav", ChainHit},
        {"sfx_barnacle_hit.wav", BarnacleHit},
        {"sfx_fish_large.wav", FishLarge},
        {"sfx_fish_small.wav", FishSmall},
        {"sfx_puffer_exhale.wav", PufferExhale},
        {"sfx_puffer_puff_01.wav", PufferPuff01},
        {"sfx_puffer_puff_02.wav", PufferPuff02},
        {"sfx_sand_hit.wav", SandHit},
    };
    return recipes;
}

}  // namespace sfx
