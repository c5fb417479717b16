#pragma once
// The single reporting point for usage events. No analytics service is attached: the operations
// accept their arguments and report nothing.

#include "core/Singleton.h"

namespace qt {

/// The outcome of a level.
enum class LogLevelType { Play = 0, Win = 1, Lose = 2, Quit = 3 };

class Analytics : public Singleton<Analytics> {
public:
    /// The outcome `type` of level number `level`.
    void LogLevel(int level, LogLevelType type);
};

} // namespace qt
