#pragma once
// The bridge's levelled logger. A line is the local date and time (2024-05-01T13:45:07), the
// level's prefix and the message; lines below the level the kit reports are dropped. The kit's
// own lines arrive through `kvLog` and are written as they stand. Any thread may log.

#include <atomic>
#include <string_view>

namespace qt {

class KVLog {
public:
    enum class Level { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5 };

    /// The prefix of each level, by level.
    static constexpr const char* levelPrefix[6] = {"[ VERB]", "[DEBUG]", "[ INFO]", "[ WARN]", "[ERROR]", "[FATAL]"};
    /// The lowest level written; Debug until the kit reports its level.
    static std::atomic<Level> _level;

    /// Registers `kvLog` with the kit and takes the kit's level.
    static void initialize();
    static void log(Level level, std::string_view message);
    static void debug(std::string_view message);
    /// The kit's log callback: the line goes to the platform log unchanged.
    static void kvLog(const char* message);
};

} // namespace qt
