#pragma once
// The level checker behind `quarterturn --check-level FILE`: reads a map from any path, lists what
// is wrong with it, and replays its solution headless on a throwaway player record.

#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace qt {

class LevelMap;

class LevelCheck {
public:
    /// What the replay of a level's solution ended with.
    struct Replay {
        bool completed = false;
        int stars = 0;
        int score = 0;
        int deaths = 0;
        double seconds = 0; ///< virtual time at completion, or when the replay gave up
        Vector2 head;       ///< where the snake's head ended
    };

    /// The verdict on one map file.
    struct Result {
        std::vector<std::string> problems; ///< one line each, naming the file
        std::optional<Replay> replay;      ///< none when the map could not be read or has no usable solution

        /// No problems, and the solution completes the level with at least one star.
        bool Sound() const;
    };

    /// Checks the map at `path`. Makes and drops its own world, so no other world may be running
    /// frames meanwhile.
    static Result Check(const std::string& path);
    /// Checks and prints the verdict on standard output, one line per problem, then the replay;
    /// returns the exit status: 0 for a sound level, 1 otherwise.
    static int Run(const std::string& path);

    /// The open-cell search: whether the head, leaving the start point, can reach the cell in front
    /// of the end point's mouth through cells free of walls, water and mountains (teleport pairs
    /// link their cells). Empty when it can; the problem otherwise.
    static std::optional<std::string> FindRoute(const LevelMap& map);
};

} // namespace qt
