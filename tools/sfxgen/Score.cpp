// The band that plays a score: a lead voice, a bass, plucked chords on the
// off-beats, and a kick, clap and shaker laid out by the groove.
#include "Score.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace sfx {
namespace {

// Turns a text tune into one mixed loop. RenderLoop parses the melody and chord lines into events
// whose start times are running sums of the lengths, stops the program if the two lines disagree
// in length, then plays the lead and walks the bars for the backing. Everything is added into one
// buffer that wraps at its end. Breath, claps and shaker draw from one noise sequence, so changing
// the order of these calls changes the sound.
struct Event {
    float start;  // in units
    float length;
    int midi;  // -1 for a rest
    bool minor = false;
};

int PitchClass(const std::string& token, size_t* used)
{
    static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int pc = letters[token[0] - 'A'];
    size_t at = 1;
    if (at < token.size() && token[at] == '#') {
        ++pc;
        ++at;
    } else if (at < token.size() && token[at] == 'b') {
        --pc;
        ++at;
    }
    *used = at;
    // Adding 12 first keeps the remainder from going negative: "Cb" gives -1 and becomes 11, while
    // "B#" gives 12 and becomes 0.
    return (pc + 12) % 12;
}

std::vector<Event> ParseLine(const char* text, bool chords)
{
    std::vector<Event> events;
    std::istringstream in(text);
    std::string token;
    float at = 0.0f;
    while (in >> token) {
        const size_t colon = token.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "sfxgen: bad score token %s\n", token.c_str());
            std::exit(1);
        }
        const std::string name = token.substr(0, colon);
        Event event{at, std::stof(token.substr(colon + 1)), -1};
        if (name != "r") {
            size_t used = 0;
            const int pc = PitchClass(name, &used);
            if (chords) {
                event.midi = pc;
                // What follows the letter and sign decides the chord: "Dm" leaves "m" and is
                // minor, "A" leaves nothing and is major.
                event.minor = name.substr(used) == "m";
            } else {
                // Octave 4 starts at 60, so "D4" is 2 + 12 * 5 = 62 and "A4" is 69, the 440 Hz
                // note of MidiToHz.
                event.midi = pc + 12 * (std::stoi(name.substr(used)) + 1);
            }
        }
        events.push_back(event);
        at += event.length;
    }
    return events;
}

float Total(const std::vector<Event>& events)
{
    return events.empty() ? 0.0f : events.back().start + events.back().length;
}

const Event& ChordAt(const std::vector<Event>& chords, float unit)
{
    // Events follow each other without gaps, so the first one ending after the unit holds it: with
    // "Dm:6 F:6", unit 6 is already F. Past the end the last chord keeps sounding; the list must
    // not be empty.
    for (const Event& chord : chords) {
        if (unit < chord.start + chord.length) {
            return chord;
        }
    }
    return chords.back();
}

// The chord's root moved into [low, low + 12).
int Place(int pitchClass, int low)
{
    int midi = pitchClass;
    while (midi < low) {
        midi += 12;
    }
    return midi;
}

ToneColour LeadColour(Lead lead)
{
    ToneColour colour;
    if (lead == Lead::Squeezebox) {
        const float reed[8] = {1.0f, 0.7f, 0.55f, 0.4f, 0.3f, 0.22f, 0.14f, 0.1f};
        colour.count = 8;
        for (int h = 0; h < 8; ++h)
            colour.harmonics[h] = reed[h];
        colour.detuneCents = 7.0f;
        colour.vibratoHz = 5.0f;
        colour.vibratoDepth = 0.003f;
    } else if (lead == Lead::Fiddle) {
        colour.count = 10;
        for (int h = 0; h < 10; ++h)
            colour.harmonics[h] = 1.0f / (h + 1) * (h == 2 ? 1.4f : 1.0f);
        colour.vibratoHz = 6.0f;
        colour.vibratoDepth = 0.006f;
        colour.vibratoDelay = 0.08f;
    } else {
        colour.count = 3;
        colour.harmonics[0] = 1.0f;
        colour.harmonics[1] = 0.12f;
        colour.harmonics[2] = 0.05f;
        colour.vibratoHz = 5.5f;
        colour.vibratoDepth = 0.004f;
        colour.breath = 0.08f;
    }
    return colour;
}

}  // namespace

Sound RenderLoop(const Score& score, std::uint32_t seed)
{
    const std::vector<Event> melody = ParseLine(score.melody, false);
    const std::vector<Event> chords = ParseLine(score.chords, true);
    const float units = Total(melody);
    if (units <= 0.0f || std::fabs(Total(chords) - units) > 0.01f) {
        std::fprintf(stderr, "sfxgen: melody and chords differ in length (%g, %g)\n", units, Total(chords));
        std::exit(1);
    }
    // At 288 units per minute a unit lasts 0.208 s, so 96 units make a 20 s loop.
    const float unit = 60.0f / score.unitsPerMinute;
    Sound out(units * unit);
    // Set before any voice is added, or Add would drop the tails that run past the end.
    out.loops = true;
    Noise noise(seed);

    const ToneColour colour = LeadColour(score.lead);
    const int octaveUp = score.lead == Lead::Whistle ? 12 : 0;
    for (const Event& note : melody) {
        if (note.midi >= 0) {
            AddTone(out, note.start * unit, note.length * unit * 0.9f, MidiToHz(note.midi + octaveUp), 0.32f, colour,
                    0.012f, 0.06f, noise);
        }
    }

    const int barUnits = score.groove == Groove::Jig ? 6 : 8;
    const int half = barUnits / 2;
    for (int bar = 0; bar * barUnits < units; ++bar) {
        const float barStart = static_cast<float>(bar * barUnits);
        for (int u = 0; u < barUnits; ++u) {
            const float at = barStart + u;
            const float time = at * unit;
            const Event& chord = ChordAt(chords, at);
            if (u % half == 0) {
                // Bass: the root on the bar, the fifth (or a new chord's root) half way.
                const bool newChord = u == 0 || ChordAt(chords, at - 1).midi != chord.midi;
                const int bass = Place(chord.midi, 38) + (newChord ? 0 : 7);
                AddPluck(out, time, MidiToHz(bass), 0.5f, 0.28f);
                AddKick(out, time, u == 0 ? 0.55f : 0.4f);
            }
            // A jig plucks on 1, 2, 4 and 5 of its six units, a reel on 2 and 6 of its eight,
            // counting from 0.
            const bool offBeat = score.groove == Groove::Jig ? (u % half != 0) : (u % half == 2);
            if (offBeat) {
                const int third = chord.minor ? 3 : 4;
                const int root = Place(chord.midi, 55);
                const int voicing[3] = {root, root + third, root + 7};
                for (int n = 0; n < 3; ++n) {
                    AddPluck(out, time + 0.008f * n, MidiToHz(voicing[n]), 0.13f, 0.12f);
                }
                if (score.groove == Groove::Reel) {
                    AddClap(out, time, 0.22f, noise);
                }
            }
            const float accent = u % half == 0 ? 1.0f : (u % half == half - 1 ? 0.7f : 0.45f);
            AddShaker(out, time, 0.16f * accent, noise);
        }
    }
    // Normalize and not Finish, whose fades would leave a dip at the loop's seam.
    Normalize(out, 0.85f);
    return out;
}

}  // namespace sfx
