#pragma once
// A named recipe: how one clip is made.

#include "tools/soundgen/Sound.h"

#include <functional>
#include <string>

namespace qt::soundgen {

/// One clip: its name (the file is `<name>.wav`) and the code that synthesises it.
struct Recipe {
    std::string name;
    std::function<Sound()> make;
};

} // namespace qt::soundgen
