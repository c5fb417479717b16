#pragma once
// The 32 sound effects, one recipe per effect sound of the game, in mono at 44.1 kHz.

#include "tools/soundgen/Recipe.h"

#include <vector>

namespace qt::soundgen {

/// The effect recipes.
class EffectRecipes {
public:
    static std::vector<Recipe> All();
};

} // namespace qt::soundgen
