#pragma once
// The five music loops (main menu and four level tunes), stereo at 44.1 kHz.

#include "tools/soundgen/Recipe.h"

#include <vector>

namespace qt::soundgen {

/// The music recipes.
class MusicRecipes {
public:
    static std::vector<Recipe> All();
};

} // namespace qt::soundgen
