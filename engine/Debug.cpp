/*
 * Funnels every log call into Write, which filters by level and then passes the line, under one
 * mutex, to the sink or to standard error. The shared state sits in function-local statics, so
 * logging works even during static initialisation.
 */
#include "engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace qt {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
// Atomic because Write compares against it before taking the lock, which keeps dropped lines
// cheap.
std::atomic<LogLevel>& MinimumLevel() {
    static std::atomic<LogLevel> level = LogLevel::Info;
    return level;
}
// Worker threads log too: one line at a time reaches the sink, and the sink is not swapped mid-line.
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    std::lock_guard lock(SinkLock());
    if (const auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // Indexed by the level's value, so the order must match LogLevel: Warning is 1 and picks
    // "[warning] ".
    static constexpr const char* prefixes[] = {"[info] ", "[warning] ", "[error] "};
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkLock());
    // The old sink is moved out before it is overwritten, so the caller can put it back later.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

} // namespace qt
