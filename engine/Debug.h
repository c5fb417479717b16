#pragma once
// The engine's debug log. Lines go to standard error with a level prefix; tests can capture them.
// Any thread may log; the sink is called under a lock, one line at a time, so it must not log itself.

#include <functional>
#include <string>
#include <string_view>

namespace qt {

enum class LogLevel { Info, Warning, Error };

/// The debug log every subsystem writes to.
class Debug {
public:
    /// Receives every line; the default writes to standard error.
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink (nullptr restores standard error); returns the previous one.
    static Sink SetSink(Sink sink);
    /// Lines below this level are dropped (the headless runner keeps only warnings and errors).
    static void SetMinimumLevel(LogLevel level);
};

} // namespace qt
