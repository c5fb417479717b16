// soundgen: synthesises the game's sound effects and music loops as 16-bit WAV files.
//
//   soundgen <clip list> <output folder>
//
// The clip list names one clip per line (blank lines and lines starting with '#' are skipped);
// each is made by the recipe of that name and written as <output folder>/<name>.wav. The same
// list gives the build its outputs. Everything is deterministic: the same sources give the same bytes.

#include "tools/soundgen/EffectRecipes.h"
#include "tools/soundgen/MusicRecipes.h"
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

using namespace qt::soundgen;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen <clip list> <output folder>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "soundgen: cannot read the clip list " << argv[1] << "\n";
        return 1;
    }
    std::vector<Recipe> recipes = EffectRecipes::All();
    for (Recipe& r : MusicRecipes::All()) recipes.push_back(std::move(r));

    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty() || name[0] == '#') continue;
        auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; });
        if (recipe == recipes.end()) {
            std::cerr << "soundgen: no recipe for " << name << " (listed in " << argv[1] << ")\n";
            return 1;
        }
        const std::string file = (folder / (name + ".wav")).string();
        if (!WavWriter::Write(recipe->make(), file)) {
            std::cerr << "soundgen: cannot write " << file << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "soundgen: wrote " << written << " clips to " << folder.string() << "\n";
    return 0;
}
