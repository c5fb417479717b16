// Only the engine talks to SDL, Box2D, curl and Dear ImGui. Linking them PRIVATE keeps their
// include folders from the game, but Box2D's and curl's headers sit in the system's own include
// path, so the rule is checked in the sources as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qt {
namespace {

TEST(EngineBoundaryTest, NoGameFolderIncludesAPlatformLibrary) {
    const std::regex platformInclude(R"(^\s*#\s*include\s*[<"](SDL|box2d/|curl/|imgui))");
    std::vector<std::string> offenders;
    std::stringstream dirs(QT_GAME_DIRS);
    std::string dir;
    int filesRead = 0;
    while (std::getline(dirs, dir, ',')) {
        const std::filesystem::path root = std::filesystem::path(QT_SOURCE_DIR) / dir;
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++filesRead;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (std::regex_search(line, platformInclude))
                    offenders.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    EXPECT_GT(filesRead, 100) << "the game folders were not found under " << QT_SOURCE_DIR;
    for (const std::string& offender : offenders) ADD_FAILURE() << offender;
}

} // namespace
} // namespace qt
