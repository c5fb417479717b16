#pragma once
// The game binary's flags.

#include <optional>
#include <string>

namespace qt {

struct CommandLine {
    /// A headless run lasts at most a day of virtual time, at any frame rate.
    static constexpr double MaxSeconds = 86400;
    static constexpr long long MaxFrames = 86400LL * 1000;

    bool headless = false;
    std::string scene;          ///< first scene by name or build index; empty: the boot scene
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string tapsFile;
    std::string dataDir;
    std::string screenshot;
    std::string checkLevel;     ///< a map file to check and replay instead of running a scene
    bool solution = false;      ///< headless: tap the level scene's own stored solution
    bool lessonsDone = false;   ///< play as a player who has had every lesson (implied by `solution`)
    int fps = 60;
    bool help = false;

    /// Parses argv; on error returns nullopt and sets `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

} // namespace qt
