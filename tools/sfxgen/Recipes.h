// The game's sounds by output file name, each made by its own recipe.
#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace sfx {

struct Recipe {
    const char* fileName;
    Sound (*make)();
};

const std::vector<Recipe>& EffectRecipes();
const std::vector<Recipe>& MusicRecipes();

}  // namespace sfx
