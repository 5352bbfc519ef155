// The four music loops: the title tune, the in-game tune and its fast
// variant, and the win-screen tune.
#include "Recipes.h"
#include "Score.h"

namespace sfx {
namespace {

// Title: a D minor jig on the squeezebox.
const Score Pirates = {
    "D4:2 F4:1 A4:2 D5:1  C5:2 A4:1 F4:2 A4:1  G4:2 Bb4:1 D5:2 Bb4:1  A4:3 A4:2 r:1 "
    "D5:2 E5:1 F5:2 E5:1  D5:2 C5:1 A4:2 F4:1  G4:2 A4:1 Bb4:1 A4:1 G4:1  A4:2 C#5:1 D5:3 "
    "F5:2 E5:1 D5:2 C5:1  Bb4:2 C5:1 D5:3  C5:2 D5:1 E5:2 C5:1  F5:3 A4:3 "
    "G4:2 Bb4:1 D5:2 G5:1  F5:2 E5:1 D5:2 A4:1  G4:1 A4:1 Bb4:1 A4:1 G4:1 E4:1  D4:3 A3:1 C#4:1 E4:1",
    "Dm:6 F:6 Gm:6 A:6 Dm:6 F:6 Gm:6 A:3 Dm:3 "
    "F:6 Bb:6 C:6 F:6 Gm:6 Dm:6 Gm:3 A:3 Dm:3 A:3",
    Groove::Jig, Lead::Squeezebox, 288.0f};

// In game: an E minor reel on the fiddle.
const char* const BuckaneerMelody = "B4:2 E4:1 E4:1 E4:2 G4:1 B4:1  A4:2 D4:1 D4:1 D4:2 F#4:1 A4:1 "
                                    "B4:2 E4:1 E4:1 G4:1 A4:1 B4:1 C5:1  D5:2 B4:1 A4:1 G4:2 E4:2 "
                                    "B4:2 E4:1 E4:1 E4:2 G4:1 B4:1  A4:2 D4:1 D4:1 D4:2 F#4:1 A4:1 "
                                    "G4:1 A4:1 B4:1 C5:1 D5:2 B4:2  A4:2 F#4:2 E4:4 "
                                    "E5:2 D5:1 B4:1 E5:2 D5:1 B4:1  D5:2 A4:1 F#4:1 D5:2 A4:1 F#4:1 "
                                    "G5:2 F#5:1 E5:1 D5:1 E5:1 F#5:1 D5:1  E5:4 B4:4 "
                                    "C5:2 E5:1 C5:1 D5:2 F#5:1 D5:1  B4:2 D5:1 B4:1 A4:2 G4:1 F#4:1 "
                                    "G4:1 A4:1 B4:1 G4:1 A4:1 B4:1 C5:1 D5:1  E5:4 B4:2 r:2";
const char* const BuckaneerChords = "Em:8 D:8 Em:4 C:4 D:4 Em:4 Em:8 D:8 C:4 G:4 D:4 Em:4 "
                                    "Em:8 D:8 C:4 D:4 Em:8 C:4 D:4 G:4 D:4 C:4 D:4 Em:8";
const Score Buckaneer = {BuckaneerMelody, BuckaneerChords, Groove::Reel, Lead::Fiddle, 288.0f};
// The same tune 1.3 times quicker, for the last seconds of a match.
const Score BuckaneerFast = {BuckaneerMelody, BuckaneerChords, Groove::Reel, Lead::Fiddle, 288.0f * 1.3f};

// Win screen: a cheerful G major jig on the whistle.
const Score Baha = {"G4:1 B4:1 D5:1 G5:2 D5:1  E5:1 D5:1 C5:1 B4:2 G4:1  A4:1 B4:1 C5:1 D5:2 B4:1  A4:3 D4:3 "
                    "G4:1 B4:1 D5:1 G5:2 B5:1  A5:1 G5:1 F#5:1 E5:2 C5:1  B4:1 D5:1 B4:1 A4:2 F#4:1  G4:3 G4:2 r:1 "
                    "D5:2 E5:1 F#5:2 D5:1  G5:2 F#5:1 E5:2 C5:1  B4:2 C5:1 D5:2 B4:1  A4:1 B4:1 A4:1 F#4:3 "
                    "G4:2 A4:1 B4:2 G4:1  C5:2 D5:1 E5:2 C5:1  D5:1 C5:1 B4:1 A4:1 B4:1 C5:1  B4:2 A4:1 G4:3",
                    "G:6 C:3 G:3 D:6 D:6 G:6 C:3 Am:3 D:6 G:6 "
                    "D:6 C:6 G:6 D:6 G:3 Em:3 C:6 D:6 D:3 G:3",
                    Groove::Jig, Lead::Whistle, 312.0f};

Sound MakePirates()
{
    return RenderLoop(Pirates, 100);
}
Sound MakeBuckaneer()
{
    return RenderLoop(Buckaneer, 101);
}
Sound MakeBuckaneerFast()
{
    return RenderLoop(BuckaneerFast, 101);
}
Sound MakeBaha()
{
    return RenderLoop(Baha, 105);
}

}  // namespace

const std::vector<Recipe>& MusicRecipes()
{
    static const std::vector<Recipe> recipes = {
        {"music_wumble_pirates.wav", MakePirates},
        {"music_wumble_buckaneer.wav", MakeBuckaneer},
        {"music_wumble_buckaneer_fast.wav", MakeBuckaneerFast},
        {"music_wumble_baha.wav", MakeBaha},
    };
    return recipes;
}

}  // namespace sfx
