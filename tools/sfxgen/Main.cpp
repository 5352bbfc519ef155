// sfxgen: synthesises the game's sound effects and music loops as WAV files.
// Usage: sfxgen <output folder>
#include "Recipes.h"
#include "WavFile.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen <output folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    int failures = 0;
    for (const auto* list : {&sfx::EffectRecipes(), &sfx::MusicRecipes()}) {
        for (const sfx::Recipe& recipe : *list) {
            const std::string path = folder + recipe.fileName;
            if (!sfx::WriteWav(path, recipe.make())) {
                std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
